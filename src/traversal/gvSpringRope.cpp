/*
 * Turns throw and release requests into rope points, frame by frame. Throw and Release only set
 * the target and the flags; LateUpdate then picks the drawing path from isOnAction. The line's
 * point count doubles as state: zero means hidden, and drawing out from zero sizes the line and
 * kicks the spring. Both paths move the same end point, currentGrapplePosition, so a retract
 * starts from wherever the throw had got to.
 */
#include "traversal/gvSpringRope.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

namespace varn {

void gvSpringRope::SetThrowTransform(Transform* transform) {
    throwTransform = transform != nullptr ? ObjectRef(transform->Object()) : ObjectRef();
}

Transform* gvSpringRope::ThrowTransform() const {
    SceneObject* object = throwTransform.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void gvSpringRope::Throw(Vec3 target) {
    if (ThrowTransform() == nullptr) {
        Log::Error("[KLT-GrapplingRope]throwTransform must be set");
        return;
    }
    targetPosition = target;
    isOnAction = true;
    // Has no effect while isOnAction is true, and Release overwrites it with its own argument. The
    // test leaves the flag alone for a target within 1e-5 of the world origin.
    if (target.SqrLength() >= 1e-10f) releaseImmediately = true;
}

void gvSpringRope::Release(bool immediate) {
    isOnAction = false;
    releaseImmediately = immediate;
    // Retracting works from currentGrapplePosition and the hand, so clearing the target does not
    // disturb it.
    targetPosition = Vec3::Zero();
}

void gvSpringRope::OnStart() {
    if (LineRenderer* line = Object().GetComponent<LineRenderer>()) {
        line->useWorldSpace = true;
        line->SetWidth(ropeWidth);
        lineRenderer = line;
    } else {
        Log::Error("gvSpringRope on '" + Object().Name() + "' has no LineRenderer: the rope will not be drawn");
    }
    // A fresh spring has strength and damper 0. DrawOut copies both fields in before each step, so
    // edits to them take effect while the rope is out; a retract goes on with the last values
    // copied.
    spring = gvSpring();
    spring.SetTarget(0.0f);
}

void gvSpringRope::LateUpdate() {
    Transform* hand = ThrowTransform();
    LineRenderer* line = lineRenderer.Get();
    if (hand == nullptr || line == nullptr) return;
    if (isOnAction) {
        DrawOut(*line, hand->Position(), Time::DeltaTime());
    } else {
        DrawReleased(*line, hand->Position(), Time::DeltaTime());
    }
}

void gvSpringRope::DrawOut(LineRenderer& line, Vec3 hand, float deltaTime) {
    // Zero points means the rope was hidden. A throw made while an earlier rope still shows skips
    // this block: the spring gets no new kick and the old point count stays.
    if (line.PositionCount() == 0) {
        spring.SetVelocity(velocity);
        line.SetPositionCount(Segments() + 1);
        releaseQuality = Segments();
    }
    spring.SetStrength(strength);
    spring.SetDamper(damper);
    spring.Update(deltaTime);

    const Vec3 direction = (targetPosition - hand).Normalized();
    const Vec3 ropeUp = Quat::LookRotation(direction) * Vec3::Up();
    // Closes a share of the remaining gap, not a fixed distance: ropeSpeed 5 and a 0.02 s frame
    // give 10 percent. The clamp keeps frames longer than 0.2 s from overshooting at that speed.
    currentGrapplePosition =
        Vec3::Lerp(currentGrapplePosition, targetPosition, MathUtil::Clamp01(deltaTime * ropeSpeed));

    // The count was fixed at the first frame of the throw; a later edit of quality waits for
    // the next throw rather than writing past the line's end.
    const int segments = line.PositionCount() - 1;
    const float amplitude = waveHeight * spring.Value();
    for (int i = 0; i <= segments; ++i) {
        const float t = segments > 0 ? static_cast<float>(i) / static_cast<float>(segments) : 0.0f;
        // With waveCount 3, t = 0.5 gives sin(1.5 pi) = -1, so the middle of the rope is pushed
        // the full amplitude against ropeUp before the curve scales it.
        const float wave = std::sin(t * waveCount * MathUtil::kPi) * amplitude * affectCurve.Evaluate(t);
        line.SetPosition(i, Vec3::LerpUnclamped(hand, currentGrapplePosition, t) + ropeUp * wave);
    }
}

void gvSpringRope::DrawReleased(LineRenderer& line, Vec3 hand, float deltaTime) {
    if (releaseImmediately) {
        HideRope(line, hand);
        return;
    }
    spring.Update(deltaTime);
    currentGrapplePosition = Vec3::Lerp(currentGrapplePosition, hand, MathUtil::Clamp01(deltaTime * ropeSpeed * 2.0f));

    const Vec3 offset = currentGrapplePosition - hand;
    const Vec3 ropeRight = Quat::LookRotation(offset.Normalized()) * Vec3::Right();
    if (MathUtil::Approximately(2.0f, offset.SqrLength())) {
        releaseImmediately = true;
        return;
    }
    // Nothing was thrown yet (a retract asked of a hidden rope): there is no line to shrink.
    const int segments = line.PositionCount() - 1;
    if (segments < 1) return;
    const float amplitude = waveHeight * spring.Value();
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        // One full wave whatever waveCount is: t = 0.25 and t = 0.75 swing to opposite sides, and
        // the middle stays on the straight line.
        const float wave = std::sin(2.0f * MathUtil::kPi * t) * amplitude * affectCurve.Evaluate(t);
        line.SetPosition(i, Vec3::LerpUnclamped(hand, currentGrapplePosition, t) + ropeRight * wave);
    }
}

// Runs on each frame spent in immediate release, so the end keeps following the hand and the next
// throw starts from there. Setting the count to zero is what makes DrawOut kick the spring again.
void gvSpringRope::HideRope(LineRenderer& line, Vec3 hand) {
    currentGrapplePosition = hand;
    spring.SetVelocity(0.0f);
    spring.SetValue(0.0f);
    line.SetPositionCount(0);
}

VARN_REGISTER(gvSpringRope, Component) {
    type.Field("ropeWidth", &gvSpringRope::ropeWidth);
    type.Field("quality", &gvSpringRope::quality);
    type.Field("damper", &gvSpringRope::damper);
    type.Field("strength", &gvSpringRope::strength);
    type.Field("velocity", &gvSpringRope::velocity);
    type.Field("waveCount", &gvSpringRope::waveCount);
    type.Field("waveHeight", &gvSpringRope::waveHeight);
    type.Field("ropeSpeed", &gvSpringRope::ropeSpeed);
    type.Field("lineRenderer", &gvSpringRope::lineRenderer);
    type.Field("throwTransform", &gvSpringRope::throwTransform);
    type.Field("targetPosition", &gvSpringRope::targetPosition);
    type.Field("currentGrapplePosition", &gvSpringRope::currentGrapplePosition);
    type.Field("isOnAction", &gvSpringRope::isOnAction);
    type.Field("releaseImmediately", &gvSpringRope::releaseImmediately);
    type.Field("releaseQuality", &gvSpringRope::releaseQuality);
    type.Operation("Release", &gvSpringRope::Release);
}

}  // namespace varn

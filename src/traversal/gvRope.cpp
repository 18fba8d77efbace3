/*
 * Draws a rope through a LineRenderer and animates its throw over several frames. ThrowRope stores
 * the target and starts ThrowAnimation, which fixes the point count from the distance and then has
 * SetPoint redraw the rope each frame. throwSequence identifies the running animation and is how
 * it gets stopped. The hand and the line are looked up again for each redraw, so losing one stops
 * the drawing but not the timing or the callback.
 */
#include "traversal/gvRope.h"

#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

namespace varn {

void gvRope::SetThrowTransform(Transform* transform) {
    throwTransform = transform != nullptr ? ObjectRef(transform->Object()) : ObjectRef();
}

Transform* gvRope::ThrowTransform() const {
    SceneObject* object = throwTransform.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void gvRope::OnStart() {
    if (LineRenderer* line = Object().GetComponent<LineRenderer>()) {
        line->useWorldSpace = true;
        lineRenderer = line;
    } else {
        Log::Error("gvRope on '" + Object().Name() + "' has no LineRenderer: the rope will not be drawn");
    }
}

// Passing false empties the line but does not stop a running throw; RemoveRope does that.
void gvRope::UpdateRope(bool draw) {
    LineRenderer* line = lineRenderer.Get();
    if (!draw) {
        if (line != nullptr) line->SetPositionCount(0);
        targetPosition = Vec3::Zero();
        return;
    }
    Transform* hand = ThrowTransform();
    if (line == nullptr || hand == nullptr) return;
    line->SetPositionCount(2);
    line->SetPosition(0, hand->Position());
    line->SetPosition(1, targetPosition);
}

// Stopping comes first, so no later animation step can touch the cleared line. The callback of a
// throw stopped this way is dropped.
void gvRope::RemoveRope() {
    StopThrow();
    ClearLine();
}

void gvRope::ThrowRope(Vec3 target, std::function<void()> onLanded) {
    targetPosition = target;
    // The old animation has to be stopped before its id is overwritten below, since throwSequence
    // is the only handle to it.
    if (throwSequence != 0) {
        StopThrow();
        ClearLine();
    }
    throwSequence = StartSequence(ThrowAnimation(std::move(onLanded)));
}

// A rope of 5 units gets 40 points at Normal, 20 at Low, 60 at High and 80 at Ultra. Fractions are
// cut off, so a rope shorter than an eighth of a unit gets none at Normal.
int gvRope::ResolutionFor(float ropeLength) const {
    const int points = static_cast<int>(ropeLength * static_cast<float>(RESOLUTION_PER_UNIT));
    switch (ropeResolution) {
        case RESOLUTION::Low:
            return static_cast<int>(static_cast<float>(points) * RESOLUTION_LOW);
        case RESOLUTION::High:
            return static_cast<int>(static_cast<float>(points) * RESOLUTION_HIGH);
        case RESOLUTION::Ultra:
            return static_cast<int>(static_cast<float>(points) * RESOLUTION_ULTRA);
        case RESOLUTION::Normal:
            break;
    }
    return points;
}

Sequence gvRope::ThrowAnimation(std::function<void()> onLanded) {
    Transform* hand = ThrowTransform();
    const float length = hand != nullptr ? Vec3::Distance(hand->Position(), targetPosition) : 0.0f;
    currentRopeResolution = ResolutionFor(length);
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(currentRopeResolution);
    // Counted in half-turns: 10 units at 0.85 give 8.5, which is 4.25 full turns along the rope.
    waveCount = length * waveCountPerUnit;

    float progress = 0.0f;
    // The last step usually overshoots, say to 1.02, so the loop is followed by a call with
    // exactly 1, where the wobble is zero and the rope is straight.
    while (progress <= 1.0f) {
        progress += Time::DeltaTime() * animationSpeed;
        SetPoint(progress);
        co_await WaitFrame();
    }
    SetPoint(1.0f);
    // Cleared before the callback, so that the callback sees no throw running and can start a new
    // one without stopping this one.
    throwSequence = 0;
    if (onLanded) onLanded();
}

void gvRope::SetPoint(float progress) {
    Transform* hand = ThrowTransform();
    LineRenderer* line = lineRenderer.Get();
    if (hand == nullptr || line == nullptr) return;
    const Vec3 start = hand->Position();
    const Quat look = Quat::LookRotation((targetPosition - start).Normalized());
    const Vec3 ropeUp = look * Vec3::Up();
    const Vec3 ropeRight = look * Vec3::Right();
    // The tip covers a share of what is left, not of the whole way: 10 units off, it moves 1 at
    // progress 0.1, then 1.8 of the remaining 9 at 0.2. At 1 it is on the target.
    currentRopePosition = Vec3::Lerp(currentRopePosition, targetPosition, MathUtil::Clamp01(progress));
    // With 3.5 half-periods this starts at -1, changes sign at progress 1/7, 3/7 and 5/7, and ends
    // at 0.
    const float wobble = std::sin((1.0f - progress) * wobbleCount * MathUtil::kPi);

    // The last point stops one segment short of the end, where the wave has died out anyway.
    const int points = MathUtil::Min(currentRopeResolution, line->PositionCount());
    // The line's own count also bounds the loop because UpdateRope can set it to 0 or 2 during a
    // throw.
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(currentRopeResolution);
        // The default curve is 0 at t = 0, which pins the first point to the hand even though the
        // cosine below is 1 there.
        const float amplitude = (1.0f - t) * waveSizeMultiplier * wobble * waveCurve.Evaluate(t);
        const float phase = t * waveCount * MathUtil::kPi;
        // Sine along one axis and cosine along the other wind the rope into a corkscrew around the
        // straight line, with the amplitude as its radius.
        line->SetPosition(i, Vec3::LerpUnclamped(start, currentRopePosition, t) +
                                 ropeUp * (amplitude * std::sin(phase)) + ropeRight * (amplitude * std::cos(phase)));
    }
}

void gvRope::ClearLine() {
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
}

void gvRope::StopThrow() {
    if (throwSequence != 0) StopSequence(throwSequence);
    throwSequence = 0;
}

VARN_REGISTER(gvRope, Component) {
    type.Field("ropeResolution", &gvRope::ropeResolution);
    type.Field("currentRopeResolution", &gvRope::currentRopeResolution);
    type.Field("waveCountPerUnit", &gvRope::waveCountPerUnit);
    type.Field("waveCount", &gvRope::waveCount);
    type.Field("wobbleCount", &gvRope::wobbleCount);
    type.Field("animationSpeed", &gvRope::animationSpeed);
    type.Field("waveSizeMultiplier", &gvRope::waveSizeMultiplier);
    type.Field("lineRenderer", &gvRope::lineRenderer);
    type.Field("throwTransform", &gvRope::throwTransform);
    type.Field("currentRopePosition", &gvRope::currentRopePosition);
    type.Field("targetPosition", &gvRope::targetPosition);
    type.Operation("UpdateRope", &gvRope::UpdateRope);
    type.Operation("RemoveRope", &gvRope::RemoveRope);
}

}  // namespace varn

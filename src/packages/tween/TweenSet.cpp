/*
 * Blends scale, anchored position and rotation of scene objects over time along easing curves. The
 * three starters append a record to one vector, and nothing moves until the owner calls Step. Step
 * counts down the delay, lets Begin capture the starting value, has Apply write the eased mix, and
 * then erases what is finished. A negative duration is the removal mark that its loop sets and its
 * final erase looks for.
 */
#include "packages/tween/TweenSet.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace varn {
namespace {
// The usual overshoot of the back curves (about 10 %).
constexpr float kBack = 1.70158f;
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result is 1 - 0.338 + 0.425, about 1.088: already past
            // the goal, to which it returns at t = 1.
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::Flash:
            // One flash: ease out over the whole way, as a light that comes on and settles.
            return std::sin(t * 1.5707963f);
        case Ease::Linear:
        default:
            return t;
    }
}

void TweenSet::Add(Tween tween) {
    tweens_.push_back(tween);
}

void TweenSet::ScaleTo(const ObjectRef& target, Vec3 scale, float seconds, float delay, Ease ease) {
    // Filled by position, so the order must match the fields of Tween; the delay comes before the
    // duration here, the reverse of the parameters.
    Add({Kind::Scale, target, ease, delay, seconds, 0.0f, false, {}, scale, {}, {}});
}

void TweenSet::AnchorMoveTo(const ObjectRef& target, Vec2 position, float seconds, float delay, Ease ease) {
    Add({Kind::Move, target, ease, delay, seconds, 0.0f, false, {}, {position.x, position.y, 0.0f}, {}, {}});
}

void TweenSet::RotateTo(const ObjectRef& target, Quat rotation, float seconds, float delay, Ease ease) {
    Add({Kind::Rotate, target, ease, delay, seconds, 0.0f, false, {}, {}, {}, rotation});
}

void TweenSet::Begin(Tween& tween) {
    SceneObject& object = *tween.target.Get();
    tween.started = true;
    switch (tween.kind) {
        case Kind::Scale:
            tween.fromVector = object.GetTransform().LocalScale();
            break;
        case Kind::Move:
            if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
                const Vec2 at = rect->AnchoredPosition();
                tween.fromVector = {at.x, at.y, 0.0f};
            }
            break;
        case Kind::Rotate:
            tween.fromRotation = object.GetTransform().LocalRotation();
            break;
    }
}

void TweenSet::Apply(Tween& tween, float t) {
    SceneObject& object = *tween.target.Get();
    const float k = Evaluate(tween.ease, t);
    switch (tween.kind) {
        case Kind::Scale:
            object.GetTransform().SetLocalScale(tween.fromVector + (tween.toVector - tween.fromVector) * k);
            break;
        case Kind::Move:
            if (RectTransform* rect = object.GetComponent<RectTransform>()) {
                const Vec3 at = tween.fromVector + (tween.toVector - tween.fromVector) * k;
                rect->SetAnchoredPosition({at.x, at.y});
            }
            break;
        case Kind::Rotate:
            // Unclamped because the back curves give k below 0 or above 1, and a clamped blend
            // would lose that swing.
            object.GetTransform().SetLocalRotation(Quat::SlerpUnclamped(tween.fromRotation, tween.toRotation, k));
            break;
    }
}

void TweenSet::Step(float deltaTime) {
    for (Tween& tween : tweens_) {
        float dt = deltaTime;
        if (!tween.target) {
            tween.seconds = -1.0f;  // its object is gone: drop it
            continue;
        }
        if (tween.delay > 0.0f) {
            tween.delay -= dt;
            if (tween.delay > 0.0f) continue;
            // With 0.010 s of delay left and a frame of 0.016 s, delay becomes -0.006 and the
            // tween runs for 0.006 s in this frame.
            dt = -tween.delay;  // the part of the frame after the delay ended
        }
        if (!tween.started) Begin(tween);
        tween.elapsed += dt;
        // A duration of zero counts as complete, which avoids the division and lands on the end
        // value in one step.
        const float t = tween.seconds > 0.0f ? tween.elapsed / tween.seconds : 1.0f;
        Apply(tween, std::min(t, 1.0f));
        if (t >= 1.0f) tween.seconds = -1.0f;
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& tween) { return tween.seconds < 0.0f; }),
                  tweens_.end());
}

}  // namespace varn

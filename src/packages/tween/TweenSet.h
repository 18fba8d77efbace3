#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace varn {

class RectTransform;

// The standard easing curves, of a progress t in 0..1.
enum class Ease { Linear, OutBack, InBack, Flash };
float Evaluate(Ease ease, float t);

// A set of delayed tweens of scene objects (scale, anchored move, rotation), advanced by its
// owner once a frame. Each tween starts from the value its target has when its delay ends.
// The set keeps its slots: once its capacity is reached, running and adding allocate nothing.
class TweenSet {
public:
    explicit TweenSet(std::size_t capacity = 0) { tweens_.reserve(capacity); }

    void Reserve(std::size_t capacity) { tweens_.reserve(capacity); }
    void ScaleTo(const ObjectRef& target, Vec3 scale, float seconds, float delay, Ease ease);
    void AnchorMoveTo(const ObjectRef& target, Vec2 position, float seconds, float delay, Ease ease);
    void RotateTo(const ObjectRef& target, Quat rotation, float seconds, float delay, Ease ease);
    void Clear() { tweens_.clear(); }

    // Advances every tween by `deltaTime` seconds; finished tweens free their slots.
    void Step(float deltaTime);
    std::size_t Running() const { return tweens_.size(); }

private:
    enum class Kind { Scale, Move, Rotate };
    struct Tween {
        Kind kind;
        ObjectRef target;
        Ease ease;
        float delay;
        float seconds;
        float elapsed;
        bool started;
        Vec3 fromVector, toVector;
        Quat fromRotation, toRotation;
    };
    void Add(Tween tween);
    static void Begin(Tween& tween);
    static void Apply(Tween& tween, float t);

    std::vector<Tween> tweens_;
};

}  // namespace varn

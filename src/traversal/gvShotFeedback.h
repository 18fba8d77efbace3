#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class LineRenderer;
class SceneObject;

// What the hero's gun shows of a shot: the muzzle flash for a moment, a tracer from the
// muzzle to where the round went, the impact effect where it struck (metal or not), and the
// struck enemy's hit reaction. It counts the shots and the hits on something that can be
// hurt, for the hit marker of the screen. The flash and the tracer are objects of its own,
// shown and hidden: a shot allocates nothing but the impact effect's copy.
class gvShotFeedback : public Component {
    VARN_COMPONENT(gvShotFeedback)

    static constexpr float kFlashSeconds = 0.06f;
    static constexpr float kTracerSeconds = 0.08f;

    ObjectRef muzzle;
    ObjectRef muzzleFlash;
    Ref<LineRenderer> tracer;

    void Update() override;
    void OnDisable() override;

    // One shot from `muzzle` towards `end`; `struck` is the owner of what the round hit (none
    // for a miss), `normal` the surface's normal there.
    void Shot(Vec3 end, Vec3 normal, SceneObject* struck);
    int Shots() const { return shots_; }
    int Hits() const { return hits_; }
    float LastHitTime() const { return lastHitTime_; }
    bool TracerShown() const;

private:
    static bool CanBeHurt(const SceneObject& struck);
    void Hide();
    int shots_ = 0;
    int hits_ = 0;
    float lastHitTime_ = -1.0f;
    float flashUntil_ = 0.0f;
    float tracerUntil_ = 0.0f;
};

}  // namespace varn

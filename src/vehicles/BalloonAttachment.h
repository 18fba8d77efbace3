#pragma once

#include <vector>

#include "missions/BalloonTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace varn {

class Rigidbody;

// Balloons tied one by one to a person with a ragdoll: at `maxBalloons` the person goes limp
// and floats upward for the rest of the scene (every body under it gets an upward impulse of
// 1 each frame). Further balloons are refused once it flies.
class BalloonAttachment : public Component, public BalloonTarget {
    VARN_COMPONENT(BalloonAttachment)

    PrefabRef balloonTemplate;
    Ref<Rigidbody> ragdollBoneToAttachBalloon;
    int maxBalloons = 2;
    int currentBalloonCount = 0;
    std::vector<ObjectRef> attachedBalloons;
    bool isFlying = false;

    void Update() override;

    bool IsPerson() const override { return true; }
    void AddBalloon() override;

private:
    void GoLimp();
    void Fly();
    // By handle: a bone may be destroyed while the person floats away.
    std::vector<Ref<Rigidbody>> bodies_;
};

}  // namespace varn

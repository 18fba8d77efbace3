#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class AnimalController;
class Animator;

// A small chase-and-bite mind for an enemy creature on an AnimalController: it turns to and runs
// at its prey (the object tagged `preyTag`) while it is within `chaseRange`, and bites once every
// `biteInterval` seconds while it is within `biteRange`, through the prey's own controller. It
// reports "run" and "attack" on its animator and stops for good once the animator's "die" is set
// (the game's damage code decides when a creature is dead).
class AnimalBiteBrain : public Component {
    VARN_COMPONENT(AnimalBiteBrain)

    std::string preyTag = "Player";
    float chaseRange = 45.0f;
    float biteRange = 2.5f;
    int biteDamage = 5;
    float biteInterval = 1.5f;
    // Degrees off the prey's direction within which it runs straight on.
    float aimTolerance = 10.0f;
    // How far ahead it looks for something standing in its way, which it then walks around.
    float avoidDistance = 2.5f;

    // What it reports.
    bool chasing = false;
    int bites = 0;

    void OnCreate() override;
    void Update() override;

private:
    bool Dead() const;
    void SteerTowards(const Vec3& preyPosition, float distance);
    void Idle();
    bool Blocked(const SceneObject* prey) const;

    Ref<AnimalController> body_;
    Ref<Animator> animator_;
    ObjectRef prey_;
    float biteCooldown_ = 0.0f;
};

}  // namespace varn

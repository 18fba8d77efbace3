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
// `biteInterval` seconds while it is within `biteRange`, through the prey's own controller. The
// pack attacks in turn: one creature at a time closes in and bites `bitesPerTurn` times, the
// others keep `waitDistance` off, facing the prey, until the turn passes (it also passes when
// the attacker dies or loses the prey). It reports "run" and "attack" on its animator and stops
// for good once the animator's "die" is set (the game's damage code decides when a creature is
// dead).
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
    float waitDistance = 7.0f;
    // 0: an attacker keeps its turn until it dies or loses the prey.
    int bitesPerTurn = 0;

    // What it reports.
    bool chasing = false;
    int bites = 0;
    bool hasTurn = false;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool Dead() const;
    void SteerTowards(const Vec3& preyPosition, float distance, float stopDistance);
    void Idle();
    bool Blocked(const SceneObject* prey) const;
    // Takes the attack turn when nobody holds it; gives it up.
    bool TakeTurn();
    void PassTurn();

    // The creature whose turn it is to attack (the pack shares one prey).
    static Ref<AnimalBiteBrain> attacker_;

    Ref<AnimalController> body_;
    Ref<Animator> animator_;
    ObjectRef prey_;
    float biteCooldown_ = 0.0f;
    int turnBites_ = 0;
    float releaseIn_ = 0.0f;
    // After its turn a creature waits this long before it may take the next one.
    float restTime_ = 0.0f;
};

}  // namespace varn

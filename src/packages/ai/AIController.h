#pragma once

#include <string>
#include <vector>

#include "packages/character/HealthComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

// The AI package's enemy on the character chain (health, damage, death come from
// HealthComponent): it walks its patrol waypoints in turn, notices a target (the first
// active object tagged `targetTag`) within `noticeDistance`, chases it at `chaseSpeed`,
// and attacks it once within `attackDistance`, at most every `attackInterval` seconds.
// A target that gets further than `loseDistance` away is given up and the patrol resumes.
// The body moves on the ground plane of its start height; nothing is allocated per frame.
// A new target is looked for (by the engine's tag index) every kTargetSearchInterval seconds
// of game time, not every frame; the target being chased is checked every frame.
//
// Subclasses say what an attack is (a blow, a shot). A dead controller stands still until
// ResetHealth.
class AIController : public HealthComponent {
    VARN_COMPONENT(AIController)

    enum class Mode { Patrol, Chase, Attack, Dead };
    static constexpr float kTargetSearchInterval = 0.25f;

    std::vector<ObjectRef> waypoints;
    std::string targetTag = "Player";
    float patrolSpeed = 1.5f;
    float chaseSpeed = 3.5f;
    float noticeDistance = 18.0f;
    float loseDistance = 30.0f;
    float attackDistance = 2.0f;
    float attackInterval = 1.2f;
    // Damage of one attack.
    int attackDamage = 5;
    // How close a waypoint counts as reached.
    float waypointRadius = 0.6f;

    ObjectRef currentTarget;
    int currentWaypoint = 0;

    AIController();

    void OnCreate() override;
    void Update() override;
    void OnDeath() override;
    void ResetHealth() override;

    Mode CurrentMode() const { return mode_; }
    int ModeIndex() const { return static_cast<int>(mode_); }
    int AttackCount() const { return attacks_; }
    // The health, for the game's hooks (the package's own reading of it).
    float currentHealthValue() const { return currentHealth; }

protected:
    // One attack on the target; true when it went off.
    virtual bool Attack(SceneObject& target) = 0;

private:
    SceneObject* FindTarget();
    void Patrol(float dt);
    void MoveTowards(Vec3 point, float speed, float dt);
    void Face(Vec3 point);

    Mode mode_ = Mode::Patrol;
    float nextAttack_ = 0.0f;
    float nextTargetSearch_ = 0.0f;
    int attacks_ = 0;
    std::vector<SceneObject*> candidates_;
};

}  // namespace varn

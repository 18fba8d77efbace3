/*
 * Drives an enemy through patrol, chase, attack and death. Each Update picks the mode afresh: a
 * dead controller stops there, otherwise FindTarget supplies a target or null, and the flat
 * distance to it decides between moving and attacking. Attack comes from a subclass, while timing
 * and counting stay here. The target reference lasts between frames, so clearing it also brings
 * back the shorter notice range.
 */
#include "packages/ai/AIController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace varn {

namespace {
// Height is ignored, so (0,0,0) and (3,10,4) are 5 apart.
float FlatDistance(Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    d.y = 0.0f;
    return d.Length();
}
}  // namespace

// The room for candidates comes with the component, when a pool makes it, not at its first
// activation in the middle of play.
AIController::AIController() {
    candidates_.reserve(8);
}

void AIController::OnCreate() {}

void AIController::Update() {
    // Returning here also skips health recovery for a dead controller.
    if (IsDead()) {
        mode_ = Mode::Dead;
        return;
    }
    const float dt = Time::DeltaTime();
    UpdateHealthRecovery(dt);
    SceneObject* target = FindTarget();
    if (target == nullptr) {
        currentTarget = ObjectRef();
        mode_ = Mode::Patrol;
        Patrol(dt);
        return;
    }
    currentTarget = target->Self();
    const Vec3 goal = target->GetTransform().Position();
    if (FlatDistance(GetTransform().Position(), goal) > attackDistance) {
        mode_ = Mode::Chase;
        MoveTowards(goal, chaseSpeed, dt);
        return;
    }
    mode_ = Mode::Attack;
    Face(goal);
    const float now = Time::GameTime();
    if (now < nextAttack_) return;
    // The wait is set before the attack, so one that returns false still uses up the interval and
    // is just not counted.
    nextAttack_ = now + attackInterval;
    if (Attack(*target)) ++attacks_;
}

// The chased target is kept up to loseDistance; a new one needs to come within noticeDistance.
SceneObject* AIController::FindTarget() {
    const Vec3 here = GetTransform().Position();
    if (SceneObject* kept = currentTarget.Get()) {
        // With the default distances, a target noticed at 18 is held until it passes 30, so it
        // doesn't flicker at the edge.
        if (kept->ActiveInHierarchy() && kept->CompareTag(targetTag) &&
            FlatDistance(here, kept->GetTransform().Position()) <= loseDistance)
            return kept;
    }
    const float now = Time::GameTime();
    // The small tolerance keeps float rounding from putting a due search off by a frame.
    if (now + 1e-6f < nextTargetSearch_) return nullptr;
    nextTargetSearch_ = now + kTargetSearchInterval;
    candidates_.clear();
    Object().OwnerEngine().FindAllWithTag(targetTag, candidates_);
    for (SceneObject* candidate : candidates_) {
        if (candidate == &Object()) continue;
        // The first candidate in range wins, even if a later one is nearer.
        if (FlatDistance(here, candidate->GetTransform().Position()) <= noticeDistance) return candidate;
    }
    return nullptr;
}

void AIController::Patrol(float dt) {
    if (waypoints.empty()) return;
    // The index is a registered field and the list can change, so it is checked before use.
    if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints.size())) currentWaypoint = 0;
    SceneObject* point = waypoints[static_cast<std::size_t>(currentWaypoint)].Get();
    if (point == nullptr) {
        // An empty reference is skipped, one per frame; of three waypoints, index 2 wraps to 0.
        currentWaypoint = (currentWaypoint + 1) % static_cast<int>(waypoints.size());
        return;
    }
    const Vec3 goal = point->GetTransform().Position();
    if (FlatDistance(GetTransform().Position(), goal) <= waypointRadius) {
        currentWaypoint = (currentWaypoint + 1) % static_cast<int>(waypoints.size());
        return;
    }
    MoveTowards(goal, patrolSpeed, dt);
}

void AIController::MoveTowards(Vec3 point, float speed, float dt) {
    Transform& t = GetTransform();
    Vec3 here = t.Position();
    Vec3 step = point - here;
    step.y = 0.0f;
    const float length = step.Length();
    // Also prevents a division by zero below.
    if (length < 1e-4f) return;
    Face(point);
    // Capped to avoid overshooting: 3.5 * 0.02 is 0.07, but with 0.05 left it moves 0.05.
    const float travel = speed * dt < length ? speed * dt : length;
    t.SetPosition(here + step * (travel / length));
}

void AIController::Face(Vec3 point) {
    Transform& t = GetTransform();
    Vec3 look = point - t.Position();
    look.y = 0.0f;
    // A point straight above or below gives no direction, so the heading stays.
    if (look.Length() > 1e-4f) t.SetForward(look);
}

void AIController::OnDeath() {
    mode_ = Mode::Dead;
}

void AIController::ResetHealth() {
    HealthComponent::ResetHealth();
    mode_ = Mode::Patrol;
    currentTarget = ObjectRef();
    // Zero makes the next search due at once.
    nextTargetSearch_ = 0.0f;
}

VARN_REGISTER(AIController, HealthComponent) {
    type.Field("waypoints", &AIController::waypoints);
    type.Field("targetTag", &AIController::targetTag);
    type.Field("patrolSpeed", &AIController::patrolSpeed);
    type.Field("chaseSpeed", &AIController::chaseSpeed);
    type.Field("noticeDistance", &AIController::noticeDistance);
    type.Field("loseDistance", &AIController::loseDistance);
    type.Field("attackDistance", &AIController::attackDistance);
    type.Field("attackInterval", &AIController::attackInterval);
    type.Field("attackDamage", &AIController::attackDamage);
    type.Field("currentTarget", &AIController::currentTarget);
    type.Field("currentWaypoint", &AIController::currentWaypoint);
    // Read as the enum's number, Patrol 0 to Dead 3, so reordering Mode changes it.
    type.Property("mode", &AIController::ModeIndex);
    type.Property("attacks", &AIController::AttackCount);
}

}  // namespace varn

#pragma once

#include "platform/engine/BindingList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace varn {

class Animator;
class Rigidbody;
class Slider;

// A four-legged creature on a rigid body: walks, runs, turns and jumps over the ground below it,
// has health shown on a slider, and two attack modes that it reports to its animator's int
// "Mode" (1001 bite, 1002 paw) while they last.
//
// Input comes from the keyboard when `playerInput` is set (W/S forward and back, A/D turn, left
// shift run, Space jump, Mouse0 or F bite, Mouse1 or G paw), otherwise from `moveInput` and
// `runInput`, which a brain writes. The body is moved by its velocity in the physics step, so
// slopes, walls and other bodies stop it as they would anything else.
//
// Events (bindings of operations by name, so the game's combat code is called without this
// package knowing it): `onHit` when damage leaves it alive, `onDeath` once when its health runs
// out, `onAttack` when an attack starts, `onJump` when a jump leaves the ground. Every attack also calls
// `attackHitOperation` on each component within `attackReach` in front of it that has that operation.
class AnimalController : public Component {
    VARN_COMPONENT(AnimalController)

    static constexpr int kBiteMode = 1001;
    static constexpr int kPawMode = 1002;

    float walkSpeed = 3.0f;
    float runSpeed = 8.0f;
    // Degrees per second.
    float turnSpeed = 150.0f;
    float jumpSpeed = 6.0f;
    // How far below the feet the ground still counts as under them.
    float groundProbe = 0.25f;
    // Half the body's height: where the feet are below the object's position.
    float footOffset = 0.5f;

    int maxHealth = 100;
    int health = 100;
    Ref<Slider> healthBar;

    float attackDuration = 0.6f;
    float attackReach = 3.0f;
    std::string attackHitOperation = "DamageApply";

    bool playerInput = false;
    // x: turn (-1 left .. 1 right), y: forward (-1 back .. 1 forward).
    Vec2 moveInput{};
    bool runInput = false;

    // What it reports.
    bool grounded = false;
    bool isDead = false;
    int attackMode = 0;
    float speed = 0.0f;

    BindingList onHit;
    BindingList onDeath;
    BindingList onAttack;
    // When a jump leaves the ground.
    BindingList onJump;

    void OnCreate() override;
    void Update() override;
    void PhysicsUpdate() override;

    void Jump();
    // Starts attack mode 1001 or 1002 (another value is ignored); refused while one runs.
    void Attack(int mode);
    void Bite() { Attack(kBiteMode); }
    void Paw() { Attack(kPawMode); }
    void TakeDamage(int amount);
    // Full health again, alive (the level restarts build a new scene; this is for tools).
    void Revive();
    void SetHealthBar(const Ref<Slider>& bar);

private:
    void ReadPlayerInput();
    void FinishAttack();
    void HitInReach();
    void WriteAnimator();
    bool ProbeGround() const;
    void ShowHealth();

    Ref<Rigidbody> body_;
    Ref<Animator> animator_;
    bool jumpWanted_ = false;
    float attackLeft_ = 0.0f;
};

}  // namespace varn

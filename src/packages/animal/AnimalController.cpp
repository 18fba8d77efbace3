/*
 * Turns movement inputs into rigid body velocity, and runs the attack timer, health and animator
 * parameters of one creature. Update works per frame: it reads the keyboard if asked to, counts
 * the attack down and writes the animator. PhysicsUpdate works per physics step: it probes the
 * ground, turns, sets the velocity and carries out a requested jump. The two meet in shared
 * fields: moveInput, runInput and jumpWanted_ go to the physics step, while grounded and speed
 * come back for the animator. Once isDead is set, inputs, jumps, attacks and damage have no effect
 * until Revive.
 */
#include "packages/animal/AnimalController.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace varn {
namespace {

// Bounds the stack array in HitInReach, so an attack allocates nothing for its search; colliders
// beyond this number are not reached.
constexpr int kReachCapacity = 32;

}  // namespace

VARN_REGISTER(AnimalController, Component) {
    type.Field("walkSpeed", &AnimalController::walkSpeed);
    type.Field("runSpeed", &AnimalController::runSpeed);
    type.Field("turnSpeed", &AnimalController::turnSpeed);
    type.Field("jumpSpeed", &AnimalController::jumpSpeed);
    type.Field("groundProbe", &AnimalController::groundProbe);
    type.Field("footOffset", &AnimalController::footOffset);
    type.Field("maxHealth", &AnimalController::maxHealth);
    type.Field("health", &AnimalController::health);
    type.Field("healthBar", &AnimalController::healthBar);
    type.Field("attackDuration", &AnimalController::attackDuration);
    type.Field("attackReach", &AnimalController::attackReach);
    type.Field("attackHitOperation", &AnimalController::attackHitOperation);
    type.Field("playerInput", &AnimalController::playerInput);
    type.Field("moveInput", &AnimalController::moveInput);
    type.Field("runInput", &AnimalController::runInput);
    type.Field("grounded", &AnimalController::grounded);
    type.Field("isDead", &AnimalController::isDead);
    type.Field("attackMode", &AnimalController::attackMode);
    type.Field("speed", &AnimalController::speed);
    type.Operation("Jump", &AnimalController::Jump);
    type.Operation("Attack", &AnimalController::Attack);
    type.Operation("Bite", &AnimalController::Bite);
    type.Operation("Paw", &AnimalController::Paw);
    type.Operation("TakeDamage", &AnimalController::TakeDamage);
    type.Operation("Revive", &AnimalController::Revive);
}

void AnimalController::OnCreate() {
    Rigidbody* body = Object().GetComponent<Rigidbody>();
    body_ = Ref<Rigidbody>(body);
    // Contacts must not tip the creature over. Its turning comes from MoveRotation in
    // PhysicsUpdate instead.
    if (body) body->constraints = RigidbodyConstraints::FreezeRotation;
    animator_ = Ref<Animator>(Object().GetComponent<Animator>());
    // A starting health above maxHealth is cut down before the bar first shows it.
    health = std::min(health, maxHealth);
    ShowHealth();
}

void AnimalController::SetHealthBar(const Ref<Slider>& bar) {
    healthBar = bar;
    ShowHealth();
}

void AnimalController::ShowHealth() {
    Slider* bar = healthBar.Get();
    if (!bar) return;
    bar->SetMaxValue(static_cast<float>(maxHealth));
    bar->SetValue(static_cast<float>(health));
}

// Opposite keys add up to zero, so W and S together stand still. moveInput and runInput are
// overwritten on every call, which means a brain cannot steer while playerInput is set.
void AnimalController::ReadPlayerInput() {
    float forward = 0.0f;
    float turn = 0.0f;
    if (Input::GetKey("W") || Input::GetKey("UpArrow")) forward += 1.0f;
    if (Input::GetKey("S") || Input::GetKey("DownArrow")) forward -= 1.0f;
    if (Input::GetKey("D") || Input::GetKey("RightArrow")) turn += 1.0f;
    if (Input::GetKey("A") || Input::GetKey("LeftArrow")) turn -= 1.0f;
    moveInput = {turn, forward};
    runInput = Input::GetKey("LeftShift");
    if (Input::GetKeyDown("Space")) Jump();
    if (Input::GetKeyDown("Mouse0") || Input::GetKeyDown("F")) Attack(kBiteMode);
    if (Input::GetKeyDown("Mouse1") || Input::GetKeyDown("G")) Attack(kPawMode);
}

void AnimalController::Update() {
    if (isDead) return;
    if (playerInput) ReadPlayerInput();
    // Input is read before the timer is counted down, so an attack key pressed on the frame in
    // which the old attack ends is still refused.
    if (attackLeft_ > 0.0f) {
        attackLeft_ -= Time::DeltaTime();
        if (attackLeft_ <= 0.0f) FinishAttack();
    }
    WriteAnimator();
}

void AnimalController::PhysicsUpdate() {
    Rigidbody* found = body_.Get();
    if (!found) return;
    Rigidbody& body = *found;
    const float dt = Time::FixedDeltaTime();
    grounded = ProbeGround();
    Transform& transform = GetTransform();
    Vec3 velocity = body.velocity;
    // Only the horizontal velocity is cleared, so a creature that dies in the air still falls to
    // the ground.
    if (isDead) {
        velocity.x = 0.0f;
        velocity.z = 0.0f;
        body.velocity = velocity;
        speed = 0.0f;
        return;
    }
    const float turn = std::clamp(moveInput.x, -1.0f, 1.0f);
    if (turn != 0.0f) {
        // The turn rate is scaled by the step: at 150 degrees per second and a step of 0.02
        // seconds, full input turns 3 degrees.
        const Quat step = Quat::AngleAxis(turn * turnSpeed * dt, Vec3{0.0f, 1.0f, 0.0f});
        body.MoveRotation(step * transform.Rotation());
    }
    const float forward = std::clamp(moveInput.y, -1.0f, 1.0f);
    // Running applies only to forward movement. With the defaults, forward input 1 gives 8 with
    // runInput and 3 without, while input -1 gives -3 in both cases.
    const float wanted = forward * (runInput && forward > 0.0f ? runSpeed : walkSpeed);
    Vec3 heading = transform.Forward();
    heading.y = 0.0f;
    const float length = heading.Length();
    // The heading is made unit length again after its y is dropped, so a pitched body does not
    // move slower. The check avoids dividing by zero when it points straight up or down.
    if (length > 1e-5f) heading = heading / length;
    // Horizontal velocity is replaced in every step, so a sideways push from elsewhere does not
    // last. The y part is left to gravity and jumping.
    velocity.x = heading.x * wanted;
    velocity.z = heading.z * wanted;
    const bool jumping = jumpWanted_ && grounded;
    // The request is used up whether or not the creature was on the ground, so a jump pressed in
    // mid-air is not carried out on landing.
    jumpWanted_ = false;
    if (jumping) velocity.y = jumpSpeed;
    // A resting body sleeps; asking it to move must wake it.
    if (wanted != 0.0f || turn != 0.0f || jumping) body.WakeUp();
    body.velocity = velocity;
    // This is the speed asked for, not the one measured, so a creature walking against a wall
    // still reports its walking speed.
    speed = std::fabs(wanted);
    // Called after the velocity is on the body, so that bound operations already find the creature
    // taking off.
    if (jumping) onJump.Call(*this, {});
}

// The ray starts at the object's position, so it has to pass the feet first: with the defaults it
// is 0.5 + 0.25 = 0.75 long. Several hits are collected because the creature's own collider may be
// among them and must not count as ground.
bool AnimalController::ProbeGround() const {
    RaycastHit hits[4];
    const int count =
        Physics::RaycastNonAlloc(GetTransform().Position(), Vec3::Down(), hits, 4, footOffset + groundProbe);
    for (int i = 0; i < count; ++i) {
        if (hits[i].collider && &hits[i].collider->Object() != &Object()) return true;
    }
    return false;
}

void AnimalController::Jump() {
    if (!isDead) jumpWanted_ = true;
}

void AnimalController::Attack(int mode) {
    if (isDead || attackLeft_ > 0.0f) return;
    if (mode != kBiteMode && mode != kPawMode) return;
    attackMode = mode;
    // Mode and timer are set before onAttack is called, so a bound operation that calls Attack
    // again is refused instead of starting a second attack inside the first.
    attackLeft_ = attackDuration;
    WriteAnimator();
    onAttack.Call(*this, {});
    HitInReach();
}

void AnimalController::HitInReach() {
    if (attackHitOperation.empty()) return;
    const Transform& transform = GetTransform();
    // The sphere is centred half the reach ahead but has the full reach as its radius. With the
    // default 3 it extends 4.5 ahead of the creature's position and 1.5 behind it.
    const Vec3 centre = transform.Position() + transform.Forward() * (attackReach * 0.5f);
    Collider* found[kReachCapacity];
    const int count = Physics::OverlapSphereNonAlloc(centre, attackReach, found, kReachCapacity);
    for (int i = 0; i < count; ++i) {
        SceneObject& other = found[i]->Object();
        if (&other == &Object()) continue;
        for (std::size_t c = 0; c < other.ComponentCount(); ++c) {
            Component* component = other.ComponentAt(c);
            if (component && component->Type().FindOperation(attackHitOperation)) {
                CallOperation(*component, attackHitOperation);
            }
        }
    }
}

// Ends an attack when its time is up, and also at death, because Update no longer counts the timer
// down for a dead creature.
void AnimalController::FinishAttack() {
    attackLeft_ = 0.0f;
    attackMode = 0;
    WriteAnimator();
}

void AnimalController::WriteAnimator() {
    Animator* animator = animator_.Get();
    if (!animator || !animator->IsActiveAndEnabled() || !animator->HasController()) return;
    if (animator->HasParameter("Mode")) animator->SetInteger("Mode", attackMode);
    if (animator->HasParameter("Speed")) animator->SetFloat("Speed", speed);
    if (animator->HasParameter("Grounded")) animator->SetBool("Grounded", grounded);
}

// Zero and negative amounts are ignored, so this cannot heal. Health stops at zero: 5 left and 20
// damage gives 0, not -15.
void AnimalController::TakeDamage(int amount) {
    if (isDead || amount <= 0) return;
    health = std::max(0, health - amount);
    ShowHealth();
    if (health > 0) {
        onHit.Call(*this, {});
        return;
    }
    // Set before onDeath is called, so damage dealt by a bound operation returns at the top and
    // the event is not raised twice.
    isDead = true;
    FinishAttack();
    onDeath.Call(*this, {});
}

void AnimalController::Revive() {
    isDead = false;
    health = maxHealth;
    ShowHealth();
}

}  // namespace varn

#pragma once

#include "packages/character/ThirdPersonMotorT.h"
#include "platform/engine/Ref.h"
#include "traversal/gvCharacter.h"

namespace varn {

class gvGrapplingRope;
class gvMultiJump;

// The motor layer of the hero's chain: it knows the traversal abilities on its object, so
// that a hero being pulled by the rope is immune to damage and ragdoll requests (as the
// rope's settings say), and it adds the helpers the abilities call (an immediate turn, the
// stamina refill, the crouch exit test and a fall-damage check with explicit limits).
//
// Damage (TakeDamage): ignored while the health is gone, while rolling with the package's
// rolling immunity, or while a pull ignores damage; an ignored damage that asks for a
// ragdoll still raises the ragdoll event unless a ragdoll immunity (rolling or pull)
// applies. Damage that goes through loses its ragdoll request under either immunity.
class gvThirdPersonMotor : public ThirdPersonMotorT<gvCharacter> {
    VARN_COMPONENT(gvThirdPersonMotor)

    // The hero's rope and multi-jump, found when the controller first runs (either may be absent).
    Ref<gvGrapplingRope> kltGrapplingRope;
    Ref<gvMultiJump> kltMultiJump;

    void OnStart() override;

    // ---- new virtual hooks ----
    virtual bool IgnoreDamageGrapplingRope() const;
    virtual bool IgnoreDamageActiveRagdollGrapplingRope() const;
    virtual void ResetStamina();
    // Turns at once to the direction's heading, keeping pitch and roll; a direction without
    // a horizontal part keeps the current heading. Nothing happens during a custom action,
    // while ragdolled or sliding, or in the air unless the character may turn while jumping.
    virtual void RotateToDirection(const Vec3& direction, bool immediate);
    // True when the character may stand up: at once while crouched unless checkByForce,
    // otherwise only when a sphere cast up from the head finds no ceiling (the hit goes to
    // groundHit).
    virtual bool CanExitCrouch(bool checkByForce);
    virtual void KLTCheckFallDamage(float fallMinHeight, float fallMinVerticalVelocity);

    // ---- overrides ----
    void TakeDamage(DamageRecord& damage) override;
    void AirControl() override;
    void CheckGround() override;
    void ControlCapsuleHeight() override;
    bool JumpFwdCondition() const override;

    // The package's one-argument turn stays reachable beside the layer's own.
    using CharacterMotor::RotateToDirection;

    bool IsGrapplingRopeAvailable() const;
    bool IsGrapplingRopeOnAction() const;
    bool IsGrapplingRopeOnMoveAction() const;
    bool IsMultiJumpAvailable() const;

private:
    bool CeilingAbove(float radius, const Vec3& origin, float distance);
};

}  // namespace varn

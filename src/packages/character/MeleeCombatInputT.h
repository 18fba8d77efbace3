#pragma once

#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/CharacterMotor.h"
#include "packages/character/MeleeInputState.h"
#include "packages/character/MeleeManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"

namespace varn {

// The melee layer of the input chain: weak attack, strong attack and block, on top of the
// basic inputs of its base. The basic inputs run unless the character is ragdolled or the
// input is locked; the attacks only while MeleeAttackConditions hold and the melee input
// is not locked (otherwise the attack triggers are reset and blocking ends).
template <class Base>
class MeleeCombatInputT : public Base, public MeleeInputState {
public:
    void OnStart() override {
        Base::OnStart();
        FindMeleeManager();
    }

    void InputHandle() override {
        CharacterMotor* controller = this->Controller();
        if (controller == nullptr || controller->IsDead()) return;
        if (!controller->IsRagdolled() && !this->lockInput)
            BasicInputs();
        else
            this->StopMovementInput();
        if (MeleeAttackConditions() && !lockMeleeInput) {
            MeleeWeakAttackInput();
            MeleeStrongAttackInput();
            BlockingInput();
        } else {
            ResetAttackTriggers();
            isBlocking = false;
        }
    }

    // ---- virtual hooks ----
    bool MeleeAttackConditions() override {
        const CharacterMotor* controller = this->Controller();
        return meleeManager && controller != nullptr && !controller->customAction && !controller->isRolling &&
               !controller->IsDead() && !controller->IsRagdolled();
    }
    virtual void MeleeWeakAttackInput() {
        if (weakAttackInput.GetButtonDown() && meleeManager) meleeManager->WeakAttack();
        SyncAttacking();
    }
    virtual void MeleeStrongAttackInput() {
        if (strongAttackInput.GetButtonDown() && meleeManager) meleeManager->StrongAttack();
        SyncAttacking();
    }
    virtual void BlockingInput() {
        isBlocking = blockInput.GetButton() && !isAttacking;
        if (Animator* a = CharacterAnimatorOrNull()) {
            if (a->HasParameter(CharacterAnimatorParameters::IsBlocking))
                a->SetBool(CharacterAnimatorParameters::IsBlocking, isBlocking);
        }
    }
    virtual void ResetAttackTriggers() {
        Animator* a = CharacterAnimatorOrNull();
        if (a == nullptr) return;
        if (a->HasParameter(CharacterAnimatorParameters::WeakAttack))
            a->ResetTrigger(CharacterAnimatorParameters::WeakAttack);
        if (a->HasParameter(CharacterAnimatorParameters::StrongAttack))
            a->ResetTrigger(CharacterAnimatorParameters::StrongAttack);
    }
    // The base test, and no roll in the middle of an attack or while blocking.
    bool RollConditions() const override { return Base::RollConditions() && !isAttacking && !isBlocking; }

protected:
    void BasicInputs() {
        if (this->lockBasicInput) return;
        this->MoveInput();
        this->SprintInput();
        this->CrouchInput();
        this->StrafeInput();
        this->JumpInput();
        this->RollInput();
    }
    void FindMeleeManager() {
        if (meleeManager) return;
        if (MeleeManager* found = this->Object().template GetComponent<MeleeManager>()) meleeManager = found;
    }
    void SyncAttacking() { isAttacking = meleeManager && meleeManager->isAttacking; }
    Animator* CharacterAnimatorOrNull() const {
        const CharacterMotor* controller = this->Controller();
        return controller != nullptr ? controller->CharacterAnimator() : nullptr;
    }
};

}  // namespace varn

#pragma once

#include "packages/character/CharacterEvent.h"
#include "packages/character/DamageRecord.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace varn {

// The character layer of the chain (over the health component, or a layer derived from
// it): the character's animator and its ragdoll state.
//
// A ragdoll request (a damage record with activeRagdoll, or ActiveRagdoll called
// directly) makes the character limp: isRagdolled is set, the ragdoll event
// onActiveRagdoll is raised with the damage, and the character gets up again after
// senselessTime (or ragdollRecoveryTime) unless it is dead. Input and motor leave a
// ragdolled character alone.
template <class Base>
class CharacterT : public Base {
public:
    bool useRagdoll = true;
    float ragdollRecoveryTime = 2.0f;
    bool isRagdolled = false;
    // Seconds left before a ragdolled character gets up.
    float ragdollTimer = 0.0f;
    // The ragdoll event: raised with the damage that asked for it (also when the damage
    // itself was ignored).
    CharacterEvent<const DamageRecord&> onActiveRagdoll;
    // The animator of the character: on its object, else the first among its children.
    Ref<Animator> animator;

    void OnCreate() override {
        Base::OnCreate();
        InitCharacter();
    }
    void OnStart() override {
        Base::OnStart();
        InitCharacter();
    }

    // ---- virtual hooks ----
    // Raises the ragdoll event and, with useRagdoll, makes the character limp.
    virtual void ActiveRagdoll(const DamageRecord& damage) {
        if (useRagdoll) {
            isRagdolled = true;
            ragdollTimer = damage.senselessTime > 0.0f ? damage.senselessTime : ragdollRecoveryTime;
        }
        onActiveRagdoll.Invoke(damage);
    }
    // Gets the character up again.
    virtual void DisableRagdoll() {
        isRagdolled = false;
        ragdollTimer = 0.0f;
    }

    Animator* GetCharacterAnimator() const { return animator.Get(); }

protected:
    void InitCharacter() {
        if (!animator) {
            Animator* found = this->Object().template GetComponentInChildren<Animator>(true);
            if (found != nullptr) animator = Ref<Animator>(found);
        }
    }
    void UpdateRagdoll(float deltaTime) {
        if (!isRagdolled || this->IsDead()) return;
        ragdollTimer -= deltaTime;
        if (ragdollTimer <= 0.0f) DisableRagdoll();
    }
};

}  // namespace varn

#pragma once

#include "packages/character/CharacterEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class CharacterMotor;

// The character's parachute. OpenParachute (in the air only, alive, not in a custom
// action) shows the canopy model and makes the fall a glide: the fall speed is capped at
// glideFallSpeed and the character steers at glideMoveSpeed. It closes by itself on
// landing (a glide never hurts: the fall is measured from where the glide ends) or with
// CloseParachute.
class ParachuteController : public Component {
    VARN_COMPONENT(ParachuteController)

    ObjectRef parachuteModel;
    float glideFallSpeed = 3.0f;
    float glideMoveSpeed = 6.0f;

    bool isUsingParachute = false;

    CharacterEvent<> onOpenParachute;
    CharacterEvent<> onCloseParachute;

    void OnStart() override;
    void PhysicsUpdate() override;

    bool IsUsingParachute() const { return isUsingParachute; }

    // ---- virtual hooks ----
    virtual bool CanOpenParachute() const;
    virtual void OpenParachute();
    virtual void CloseParachute();

    CharacterMotor* Controller() const;

private:
    void ShowModel(bool visible);
    void SetAnimatorParachute(bool value);

    float savedFallLimit_ = 0.0f;
    float savedAirSpeed_ = 0.0f;
};

}  // namespace varn

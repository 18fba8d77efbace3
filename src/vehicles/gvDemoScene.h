/*
 * Holds the key bindings of a demo control and the state its toggles need between presses: the
 * chosen time scale and the animator speed to go back to.
 */
#pragma once

#include "packages/character/InputBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class HealthComponent;

// character's animator, kill the character.
class gvDemoScene : public Component {
    VARN_COMPONENT(gvDemoScene)

    static constexpr float kKillDamage = 1000000.0f;

    InputBinding quitInput{"Escape"};
    InputBinding restartInput{"Insert"};
    InputBinding debugInput{"Delete"};
    float newTimeScaleOrigin = 0.2f;
    // The scale that the keys apply or step from; it is not read back from the clock.
    float newTimeScale = 0.2f;
    float timeScaleStep = 0.2f;
    InputBinding setTimScaleInput{"End"};
    InputBinding setTimScaleUpInput{"PageUp"};
    InputBinding setTimScaleDownInput{"PageDown"};
    InputBinding freezeAnimatorInput{"Backspace"};
    InputBinding killInput{"Home"};
    Ref<HealthComponent> character;
    bool isFreezedAnimator = false;
    // Written when a freeze starts and read when it ends.
    float lastAnimatorSpeed = 1.0f;

    void Update() override;

    void TimeScaleUp();
    void TimeScaleDown();
    void ToggleFreeze();
    void Kill();
};

}  // namespace varn

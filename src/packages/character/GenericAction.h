#pragma once

#include <vector>

#include "packages/character/CharacterEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class CharacterMotor;
class TriggerGenericAction;

// Plays the actions of TriggerGenericAction volumes. On the character, beside its
// controller: volumes it walks into are registered (and dropped when it leaves them);
// each frame the nearest becomes the current action (validated and announced), and its
// input starts it. A running action puts the controller in a custom action for the
// action's animationDuration.
class GenericAction : public Component {
    VARN_COMPONENT(GenericAction)

    std::vector<Ref<TriggerGenericAction>> actions;
    Ref<TriggerGenericAction> currentTriggerAction;
    // Volumes are neither taken nor started.
    bool lockTriggerEvents = false;
    bool isPlayingAction = false;
    float actionTimer = 0.0f;

    CharacterEvent<TriggerGenericAction&> onEnterTriggerAction;
    CharacterEvent<TriggerGenericAction&> onStartAction;
    CharacterEvent<TriggerGenericAction&> onEndAction;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // ---- virtual hooks ----
    virtual void CheckForTriggerAction();
    // Starts the current action when its input was pressed (or it is automatic).
    virtual void TriggerActionInput();
    virtual TriggerGenericAction* GetNearestAction() const;
    virtual void StartAction();
    virtual void EndAction();

    CharacterMotor* Controller() const;

protected:
    void DropDestroyedActions();
};

}  // namespace varn

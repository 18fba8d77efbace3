/*
 * Lets a character play actions offered by trigger volumes. The trigger callbacks keep the list of
 * touched volumes; Update then drops dead references, ends a running action whose time is up, and
 * chooses and perhaps starts the next one. CheckForTriggerAction sets currentTriggerAction, and
 * StartAction and EndAction act on it; it is not reselected while isPlayingAction is true, so
 * start and end events go to the same volume. The controller's customAction flag is held from
 * StartAction to EndAction, and TriggerActionInput starts nothing while it is set.
 */
#include "packages/character/GenericAction.h"

#include <algorithm>

#include "packages/character/CharacterMotor.h"
#include "packages/character/TriggerGenericAction.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace varn {

VARN_REGISTER(GenericAction, Component) {
    type.Field("actions", &GenericAction::actions);
    type.Field("currentTriggerAction", &GenericAction::currentTriggerAction);
    type.Field("lockTriggerEvents", &GenericAction::lockTriggerEvents);
    type.Field("isPlayingAction", &GenericAction::isPlayingAction);
    type.Operation("StartAction", &GenericAction::StartAction);
    type.Operation("EndAction", &GenericAction::EndAction);
}

CharacterMotor* GenericAction::Controller() const {
    return Object().GetComponent<CharacterMotor>();
}

void GenericAction::OnTriggerEnter(Collider& other) {
    TriggerGenericAction* action = other.Object().GetComponent<TriggerGenericAction>();
    if (action == nullptr) return;
    const Ref<TriggerGenericAction> ref(action);
    // Keeps a volume in the list once, however often it is entered.
    if (std::find(actions.begin(), actions.end(), ref) == actions.end()) actions.push_back(ref);
}

void GenericAction::OnTriggerExit(Collider& other) {
    const TriggerGenericAction* action = other.Object().GetComponent<TriggerGenericAction>();
    if (action == nullptr) return;
    std::erase_if(actions, [action](const Ref<TriggerGenericAction>& r) { return r.Get() == action; });
    // Leaving the volume does not cut off a running action, whose duration and end event are still
    // needed. The first unlocked CheckForTriggerAction after EndAction replaces the reference.
    if (currentTriggerAction.Get() == action && !isPlayingAction) currentTriggerAction = nullptr;
}

void GenericAction::Update() {
    DropDestroyedActions();
    if (isPlayingAction) {
        actionTimer += Time::DeltaTime();
        const TriggerGenericAction* action = currentTriggerAction.Get();
        // With animationDuration 1 and frames of 0.25, the fourth Update after the start ends the
        // action. A destroyed volume has no duration left to read, so the action ends at once and
        // the controller is given back.
        if (action == nullptr || actionTimer >= action->animationDuration) EndAction();
    }
    CheckForTriggerAction();
}

void GenericAction::DropDestroyedActions() {
    std::erase_if(actions, [](const Ref<TriggerGenericAction>& r) { return !r; });
}

TriggerGenericAction* GenericAction::GetNearestAction() const {
    TriggerGenericAction* nearest = nullptr;
    float best = 0.0f;
    const Vec3 position = GetTransform().Position();
    for (const Ref<TriggerGenericAction>& ref : actions) {
        TriggerGenericAction* action = ref.Get();
        if (action == nullptr || !action->IsActiveAndEnabled()) continue;
        // Squared lengths order the same way as lengths (3 and 4 compare like 9 and 16), which
        // saves a root. On a tie the volume registered first wins, because the test below is
        // strict.
        const float distance = (action->GetTransform().Position() - position).SqrLength();
        if (nearest == nullptr || distance < best) {
            nearest = action;
            best = distance;
        }
    }
    return nearest;
}

void GenericAction::CheckForTriggerAction() {
    // An empty list is not enough to stop here: a current action left over from a volume already
    // exited must still reach the selection below, where nearest is null and clears it.
    if ((actions.empty() && !currentTriggerAction) || lockTriggerEvents) return;
    TriggerGenericAction* nearest = GetNearestAction();
    if (!isPlayingAction && nearest != currentTriggerAction.Get()) {
        currentTriggerAction = nearest;
        if (nearest != nullptr) {
            nearest->onValidate.Invoke(Object());
            onEnterTriggerAction.Invoke(*nearest);
        }
    }
    TriggerActionInput();
}

void GenericAction::TriggerActionInput() {
    TriggerGenericAction* action = currentTriggerAction.Get();
    const CharacterMotor* controller = Controller();
    if (action == nullptr || isPlayingAction || controller == nullptr || controller->customAction) return;
    if (action->autoAction || action->actionInput.GetButtonDown()) StartAction();
}

void GenericAction::StartAction() {
    TriggerGenericAction* action = currentTriggerAction.Get();
    CharacterMotor* controller = Controller();
    if (action == nullptr || controller == nullptr || isPlayingAction) return;
    // Set before the events are raised, so a listener that calls StartAction again returns at the
    // guard above.
    isPlayingAction = true;
    actionTimer = 0.0f;
    controller->customAction = true;
    controller->input = Vec3::Zero();
    controller->isSprinting = false;
    if (const SceneObject* target = action->matchTarget.Get()) {
        GetTransform().SetPositionAndRotation(target->GetTransform().Position(), target->GetTransform().Rotation());
    }
    if (!action->playAnimation.empty()) {
        if (Animator* animator = controller->CharacterAnimator()) {
            if (animator->IsActiveAndEnabled()) animator->CrossFadeInFixedTime(action->playAnimation, 0.2f);
        }
    }
    action->onStartAction.Invoke(Object());
    onStartAction.Invoke(*action);
}

void GenericAction::EndAction() {
    if (!isPlayingAction) return;
    isPlayingAction = false;
    actionTimer = 0.0f;
    // Done before looking up the volume, so the controller is released even if the volume is gone;
    // the end events are then not raised.
    if (CharacterMotor* controller = Controller()) controller->customAction = false;
    if (TriggerGenericAction* action = currentTriggerAction.Get()) {
        action->onEndAction.Invoke(Object());
        onEndAction.Invoke(*action);
    }
}

}  // namespace varn

/*
 * Gates the ladder enter button on the hero's state and, for ladders of type
 * gvTriggerLadderAction, shifts the entry point vertically once the base class has handled the
 * trigger.
 */
#include "traversal/gvLadderAction.h"

#include "packages/character/CharacterMotor.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "traversal/gvTriggerLadderAction.h"

namespace varn {

void gvLadderAction::EnterLadderInput() {
    const TriggerLadderAction* ladder = targetLadder.Get();
    const CharacterMotor* controller = Controller();
    if (ladder == nullptr || controller == nullptr || controller->customAction) return;
    if (useOnlyOnGrounded && (controller->isJumping || !controller->isGrounded || controller->isRolling)) return;
    if (enterInput.GetButtonDown() && !isEnterLadder && !isUsingLadder && !ladder->autoAction) TriggerEnterLadder();
}

void gvLadderAction::TriggerEnterLadder() {
    LadderAction::TriggerEnterLadder();
    const auto* ladder = dynamic_cast<const gvTriggerLadderAction*>(currentLadder.Get());
    // A ladder of another type fails the cast and keeps its entry point as placed, as does one
    // marked static.
    if (ladder == nullptr || ladder->isStaticEnterMatchTarget) return;
    SceneObject* point = ladder->matchTargetEnter.Get();
    if (point == nullptr) return;
    Transform& entry = point->GetTransform();
    const Vec3 at = entry.Position();
    // Only the height changes: with the hero at y = 2 and an offset of 0.5, the point goes to y =
    // 2.5.
    entry.SetPosition(Vec3(at.x, GetTransform().Position().y + ladder->enterMatchTargetYOffset, at.z));
}

VARN_REGISTER(gvLadderAction, LadderAction) {
    type.Field("useOnlyOnGrounded", &gvLadderAction::useOnlyOnGrounded);
}

}  // namespace varn

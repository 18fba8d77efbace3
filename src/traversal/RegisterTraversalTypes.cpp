/*
 * Registers the component types the traversal code relies on, through one function that calls
 * StaticType() on each class in turn. The character package and audio types go first, then this
 * folder's own components. The returned values are not used; the calls are made for their effect
 * alone.
 */
#include "traversal/RegisterTraversalTypes.h"

#include "packages/RegisterPackageTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "traversal/gvCharacter.h"
#include "traversal/gvDrawHideShooterWeapons.h"
#include "traversal/gvEquipAreaControl.h"
#include "traversal/gvGenericAction.h"
#include "traversal/gvGrapplingRope.h"
#include "traversal/gvGrapplingRopeBasic.h"
#include "traversal/gvGrapplingRopeCollectable.h"
#include "traversal/gvGrapplingRopeMelee.h"
#include "traversal/gvGrapplingRopeShooter.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvHealthController.h"
#include "traversal/gvLadderAction.h"
#include "traversal/gvMeleeCombatInput.h"
#include "traversal/gvMultiJump.h"
#include "traversal/gvRope.h"
#include "traversal/gvScreenCrosshair.h"
#include "traversal/gvShooterHud.h"
#include "traversal/gvShooterMeleeInput.h"
#include "traversal/gvShooterWeapon.h"
#include "traversal/gvShotFeedback.h"
#include "traversal/gvSpringRope.h"
#include "traversal/gvThirdPersonAnimator.h"
#include "traversal/gvThirdPersonCamera.h"
#include "traversal/gvThirdPersonController.h"
#include "traversal/gvThirdPersonInput.h"
#include "traversal/gvThirdPersonMotor.h"
#include "traversal/gvTriggerLadderAction.h"

namespace varn {

// A new traversal component needs both its include above and a line in this list. Helpers that are
// not components, such as gvCrossFadeData or SealedSMB, have no entry.
void RegisterTraversalTypes() {
    RegisterPackageTypes();
    RegisterAudioTypes();
    // The list does not put base classes first: gvCharacter is built on gvHealthController, which
    // comes several lines later. Do not read the order as the inheritance chain.
    gvCharacter::StaticType();
    gvDrawHideShooterWeapons::StaticType();
    gvShooterHud::StaticType();
    gvShotFeedback::StaticType();
    gvEquipAreaControl::StaticType();
    gvGenericAction::StaticType();
    gvGrapplingRope::StaticType();
    gvGrapplingRopeBasic::StaticType();
    gvGrapplingRopeCollectable::StaticType();
    gvGrapplingRopeMelee::StaticType();
    gvGrapplingRopeShooter::StaticType();
    gvGrapplingRopeUI::StaticType();
    gvHealthController::StaticType();
    gvLadderAction::StaticType();
    gvMeleeCombatInput::StaticType();
    gvMultiJump::StaticType();
    gvRope::StaticType();
    gvScreenCrosshair::StaticType();
    gvShooterMeleeInput::StaticType();
    gvShooterWeapon::StaticType();
    gvSpringRope::StaticType();
    gvThirdPersonAnimator::StaticType();
    gvThirdPersonCamera::StaticType();
    gvThirdPersonController::StaticType();
    gvThirdPersonInput::StaticType();
    gvThirdPersonMotor::StaticType();
    gvTriggerLadderAction::StaticType();
}

}  // namespace varn

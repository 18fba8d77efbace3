/*
 * Sets up the vehicle component types in one call. The modules they build on go first, then
 * StaticType() is called for each vehicle component, and last a class-state reset is handed to the
 * registry.
 */
#include "vehicles/RegisterVehiclesTypes.h"

#include "frontend/RegisterFrontendTypes.h"
#include "missions/RegisterMissionsTypes.h"
#include "packages/RegisterPackageTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/engine/ClassStateRegistry.h"
#include "vehicles/BalloonAttachment.h"
#include "vehicles/CarBalloonAttachment.h"
#include "vehicles/IKHandlers.h"
#include "vehicles/IKHandlersBike.h"
#include "vehicles/Jump.h"
#include "vehicles/RunHitt.h"
#include "vehicles/Varn_BrakeFuncationality.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_CarDoorSystem.h"
#include "vehicles/Varn_CarEnExit.h"
#include "vehicles/Varn_CarRotation.h"
#include "vehicles/Varn_HeliRotor.h"
#include "vehicles/Varn_PeopleIntial.h"
#include "vehicles/Varn_TraficManage.h"
#include "vehicles/Varn_TrigerManager.h"
#include "vehicles/Varn_VehicleDamage.h"
#include "vehicles/Varn_civilian.h"
#include "vehicles/gvAudioPlayer.h"
#include "vehicles/gvBillboard.h"
#include "vehicles/gvDemoScene.h"
#include "vehicles/gvDragScrollView.h"
#include "vehicles/gvGizmo.h"
#include "vehicles/gvParentTrigger.h"
#include "vehicles/gvRemoveParent.h"
#include "vehicles/gvResetParticleLoop.h"
#include "vehicles/gvSimpleFollowTopDown.h"

namespace varn {

// A new vehicle component needs its own StaticType() line here as well as its include. IKHandlers
// stands before IKHandlersBike, which derives from it, so keep a base class ahead of its
// subclasses.
void RegisterVehiclesTypes() {
    RegisterFrontendTypes();
    RegisterMissionsTypes();
    RegisterPackageTypes();
    RegisterAudioTypes();
    Varn_BrakeFuncationality::StaticType();
    Varn_CamFollow::StaticType();
    Varn_CarDoorSystem::StaticType();
    Varn_CarEnExit::StaticType();
    Varn_TrigerManager::StaticType();
    Varn_CarRotation::StaticType();
    Varn_VehicleDamage::StaticType();
    BalloonAttachment::StaticType();
    CarBalloonAttachment::StaticType();
    Varn_HeliRotor::StaticType();
    Varn_TraficManage::StaticType();
    Varn_civilian::StaticType();
    Varn_PeopleIntial::StaticType();
    RunHitt::StaticType();
    IKHandlers::StaticType();
    IKHandlersBike::StaticType();
    Jump::StaticType();
    gvAudioPlayer::StaticType();
    // These two have no header of their own name among the includes.
    gvAudioClipPlayer::StaticType();
    gvAudioClipListPlayer::StaticType();
    gvBillboard::StaticType();
    gvDemoScene::StaticType();
    gvDragScrollView::StaticType();
    gvGizmo::StaticType();
    gvParentTrigger::StaticType();
    gvRemoveParent::StaticType();
    gvResetParticleLoop::StaticType();
    gvSimpleFollowTopDown::StaticType();
    // The function is passed by address, so nothing is reset at this point; it runs when the
    // registry calls it. Being a plain function pointer without an object, it can only deal with
    // state that belongs to the class and not to one instance.
    ClassStateRegistry::Add(&Varn_PeopleIntial::ResetClassState);
}

}  // namespace varn

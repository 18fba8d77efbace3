/*
 * Registers the mission component types with reflection, along with the modules they build on, and
 * hands over the functions that reset class-wide state. It is one entry point: calling it also
 * registers the keys, audio, physics, UI, package and frontend types.
 */
#include "missions/RegisterMissionsTypes.h"

#include "frontend/RegisterFrontendTypes.h"
#include "keys/RegisterKeysTypes.h"
#include "missions/Damage.h"
#include "missions/DamageManager.h"
#include "missions/DeadTime.h"
#include "missions/HitReaction.h"
#include "missions/ImpactSurface.h"
#include "missions/ShotLevelGuards.h"
#include "missions/TemplateObject.h"
#include "missions/Varn_CompleteTask.h"
#include "missions/Varn_DestItem.h"
#include "missions/Varn_FailGame.h"
#include "missions/Varn_GiftSet.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_MissionTriger.h"
#include "missions/Varn_ShotLevel.h"
#include "missions/Varn_ShotManager.h"
#include "missions/WeaponController.h"
#include "missions/WeaponFireInput.h"
#include "packages/RegisterPackageTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/engine/ClassStateRegistry.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/ui/RegisterUiTypes.h"

namespace varn {

void RegisterMissionsTypes() {
    // The lower layers come before the missions' own types, which use them.
    RegisterKeysTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterPackageTypes();
    RegisterFrontendTypes();
    // The results are dropped, as the calls are made for their effect on registration. A new
    // mission component belongs in this list as well as having its own VARN_REGISTER block.
    Damage::StaticType();
    DamageManager::StaticType();
    DeadTime::StaticType();
    HitReaction::StaticType();
    ImpactSurface::StaticType();
    ShotLevelGuards::StaticType();
    TemplateObject::StaticType();
    Varn_CompleteTask::StaticType();
    Varn_DestItem::StaticType();
    Varn_FailGame::StaticType();
    Varn_GiftSet::StaticType();
    Varn_MissionHandler::StaticType();
    Varn_MissionTriger::StaticType();
    Varn_ShotLevel::StaticType();
    Varn_ShotManager::StaticType();
    WeaponController::StaticType();
    WeaponFireInput::StaticType();
    // Static members such as `Varn_MissionHandler::genericlevel` outlive the component objects, so
    // they need a reset of their own. The functions are only handed over here, not called.
    ClassStateRegistry::Add(&DamageManager::ResetClassState);
    ClassStateRegistry::Add(&Varn_MissionHandler::ResetClassState);
    ClassStateRegistry::Add(&Varn_ShotLevel::ResetClassState);
}

}  // namespace varn

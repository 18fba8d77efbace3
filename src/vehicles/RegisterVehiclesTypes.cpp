#include "vehicles/RegisterVehiclesTypes.h"

#include "frontend/RegisterFrontendTypes.h"
#include "missions/RegisterMissionsTypes.h"
#include "packages/RegisterPackageTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "vehicles/BalloonAttachment.h"
#include "vehicles/CarBalloonAttachment.h"
#include "vehicles/Varn_BrakeFuncationality.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_CarDoorSystem.h"
#include "vehicles/Varn_CarEnExit.h"
#include "vehicles/Varn_CarRotation.h"
#include "vehicles/Varn_TrigerManager.h"
#include "vehicles/Varn_VehicleDamage.h"

namespace varn {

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
}

}  // namespace varn

/*
 * Registers the types of the other groups first and then the two world types, all from one call.
 */
#include "world/RegisterWorldTypes.h"

#include "frontend/RegisterFrontendTypes.h"
#include "missions/RegisterMissionsTypes.h"
#include "packages/RegisterPackageTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/engine/ClassStateRegistry.h"
#include "services/RegisterServicesTypes.h"
#include "vehicles/RegisterVehiclesTypes.h"
#include "world/VarnManager.h"
#include "world/Varn_WorldBounds.h"

namespace varn {

void RegisterWorldTypes() {
    RegisterFrontendTypes();
    RegisterMissionsTypes();
    RegisterVehiclesTypes();
    RegisterServicesTypes();
    RegisterPackageTypes();
    RegisterAudioTypes();
    VarnManager::StaticType();
    Varn_WorldBounds::StaticType();
    // Only the function's address is stored here. Running it later puts returnopenworld back to
    // false.
    ClassStateRegistry::Add(&VarnManager::ResetClassState);
}

}  // namespace varn

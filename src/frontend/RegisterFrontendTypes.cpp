#include "frontend/RegisterFrontendTypes.h"

#include "frontend/Varn_AssetsManager.h"
#include "frontend/Varn_HandleManager.h"
#include "frontend/Varn_PSystem.h"
#include "platform/engine/RegisterEngineTypes.h"

namespace varn {

void RegisterFrontendTypes() {
    RegisterEngineTypes();
    Varn_AssetsManager::StaticType();
    Varn_HandleManager::StaticType();
    Varn_PSystem::StaticType();
}

}  // namespace varn

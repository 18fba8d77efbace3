#include "missions/RegisterMissionsTypes.h"

#include "keys/RegisterKeysTypes.h"
#include "missions/Varn_GiftSet.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_MissionTriger.h"
#include "missions/Varn_ShotLevel.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/ui/RegisterUiTypes.h"

namespace varn {

void RegisterMissionsTypes() {
    RegisterKeysTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    Varn_GiftSet::StaticType();
    Varn_MissionHandler::StaticType();
    Varn_MissionTriger::StaticType();
    Varn_ShotLevel::StaticType();
}

}  // namespace varn

/*
 * Registers the engine types first, then CutscenePlayer, by calling its StaticType.
 */
#include "platform/app/RegisterAppServiceTypes.h"

#include "platform/app/CutscenePlayer.h"
#include "platform/engine/RegisterEngineTypes.h"

namespace varn {

void RegisterAppServiceTypes() {
    RegisterEngineTypes();
    CutscenePlayer::StaticType();
}

}  // namespace varn

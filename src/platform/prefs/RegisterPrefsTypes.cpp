/*
 * Registers nothing itself; it only runs the engine's type registration.
 */
#include "platform/prefs/RegisterPrefsTypes.h"

#include "platform/engine/RegisterEngineTypes.h"

namespace varn {

void RegisterPrefsTypes() {
    RegisterEngineTypes();
}

}  // namespace varn

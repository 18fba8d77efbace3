/*
 * Hands registration on to the preferences library in one call.
 */
#include "keys/RegisterKeysTypes.h"

#include "platform/prefs/RegisterPrefsTypes.h"

namespace varn {

void RegisterKeysTypes() {
    RegisterPrefsTypes();
}

}  // namespace varn

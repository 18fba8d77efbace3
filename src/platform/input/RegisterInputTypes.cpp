/*
 * Registers component types by handing the job on to RegisterEngineTypes().
 */
#include "platform/input/RegisterInputTypes.h"

#include "platform/engine/RegisterEngineTypes.h"

namespace varn {

void RegisterInputTypes() {
    RegisterEngineTypes();
}

}  // namespace varn

/*
 * Hands the whole job to the scenes' own registration and adds no types itself.
 */
#include "app/RegisterCommandTypes.h"

#include "scenes/RegisterSceneTypes.h"

namespace varn {

void RegisterCommandTypes() {
    RegisterSceneTypes();
}

}  // namespace varn

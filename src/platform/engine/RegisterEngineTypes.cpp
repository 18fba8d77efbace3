/*
 * Asks for Component's type, so that it is built by then.
 */
#include "platform/engine/RegisterEngineTypes.h"

#include "platform/engine/Component.h"

namespace varn {

void RegisterEngineTypes() {
    Component::StaticType();
}

}  // namespace varn

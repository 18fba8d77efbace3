/*
 * Resolves a call set up earlier at the moment it is made: the reference yields the component or
 * null, then CallOperation finds the operation by name.
 */
#include "platform/app/OperationBinding.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

void OperationBinding::Invoke(const char* owner) const {
    Component* component = target.Get();
    if (component == nullptr) {
        Log::Warning(std::string(owner) + ": the target of '" + operation + "' no longer exists");
        return;
    }
    CallOperation(*component, operation, argument);
}

}  // namespace varn

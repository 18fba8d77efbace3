#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

namespace varn {

// A call set up by the scene: a named operation of a component, with an optional fixed
// argument (the way on-screen controls and the end of a cut-scene call game code).
struct OperationBinding {
    ComponentRef target;
    std::string operation;
    Value argument;

    // Calls the operation through the type registry. A target destroyed since is skipped
    // with a warning; an unknown operation is logged by the registry.
    void Invoke(const char* owner) const;
};

}  // namespace varn

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Gives forms 0 to 2 the cool hat, on the control hub and in the saved keys.
class PlayerActivator : public Component {
    VARN_COMPONENT(PlayerActivator)

    void OnStart() override;
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Shows a second boot model together with its own object.
class MorvaBoots : public Component {
    VARN_COMPONENT(MorvaBoots)

    ObjectRef Boot_2;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varn

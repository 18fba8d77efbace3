#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Dresses a hero model in the city from the saved accessory keys of the current form:
// entries 0 round hat, 1 face mask, 2 evil hat, 3 cool hat.
class Varn_ImplementTexture : public Component {
    VARN_COMPONENT(Varn_ImplementTexture)

    std::vector<ObjectRef> Heroaccessories;

    void OnEnable() override;
};

}  // namespace varn

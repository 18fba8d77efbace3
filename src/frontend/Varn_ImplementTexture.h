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

// Gives forms 0 to 2 the cool hat, on the control hub and in the saved keys.
class PlayerActivator : public Component {
    VARN_COMPONENT(PlayerActivator)

    void OnStart() override;
};

// Shows the rider model of the current hero form on a vehicle seat.
class PlayerPrefabs : public Component {
    VARN_COMPONENT(PlayerPrefabs)

    std::vector<ObjectRef> player;

    void OnEnable() override;
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// The open world's properties. Holds what the world triggers show of it: the offer panel of
// each property, shown when the hero walks into a property that is not bought yet.
class Varn_AssetsManager : public Component {
    VARN_COMPONENT(Varn_AssetsManager)

    static Ref<Varn_AssetsManager> ins;

    ObjectRef HouseBuyStatement;
    ObjectRef BedRoomState;
    ObjectRef TvLaunchState;
    ObjectRef BathRoomState;
    ObjectRef GymState;
    ObjectRef ShowRoomState;

    void OnCreate() override;
};

}  // namespace varn

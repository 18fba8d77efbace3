#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// The seated copy of a form walks to the car standing and sits once the seat sequence has put
// it on the driver's seat: then its figure (`look`) folds to a sitting height, so it stays
// inside the cabin instead of poking through the roof. The seat is the car's seventh child;
// the sequence parents the figure under the car's entry point.
class GamePlaySceneSeatedLook : public Component {
    VARN_COMPONENT(GamePlaySceneSeatedLook)

    ObjectRef look;
    float sittingScale = 0.55f;

    void LateUpdate() override;
    bool Sitting() const;
};

}  // namespace varn

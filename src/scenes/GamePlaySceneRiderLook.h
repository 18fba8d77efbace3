#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// A rider copy (on the bikes, the bicycle, the jet, the dinosaur, the train) takes the look of
// the hero's current form each time it shows: its painted parts in the form's colour.
class GamePlaySceneRiderLook : public Component {
    VARN_COMPONENT(GamePlaySceneRiderLook)

    // The parts painted in the form's colour.
    std::vector<ObjectRef> parts;

    void OnEnable() override;
};

}  // namespace varn

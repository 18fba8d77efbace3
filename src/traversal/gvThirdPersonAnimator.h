#pragma once

#include "packages/character/ThirdPersonAnimatorLayerT.h"
#include "traversal/gvThirdPersonMotor.h"

namespace varn {

// The animator layer of the hero's chain. The death animation only plays while the hero
// is dead (an ability that calls it otherwise is ignored), and the input-driven parameters
// go back to rest as the abilities expect when they hand the hero back.
class gvThirdPersonAnimator : public ThirdPersonAnimatorLayerT<gvThirdPersonMotor> {
    VARN_COMPONENT(gvThirdPersonAnimator)

    // Listens to the animator's state tracker again: the animator rebuilds it whenever it
    // gets its controller, which a re-enabled hero may have had in the meantime.
    void OnEnable() override;
    void ResetInputAnimatorParameters() override;
    void DeadAnimation() override;
};

}  // namespace varn

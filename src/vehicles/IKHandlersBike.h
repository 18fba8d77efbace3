#pragma once

#include "vehicles/IKHandlers.h"

namespace varn {

// A bike rider: hands on the grips and feet on the pegs in the animator's IK pass.
class IKHandlersBike : public IKHandlers {
    VARN_COMPONENT(IKHandlersBike)

    ObjectRef rightfoot;
    ObjectRef leftfoot;

    void OnAnimatorIK(int layer) override;
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// The driving aids of the car being driven. Holds what the open world uses of them: which
// vehicle they act on.
class Varn_BrakeFuncationality : public Component {
    VARN_COMPONENT(Varn_BrakeFuncationality)

    // Set each time the component becomes active.
    static Ref<Varn_BrakeFuncationality> ins;

    // The vehicle the aids act on; the seat sequence sets it to the car being driven.
    ObjectRef Car;

    void OnEnable() override;
};

}  // namespace varn

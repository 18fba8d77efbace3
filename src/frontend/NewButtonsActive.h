#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Hides a new-item badge whenever it is shown.
class NewButtonsActive : public Component {
    VARN_COMPONENT(NewButtonsActive)

    ObjectRef newBtn;

    void OnEnable() override;
};

}  // namespace varn

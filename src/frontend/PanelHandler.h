#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// On a popup: hides the listed panels while the popup is shown and shows every one of them
// again when it closes.
class PanelHandler : public Component {
    VARN_COMPONENT(PanelHandler)

    std::vector<ObjectRef> Panels;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varn

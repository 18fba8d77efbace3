#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Text;

// The rope counter on the screen: a panel that shows while the hero's rope supply is
// limited, with a "current/max" label. The grappling rope finds the first one in the scene.
class gvGrapplingRopeUI : public Component {
    VARN_COMPONENT(gvGrapplingRopeUI)

    // The counter's panel.
    ObjectRef background;
    Ref<Text> amountText;
    // The panel's last known visibility; the panel is only touched when it changes.
    bool isActivated = false;

    void OnCreate() override;

    void SetActive(bool active);
    // Shows "current/max", e.g. 3/10.
    void UpdateAmount(int current, int max);
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A self-hiding timer for short-lived effect objects: every activation hides the object again
// `Timer` seconds later.
class CoinHandler : public Component {
    VARN_COMPONENT(CoinHandler)

    float Timer = 1.5f;

    void OnEnable() override;

private:
    Sequence HideLater();
};

}  // namespace varn

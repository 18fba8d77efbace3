#pragma once

#include "frontend/PercentageCount.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Text;

// A timed loading overlay: counts to 100 % over six seconds and hides itself `time` seconds
// after it was shown. Hidden early, it forgets the pending hide, so a new showing lasts a
// full `time` again.
class Varn_off : public Component {
    VARN_COMPONENT(Varn_off)

    static constexpr float kCountSeconds = 6.0f;

    float time = 0.0f;
    Ref<Text> percentageText;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HideOverlay();

private:
    PercentageCount count_;
};

}  // namespace varn

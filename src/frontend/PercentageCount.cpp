/*
 * Turns elapsed frame time into percentage text for a label, from a Start call until a Step finds
 * the duration used up.
 */
#include "frontend/PercentageCount.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/ScreenKit.h"

namespace varn {

void PercentageCount::Start(float duration) {
    elapsed_ = 0.0f;
    duration_ = duration;
    running_ = true;
}

int PercentageCount::PercentAt(float elapsed, float duration) {
    // Written as a negation so that a NaN duration also gives 100, as zero and negative ones do;
    // the division below never sees them.
    if (!(duration > 0.0f)) return 100;
    const float fraction = std::clamp(elapsed / duration, 0.0f, 1.0f);
    return static_cast<int>(std::nearbyint(fraction * 100.0f));
}

void PercentageCount::Step(float deltaTime, const Ref<Text>& label) {
    if (!running_) return;
    // The step that reaches the duration still writes "100%"; the next one writes "100 %" and ends
    // the count.
    if (elapsed_ < duration_) {
        elapsed_ += deltaTime;
        char text[8];
        std::snprintf(text, sizeof text, "%d%%", PercentAt(elapsed_, duration_));
        screen::SetLabel(label, text);
        return;
    }
    screen::SetLabel(label, "100 %");
    running_ = false;
}

}  // namespace varn

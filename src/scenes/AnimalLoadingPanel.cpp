/*
 * Runs a coroutine that loads the level in the background, holds back its activation, and moves
 * the bar by elapsed time rather than load progress.
 */
#include "scenes/AnimalLoadingPanel.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varn {

VARN_REGISTER(AnimalLoadingPanel, Component) {
    type.Field("seconds", &AnimalLoadingPanel::seconds);
    type.Field("bar", &AnimalLoadingPanel::bar);
    type.Field("percentage", &AnimalLoadingPanel::percentage);
}

void AnimalLoadingPanel::OnStart() {
    StartSequence(Load());
}

Sequence AnimalLoadingPanel::Load() {
    std::shared_ptr<AsyncLoad> load = Engine::Current().LoadSceneAsync(kLevelScene);
    if (!load) co_return;
    // Set before the first wait, or the level could replace this screen early.
    load->allowSceneActivation = false;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await WaitFrame();
        elapsed += Time::DeltaTime();
        // With seconds at 4 and 1.5 elapsed, fill is 0.375 and the label reads 37%, as the cast
        // drops the fraction.
        const float fill = std::clamp(elapsed / std::max(seconds, 1e-3f), 0.0f, 1.0f);
        if (Image* image = bar.Get()) image->SetFillAmount(fill);
        if (Text* text = percentage.Get()) text->text = std::to_string(static_cast<int>(fill * 100.0f)) + "%";
    }
    load->allowSceneActivation = true;
}

}  // namespace varn

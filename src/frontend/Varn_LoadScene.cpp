/*
 * One coroutine starts the background load with activation held back, then advances the bar and
 * its percentage label once a frame until the load is done. The bar step is a free function, so
 * other loading screens can share the same gate.
 */
#include "frontend/Varn_LoadScene.h"

#include <cstdio>

#include "frontend/ScreenKit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace varn {
namespace {
constexpr float kActivationProgress = 0.9f;
}

// Returns whether the bar has an image. Without one the fill counts as 1, so the load's progress
// alone opens the gate and a missing bar cannot block it.
bool StepLoadingBar(const ObjectRef& bar, AsyncLoad& load, float step) {
    Image* image = bar ? bar->GetComponent<Image>() : nullptr;
    float fill = 1.0f;
    if (image != nullptr) {
        image->SetFillAmount(image->FillAmount() + step);
        // Read back from the image because the gate compares with exactly 1: it needs the value
        // the image kept, not the raw sum.
        fill = image->FillAmount();
    }
    if (load.progress >= kActivationProgress && fill == 1.0f) load.allowSceneActivation = true;
    return image != nullptr;
}

void Varn_LoadScene::OnStart() {
    StartSequence(Load());
}

Sequence Varn_LoadScene::Load() {
    co_await WaitFrame();
    std::shared_ptr<AsyncLoad> load = Engine::Current().LoadSceneAsync(GameScene);
    if (!load) {
        Log::Error("Varn_LoadScene: the scene \"" + GameScene + "\" is not in the build list");
        co_return;
    }
    // Must precede the loop, since only StepLoadingBar turns it on again.
    load->allowSceneActivation = false;
    // The step is per frame, not per second: from an empty bar, 0.006 takes about 167 frames and
    // 0.004 about 250.
    const float step = gameplay ? kGameplayStep : kMenuStep;
    char percent[40];
    while (!load->isDone) {
        co_await WaitFrame();
        StepLoadingBar(loadingBar, *load, step);
        const Image* image = loadingBar ? loadingBar->GetComponent<Image>() : nullptr;
        const float fill = image != nullptr ? image->FillAmount() : 1.0f;
        std::snprintf(percent, sizeof percent, "<size=35>%.0f%%</size>", static_cast<double>(fill * 100.0f));
        screen::SetLabel(loadingText, percent);
    }
}

VARN_REGISTER(Varn_LoadScene, Component) {
    type.Field("loading", &Varn_LoadScene::loading);
    type.Field("loadingText", &Varn_LoadScene::loadingText);
    type.Field("loadingBar", &Varn_LoadScene::loadingBar);
    type.Field("gameplay", &Varn_LoadScene::gameplay);
    type.Field("GameScene", &Varn_LoadScene::GameScene);
}

}  // namespace varn

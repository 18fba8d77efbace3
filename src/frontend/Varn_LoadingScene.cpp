/*
 * The load and the percentage count start together but run apart: the coroutine moves the bar and
 * opens the gate, while Update advances the count by frame time. Neither waits for the other, so
 * the scene can change before the count ends.
 */
#include "frontend/Varn_LoadingScene.h"

#include "frontend/Varn_LoadScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "platform/engine/Time.h"

namespace varn {

void Varn_LoadingScene::OnStart() {
    StartSequence(Load());
}

void Varn_LoadingScene::Update() {
    count_.Step(Time::DeltaTime(), percentageText);
}

Sequence Varn_LoadingScene::Load() {
    // Started before the first wait, so the count also covers the frame that passes before the
    // load begins.
    count_.Start(kCountSeconds);
    co_await WaitFrame();
    const std::string& target = back ? BackScene : GameScene;
    std::shared_ptr<AsyncLoad> load = Engine::Current().LoadSceneAsync(target);
    if (!load) {
        Log::Error("Varn_LoadingScene: the scene \"" + target + "\" is not in the build list");
        co_return;
    }
    load->allowSceneActivation = false;
    while (!load->isDone) {
        co_await WaitFrame();
        // From an empty bar the fill goes 0.3, 0.6, 0.9 and is full on the fourth frame.
        StepLoadingBar(loadingBar, *load, kBarStep);
    }
}

VARN_REGISTER(Varn_LoadingScene, Component) {
    type.Field("loadingBar", &Varn_LoadingScene::loadingBar);
    type.Field("back", &Varn_LoadingScene::back);
    type.Field("GameScene", &Varn_LoadingScene::GameScene);
    type.Field("BackScene", &Varn_LoadingScene::BackScene);
    type.Field("percentageText", &Varn_LoadingScene::percentageText);
}

}  // namespace varn

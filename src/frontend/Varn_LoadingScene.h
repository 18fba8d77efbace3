#pragma once

#include <string>

#include "frontend/PercentageCount.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace varn {

class Text;

// A loading screen with a fast bar and a four-second percentage count: it moves on as soon as
// the background load reaches 90 %.
class Varn_LoadingScene : public Component {
    VARN_COMPONENT(Varn_LoadingScene)

    static constexpr float kBarStep = 0.3f;
    static constexpr float kCountSeconds = 4.0f;

    ObjectRef loadingBar;
    bool back = false;  // load BackScene instead of GameScene
    std::string GameScene;
    std::string BackScene;
    Ref<Text> percentageText;

    void OnStart() override;
    void Update() override;

private:
    Sequence Load();
    PercentageCount count_;
};

}  // namespace varn

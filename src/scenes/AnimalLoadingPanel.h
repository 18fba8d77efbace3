#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Image;
class Text;

// The loading panel of build scene 3: fills its bar over `seconds` of game time while the level
// scene loads in the background, then lets the level in.
class AnimalLoadingPanel : public Component {
    VARN_COMPONENT(AnimalLoadingPanel)

    static constexpr int kLevelScene = 5;

    float seconds = 4.0f;
    Ref<Image> bar;
    Ref<Text> percentage;

    void OnStart() override;

private:
    Sequence Load();
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Goes straight to the loading scene before an animal level whenever it is shown.
class SceneLoader : public Component {
    VARN_COMPONENT(SceneLoader)

    static constexpr int kAnimalLoadingIndex = 3;

    void OnEnable() override;
};

}  // namespace varn

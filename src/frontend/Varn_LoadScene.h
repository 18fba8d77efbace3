#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace varn {

class Text;
struct AsyncLoad;

// A loading screen: loads `GameScene` in the background while its bar fills by a fixed step a
// frame, and lets the new scene in once the load is at 90 % and the bar is full.
class Varn_LoadScene : public Component {
    VARN_COMPONENT(Varn_LoadScene)

    static constexpr float kGameplayStep = 0.006f;
    static constexpr float kMenuStep = 0.004f;

    ObjectRef loading;
    Ref<Text> loadingText;
    ObjectRef loadingBar;  // carries the filled image
    bool gameplay = false;
    std::string GameScene;

    void OnStart() override;

private:
    Sequence Load();
};

// The bar and gate shared by the loading screens: the fill of the bar's image grows by `step`
// each frame; the load may activate once it reached 90 % and the bar is full.
bool StepLoadingBar(const ObjectRef& bar, AsyncLoad& load, float step);

}  // namespace varn

#include "scenes/GamePlaySceneKeyPrompt.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace varn {

std::uint64_t GamePlaySceneKeyPrompt::consumedFrame_ = ~std::uint64_t{0};
std::string GamePlaySceneKeyPrompt::consumedKeys_;

void GamePlaySceneKeyPrompt::Update() {
    if (key.empty() || !Input::GetKeyDown(key)) return;
    const std::uint64_t frame = Time::FrameCount();
    if (frame != consumedFrame_) {
        consumedFrame_ = frame;
        consumedKeys_.clear();  // keeps its capacity: no allocation after the first frames
    }
    const std::string marked = "|" + key;
    if (consumedKeys_.find(marked) != std::string::npos) return;
    Button* button = Object().GetComponent<Button>();
    if (button == nullptr || !button->TryClick()) return;
    consumedKeys_ += marked;
}

VARN_REGISTER(GamePlaySceneKeyPrompt, Component) {
    type.Field("key", &GamePlaySceneKeyPrompt::key);
    type.Field("prompt", &GamePlaySceneKeyPrompt::prompt);
}

}  // namespace varn

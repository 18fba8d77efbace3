/*
 * Lets a key press click the Button on the same object, except in the frame that enabled it.
 */
#include "scenes/GamePlaySceneKeyPrompt.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace varn {

void GamePlaySceneKeyPrompt::OnEnable() {
    shownFrame_ = Time::FrameCount();
}

void GamePlaySceneKeyPrompt::Update() {
    // If OnEnable ran in frame 120, a key press is first accepted in frame 121.
    if (key.empty() || Time::FrameCount() == shownFrame_ || !Input::GetKeyDown(key)) return;
    if (Button* button = Object().GetComponent<Button>()) button->TryClick();
}

VARN_REGISTER(GamePlaySceneKeyPrompt, Component) {
    type.Field("key", &GamePlaySceneKeyPrompt::key);
    type.Field("prompt", &GamePlaySceneKeyPrompt::prompt);
}

}  // namespace varn

/*
 * Turns held keys into throttle slider changes, or into a click on the start button while the
 * throttle panel is down or unset. Both directions held together cancel out.
 */
#include "scenes/GamePlaySceneTrainKeys.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace varn {

void GamePlaySceneTrainKeys::Update() {
    const bool up = Input::GetKey("W") || Input::GetKey("UpArrow");
    const bool down = Input::GetKey("S") || Input::GetKey("DownArrow");
    if (up == down) return;
    const SceneObject* panel = throttlePanel.Get();
    // This needs a fresh press, so a key held down does not click the button again each frame.
    if (panel == nullptr || !panel->ActiveInHierarchy()) {
        // The engine is off: the first press starts it, as its button would.
        const bool pressed = Input::GetKeyDown("W") || Input::GetKeyDown("UpArrow");
        if (SceneObject* start = startButton.Get(); up && pressed && start != nullptr) {
            if (Button* button = start->GetComponent<Button>()) button->TryClick();
        }
        return;
    }
    Slider* slider = throttle.Get();
    if (slider == nullptr) return;
    // Scaling by frame time makes the rate independent of frame rate: at 60 frames a second a step
    // is 12 / 60 = 0.2.
    const float step = kThrottlePerSecond * Time::DeltaTime() * (up ? 1.0f : -1.0f);
    slider->SetValue(slider->Value() + step);
}

VARN_REGISTER(GamePlaySceneTrainKeys, Component) {
    type.Field("throttle", &GamePlaySceneTrainKeys::throttle);
    type.Field("throttlePanel", &GamePlaySceneTrainKeys::throttlePanel);
    type.Field("startButton", &GamePlaySceneTrainKeys::startButton);
}

}  // namespace varn

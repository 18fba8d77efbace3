/*
 * Shows and hides a panel through its object's active flag. Open, Close and Toggle only flip that
 * flag, and OnEnable and OnDisable do the rest, so the countdown and the time scale follow
 * whichever way the panel is shown or hidden.
 */
#include "scenes/GamePlayScenePanel.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {

void GamePlayScenePanel::Open() {
    Object().SetActive(true);
}

void GamePlayScenePanel::Close() {
    Object().SetActive(false);
}

void GamePlayScenePanel::Toggle() {
    Object().SetActive(!Object().ActiveSelf());
}

void GamePlayScenePanel::OnEnable() {
    if (hideAfter > 0.0f) Invoke("Close", hideAfter);
    if (pausesGame && !paused_) {
        paused_ = true;
        // Saved before the stop. The paused_ test keeps a second pass from saving the 0 set below.
        savedTimeScale_ = Time::TimeScale();
        Time::SetTimeScale(0.0f);
    }
}

// A panel shown again before its time ran out starts a fresh countdown.
void GamePlayScenePanel::OnDisable() {
    CancelInvoke("Close");
    if (paused_) {
        paused_ = false;
        Time::SetTimeScale(savedTimeScale_);
    }
}

VARN_REGISTER(GamePlayScenePanel, Component) {
    type.Field("hideAfter", &GamePlayScenePanel::hideAfter);
    type.Operation("Open", &GamePlayScenePanel::Open);
    type.Field("pausesGame", &GamePlayScenePanel::pausesGame);
    type.Operation("Close", &GamePlayScenePanel::Close);
    type.Operation("Toggle", &GamePlayScenePanel::Toggle);
}

}  // namespace varn

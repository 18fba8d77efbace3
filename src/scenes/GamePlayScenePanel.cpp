#include "scenes/GamePlayScenePanel.h"

#include "platform/engine/Reflect.h"

namespace varn {

void GamePlayScenePanel::Open() {
    Object().SetActive(true);
}

void GamePlayScenePanel::Close() {
    Object().SetActive(false);
}

void GamePlayScenePanel::OnEnable() {
    if (hideAfter > 0.0f) Invoke("Close", hideAfter);
}

// A panel shown again before its time ran out starts a fresh countdown.
void GamePlayScenePanel::OnDisable() {
    CancelInvoke("Close");
}

VARN_REGISTER(GamePlayScenePanel, Component) {
    type.Field("hideAfter", &GamePlayScenePanel::hideAfter);
    type.Operation("Open", &GamePlayScenePanel::Open);
    type.Operation("Close", &GamePlayScenePanel::Close);
}

}  // namespace varn

/*
 * Turns the state of a touch button or key into single press and release calls on a shared object,
 * by comparing each frame's reading with held_.
 */
#include "scenes/GamePlaySceneHeldAid.h"

#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "vehicles/Varn_BrakeFuncationality.h"

namespace varn {

void GamePlaySceneHeldAid::Update() {
    const bool held = TouchButtons::Get(touch) || Input::GetKey(key);
    // Only a change counts: going from the button to the key without a gap keeps `held` true and
    // calls nothing.
    if (held != held_) Apply(held);
}

void GamePlaySceneHeldAid::OnDisable() {
    if (held_) Apply(false);
}

void GamePlaySceneHeldAid::Apply(bool held) {
    held_ = held;
    Varn_BrakeFuncationality* aids = Varn_BrakeFuncationality::ins.Get();
    if (aids == nullptr) return;
    if (aid == Aid::Nitro) {
        held ? aids->NosON() : aids->NosOFF();
    } else {
        held ? aids->Spddown() : aids->Spddown1();
    }
}

VARN_REGISTER(GamePlaySceneHeldAid, Component) {
    type.Field("touch", &GamePlaySceneHeldAid::touch);
    type.Field("key", &GamePlaySceneHeldAid::key);
    type.Property("held", &GamePlaySceneHeldAid::IsHeld);
}

}  // namespace varn

/*
 * Restarts the count and schedules the hide on enable, then advances the percentage text by each
 * frame's time.
 */
#include "frontend/Varn_off.h"

#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {

void Varn_off::OnEnable() {
    count_.Start(kCountSeconds);
    // The hide has its own timer, so a `time` below kCountSeconds ends the overlay before the
    // count.
    Invoke("HideOverlay", time);
}

void Varn_off::OnDisable() {
    CancelInvoke("HideOverlay");
}

void Varn_off::Update() {
    count_.Step(Time::DeltaTime(), percentageText);
}

void Varn_off::HideOverlay() {
    Object().SetActive(false);
}

VARN_REGISTER(Varn_off, Component) {
    type.Field("time", &Varn_off::time);
    type.Field("percentageText", &Varn_off::percentageText);
    type.Operation("HideOverlay", &Varn_off::HideOverlay);
}

}  // namespace varn

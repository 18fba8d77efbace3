#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

// Counts the operations the test scene's controls call, so a test sees that a click or a
// pause key reached the scene through its bindings.
class ClickProbe : public Component {
    VARN_COMPONENT(ClickProbe)

    int taps = 0;
    // Shown and hidden by Tap, as the game's phone button raises and lowers the phone.
    ObjectRef panel;
    int pauses = 0;
    float lastSlider = -1.0f;

    void Tap() {
        ++taps;
        if (SceneObject* shown = panel.Get()) shown->SetActive(!shown->ActiveSelf());
    }
    void Pause() { ++pauses; }
    void Slide(float value) { lastSlider = value; }
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Animator;

// A two-object switch: successive switches alternate between both objects shown and the
// first one alone. The timer only counts; nothing switches by itself.
class ObjectVisibilityToggle : public Component {
    VARN_COMPONENT(ObjectVisibilityToggle)

    ObjectRef object1;
    ObjectRef object2;
    float switchTime = 3.0f;

    void OnStart() override;
    void Update() override;
    void SwitchObjects();

    float Timer() const { return timer; }

private:
    Animator* animator1 = nullptr;
    float timer = 0.0f;
    bool isObject1Active = true;
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// A chase camera. Holds what the open world uses of it: what it follows.
class Varn_CamFollow : public Component {
    VARN_COMPONENT(Varn_CamFollow)

    // The camera created last.
    static Ref<Varn_CamFollow> _instance;

    // What the camera follows.
    ObjectRef target;

    void OnCreate() override;

    void ChangeTarget(ObjectRef newTarget) { target = newTarget; }
};

}  // namespace varn

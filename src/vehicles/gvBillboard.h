#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Camera;
class Transform;

// Turns its object to face the same way as the main camera, every frame.
class gvBillboard : public Component {
    VARN_COMPONENT(gvBillboard)

    // A note for designers.
    std::string comment;
    Transform* tr = nullptr;
    Ref<Camera> mainCamera;

    void OnStart() override;
    void LateUpdate() override;
};

}  // namespace varn

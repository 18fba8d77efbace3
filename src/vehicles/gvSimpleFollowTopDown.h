#pragma once

#include "packages/character/InputBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// A camera straight above its target; the scroll wheel zooms between the height limits.
class gvSimpleFollowTopDown : public Component {
    VARN_COMPONENT(gvSimpleFollowTopDown)

    InputBinding cameraZoomInput{"Mouse ScrollWheel"};
    float zoomSpeed = 100.0f;
    float heightMin = 10.0f;
    float heightMax = 300.0f;
    float heightCurrent = 0.0f;
    ObjectRef target;

    void LateUpdate() override;
    virtual void CameraZoomInput();
};

}  // namespace varn

#pragma once

#include "packages/character/ThirdPersonCamera.h"
#include "platform/engine/Ref.h"

namespace varn {

// The scene's third-person camera as the traversal package reaches it.
class gvThirdPersonCamera : public ThirdPersonCamera {
    VARN_COMPONENT(gvThirdPersonCamera)

    // The stored camera, or the first third-person camera of the scene (then stored); null
    // when the scene has none.
    static ThirdPersonCamera* Instance();

private:
    static Ref<ThirdPersonCamera> instance_;
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"

namespace varn {

// Moves its object along its heading at a steady pace while the scene runs, so a gallery
// model is pictured mid-stride with its wheels turned.
class ModelGalleryWalker : public Component {
    VARN_COMPONENT(ModelGalleryWalker)
public:
    float speed = 2.0f;  // metres per second

    void Update() override;
};

}  // namespace varn

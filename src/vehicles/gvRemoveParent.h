#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace varn {

// Detaches its object to the scene root and tells whoever listens.
class gvRemoveParent : public Component {
    VARN_COMPONENT(gvRemoveParent)

    UiEvent<> OnRemoved;

    void RemoveParent();
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Shows an object when the scene's first frame starts, after the components created before
// this one have run their start: the menu writes the first-run volumes in its start, and the
// sound manager shown here must apply them rather than write its own.
class FrontEndStartActivator : public Component {
    VARN_COMPONENT(FrontEndStartActivator)

    ObjectRef target;

    void OnStart() override;
};

}  // namespace varn

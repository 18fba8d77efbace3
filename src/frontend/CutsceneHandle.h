#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// On a cutscene's root: hides a button while the cutscene plays and, when it ends, shows it
// again with entry 13 of the current hero form's on-foot controls.
class CutsceneHandle : public Component {
    VARN_COMPONENT(CutsceneHandle)

    static constexpr int kGenericEntryAfterCutscene = 13;

    ObjectRef newBtn;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varn

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// The open world's on-screen control hub. Holds what the open world switches of it: each hero
// form's on-foot control set and boarding prompts.
class Varn_HandleManager : public Component {
    VARN_COMPONENT(Varn_HandleManager)

    static Ref<Varn_HandleManager> ins;

    // Boarding prompts, per hero form.
    std::vector<ObjectRef> EnterButtons;
    std::vector<ObjectRef> EnterButtonsYeti;
    std::vector<ObjectRef> EnterButtonsBull;
    std::vector<ObjectRef> EnterButtonsTiger;
    std::vector<ObjectRef> EnterButtonsReal;
    // The on-foot control sets, per hero form.
    std::vector<ObjectRef> GenericControl;
    std::vector<ObjectRef> GenericControlYeti;
    std::vector<ObjectRef> GenericControlBull;
    std::vector<ObjectRef> GenericControlTiger;
    std::vector<ObjectRef> GenericControlReal;
    // Car controls a mission car does without (hidden when a car mission places its car).
    std::vector<ObjectRef> MissionCarControl;

    void OnCreate() override;

    // The lists of hero form 0..4 (null for another form).
    std::vector<ObjectRef>* EnterButtonsOf(int form);
    std::vector<ObjectRef>* GenericControlOf(int form);
};

}  // namespace varn

#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Offers each home activity (0 sleep, 1 sit, 2 shower, 3 toilet) only where it makes sense: the
// hero on foot, in the bought room the activity belongs to, near the activity's pose. An
// activity that is running stays on screen (its stop button) until it ends; getting into a
// vehicle ends it, so the hero never comes back out asleep. The on-foot-only controls (style,
// magic) are shown while the hero is on foot, the style picker's only for the forms that wear
// accessories.
class HomeActivityGate : public Component {
    VARN_COMPONENT(HomeActivityGate)

    static constexpr int kActivities = 4;
    static constexpr float kDefaultRadius = 3.0f;
    static constexpr int kAccessoryForms = 3;

    // The control group of each activity, by activity number.
    std::vector<ObjectRef> Activities;
    std::vector<ObjectRef> OnFootOnly;
    // Of those, the ones for the forms that wear accessories (0 to 2) only: the style picker.
    std::vector<ObjectRef> AccessoryFormsOnly;
    float Radius = kDefaultRadius;

    void OnStart() override;
    void Update() override;

    bool Offered(int activity) const;

private:
    bool Running(int activity) const;
    SceneObject* CurrentBody() const;
    bool Wanted(const ObjectRef& control, bool onFoot) const;

    std::array<ObjectRef, kActivities> poses_;
    std::vector<bool> hiddenByGate_;
};

}  // namespace varn

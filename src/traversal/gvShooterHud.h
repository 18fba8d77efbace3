#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Text;
class WeaponFireInput;
class gvShooterMeleeInput;

// The shooter's marks on the screen, for whichever hero form is out: the crosshair while its
// gun is out (aiming, drawn, or all through a shooting level) and the rope does not aim, the
// hit marker for a moment after a round hurt something, and the rounds left in the clip and
// in reserve. A vehicle whose fire button shows puts its launcher's rounds there instead.
// The hero's own fire controls go while no on-foot body is out (seated in a vehicle, where
// they would reach nothing beside the vehicle's own gun) and come back with the hero.
class gvShooterHud : public Component {
    VARN_COMPONENT(gvShooterHud)

    static constexpr float kHitMarkerSeconds = 0.25f;

    std::vector<Ref<gvShooterMeleeInput>> inputs;
    std::vector<Ref<WeaponFireInput>> vehicleWeapons;
    ObjectRef crosshair;
    ObjectRef hitMarker;
    ObjectRef ammoPanel;
    ObjectRef heroControls;
    Ref<Text> ammoText;

    void Update() override;

    bool CrosshairShown() const;
    bool HitMarkerShown() const;

private:
    gvShooterMeleeInput* ActiveInput() const;
    const WeaponFireInput* ActiveVehicleWeapon() const;
    void ShowAmmo(int clip, int reserve);
    void FollowHeroControls(bool onFoot);
    bool heroControlsHidden_ = false;
    int shownClip_ = -1;
    int shownReserve_ = -1;
};

}  // namespace varn

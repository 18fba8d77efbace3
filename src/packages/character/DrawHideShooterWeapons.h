#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class ShooterInputState;
class ShooterManager;
class ThirdPersonInput;

// Draws the holstered gun when the player starts using it (aim, hip fire or shot, as
// configured) and holsters it again after a while without aiming or shooting. The gun's
// in-hand and holstered models (optional) are shown to match.
class DrawHideShooterWeapons : public Component {
    VARN_COMPONENT(DrawHideShooterWeapons)

    bool drawWeaponOnAim = true;
    bool drawWeaponOnHipFire = true;
    bool drawWeaponOnShoot = false;
    // Seconds without aiming or shooting before the gun is holstered; 0 keeps it drawn.
    float hideWeaponAfterSeconds = 5.0f;
    ObjectRef weaponInHandModel;
    ObjectRef weaponHolsteredModel;

    float idleTimer = 0.0f;

    void Update() override;

    // ---- virtual hooks ----
    // True when a holstered gun must be drawn at once this frame.
    virtual bool DrawShooterWeaponImmediateConditions();
    virtual void DrawWeapon(bool immediate);
    virtual void HideWeapon(bool immediate);

    // Operation forms for the registry.
    void Draw() { DrawWeapon(true); }
    void Hide() { HideWeapon(true); }

protected:
    ShooterInputState* ShooterInput() const;
    ThirdPersonInput* BasicInput() const;
    ShooterManager* Manager() const;
    void ShowModels(bool inHand);
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class MeleeInputState;

// Draws the melee weapon when the character attacks or blocks and sheathes it after a
// while without either; the weapon's in-hand and sheathed models are shown to match.
class DrawHideMeleeWeapons : public Component {
    VARN_COMPONENT(DrawHideMeleeWeapons)

    ObjectRef weaponInHandModel;
    ObjectRef weaponSheathedModel;
    // Seconds without attacking or blocking before the weapon is sheathed; 0 never.
    float hideWeaponAfterSeconds = 5.0f;
    bool isWeaponDrawn = false;
    float idleTimer = 0.0f;

    void OnStart() override;
    void Update() override;

    // ---- virtual hooks ----
    virtual void DrawWeapons();
    virtual void HideWeapons();

protected:
    MeleeInputState* MeleeInput() const;
    void ShowModels();
};

}  // namespace varn

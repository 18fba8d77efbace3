#pragma once

#include <array>
#include <string>

#include "client/models/ProceduralModel.h"

namespace varn {

// What the player has dressed each hero form in, read from the saved progress: the
// accessory worn (a hat, the mask, the shoes) and the skin last applied. Read again now and
// then, not every frame, as it only changes in the hero selection.
class HeroLook {
public:
    static constexpr int kForms = 5;
    static constexpr int kAccessories = 6;
    static constexpr int kSkins = 5;
    // The accessories in the order of their saved names.
    enum Accessory { CoolHat, EvilHat, RoundHat, FaceMask, SharkHat, EvilShoe };

    HeroLook();

    // Reads the saved choices when `refreshSeconds` of game time have passed since last.
    void Refresh(float time);
    // The accessory form `form` wears, or -1.
    int AccessoryOf(int form) const { return Valid(form) ? accessory_[static_cast<std::size_t>(form)] : -1; }
    // The skin applied to form `form` (0 for the form's own colours).
    int SkinOf(int form) const { return Valid(form) ? skin_[static_cast<std::size_t>(form)] : 0; }
    // The paint of a form in skin `skin`: the form's own colour with the skin's pattern colour.
    static Color SkinPaint(Color paint, int skin);
    // An accessory's parts in a head's frame: the origin on top of the head, one unit the
    // head's width (the director places and scales them on each form's head).
    static const ProceduralModel& AccessoryModel(int accessory);

    static constexpr float kRefreshSeconds = 1.0f;

private:
    static bool Valid(int form) { return form >= 0 && form < kForms; }

    std::array<std::array<std::string, kAccessories>, kForms> accessoryKeys_;
    std::array<std::string, kForms> skinKeys_;
    std::array<std::array<std::string, kSkins>, kForms> unlockKeys_;
    std::array<int, kForms> accessory_{-1, -1, -1, -1, -1};
    std::array<int, kForms> skin_{};
    float readAt_ = -1e9f;
};

}  // namespace varn

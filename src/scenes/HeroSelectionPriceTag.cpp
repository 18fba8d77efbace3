/*
 * Keeps the tag's label in step with the hero selection screen. Update takes the chosen skin from
 * the screen and the form and purses from the stored keys, and passes them to Describe only when
 * one of them differs from the values last written.
 */
#include "scenes/HeroSelectionPriceTag.h"

#include "frontend/Varn_SquirrelSelection.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {
// Leaves out an amount of zero: 100 and 0 give "100 diamonds", 2 and 5 give "2 diamonds and 5
// gold".
std::string Amount(int dimond, int gold) {
    std::string text;
    if (dimond > 0) text = std::to_string(dimond) + " diamonds";
    if (gold > 0) text += (text.empty() ? "" : " and ") + std::to_string(gold) + " gold";
    return text;
}
}  // namespace

// With a price of 100 diamonds and a purse of 30, this ends in "you need 70 diamonds more".
std::string HeroSelectionPriceTag::Describe(bool owned, int dimondPrice, int goldPrice, int dimond, int gold) {
    if (owned) return "You own this skin";
    const std::string price = "Price: " + Amount(dimondPrice, goldPrice);
    const int dimondShort = dimondPrice > dimond ? dimondPrice - dimond : 0;
    const int goldShort = goldPrice > gold ? goldPrice - gold : 0;
    if (dimondShort == 0 && goldShort == 0) return price + " - you can buy it";
    return price + " - you need " + Amount(dimondShort, goldShort) + " more";
}

void HeroSelectionPriceTag::Update() {
    const Varn_SquirrelSelection* screen = Varn_SquirrelSelection::ins.Get();
    Text* text = label.Get();
    if (screen == nullptr || text == nullptr) return;
    const int form = keys::Read(keys::MyPlayer);
    const int dimond = keys::Read(keys::dimond);
    const int gold = keys::Read(keys::gold);
    const bool owned = screen->Owned(form, screen->herono);
    const int state[5] = {form, screen->herono, dimond, gold, owned ? 1 : 0};
    bool same = true;
    // The -1 that shown_ starts with never equals the ownership's 0 or 1, so the first pass always
    // writes.
    for (int i = 0; i < 5; ++i) same = same && state[i] == shown_[i];
    if (same) return;
    for (int i = 0; i < 5; ++i) shown_[i] = state[i];
    text->text = Describe(owned, screen->ShownDimondPrice(), screen->ShownGoldPrice(), dimond, gold);
}

VARN_REGISTER(HeroSelectionPriceTag, Component) {
    type.Field("label", &HeroSelectionPriceTag::label);
}

}  // namespace varn

/*
 * Runs the hero-selection screen from two pieces of shared state: the saved "MyPlayer" form, which
 * decides what is shown, and `herono`, the texture last picked. Operations named per form pass a
 * fixed form index to common methods, which reach that form's lists through FormOf. Picking a
 * texture goes through ApplyTexture, which wears it if owned and then lets Check set the buttons.
 * Buying and the video reward act on `herono`, so a pick has to come first. Accessories follow a
 * separate path, through ToggleAccessory, for forms 0 to 2.
 */
#include "frontend/Varn_SquirrelSelection.h"

#include <string>

#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace varn {
namespace {

// The shoes are handled apart from the hats: ToggleAccessory changes their texture when another
// slot is chosen, where a hat's preview is shown or hidden.
constexpr int kShoeSlot = 5;
constexpr int kRoundHatSlot = 0;
// The picker's slots, in the saved keys' words.
constexpr keys::Accessory kSlotAccessory[Varn_SquirrelSelection::kSlots] = {
    keys::Accessory::RoundHat, keys::Accessory::EvilHat,  keys::Accessory::FaceMask,
    keys::Accessory::CoolHat,  keys::Accessory::SharkHat, keys::Accessory::EvilShoe};
// Used in log messages only, indexed by form.
constexpr const char* kFormNames[Varn_SquirrelSelection::kForms] = {"Hero", "Yeti", "Bull", "Tiger", "Tiger2"};

// True for the textures that have an ownership key. Texture 0 is not one of them, which is what
// makes it free.
bool IsSkin(int texture) {
    return texture >= 1 && texture <= keys::kSkinCount;
}

// An index outside the list is skipped without a message, so a form may have fewer ticks, previews
// or buttons than the others.
void ShowEntry(const std::vector<ObjectRef>& list, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(list.size()))
        screen::Show(list[static_cast<std::size_t>(index)], active);
}

}  // namespace

Ref<Varn_SquirrelSelection> Varn_SquirrelSelection::ins;

// Gathers one form's members as pointers, so changes made through the result reach this component.
// The flags must stay in the slot order of kSlotAccessory, since one slot number indexes both.
// Forms 3 and 4 have no accessories: their preview and tick pointers and all their flags are null
// and must not be followed. The default case also takes any form above 4 or below 0, so callers
// check the range where it matters.
Varn_SquirrelSelection::Form Varn_SquirrelSelection::FormOf(int form) {
    switch (form) {
        case 0:
            return {&HeroBodyTexture, &HeroMaterial,
                    &herotick,        &HeroAccessories,
                    &AccessoriesTick, {&RoundHat, &EvilHat, &FaceMask, &CoolHat, &Sharkhat, &EvilShoe}};
        case 1:
            return {&YetiHeroBodyTexture,
                    &YetiHeroMaterial,
                    &Yetiherotick,
                    &YetiHeroAccessories,
                    &YetiAccessoriesTick,
                    {&YetiRoundHat, &YetiEvilHat, &YetiFaceMask, &YetiCoolHat, &YetiSharkhat, &YetiEvilShoe}};
        case 2:
            return {&BullHeroBodyTexture,
                    &BullHeroMaterial,
                    &Bullherotick,
                    &BullHeroAccessories,
                    &BullAccessoriesTick,
                    {&BullRoundHat, &BullEvilHat, &BullFaceMask, &BullCoolHat, &BullSharkhat, &BullEvilShoe}};
        case 3:
            return {&TigerbodyTexture, &TigerMaterial, &Tigertick, nullptr, nullptr, {}};
        default:
            return {&Tiger2bodyTexture, &Tiger2Material, &Tiger2tick, nullptr, nullptr, {}};
    }
}

void Varn_SquirrelSelection::OnCreate() {
    ins = Ref<Varn_SquirrelSelection>(this);
    screen::Show(Env, true);
}

void Varn_SquirrelSelection::OnEnable() {
    screen::Show(Env, true);
    Time::SetTimeScale(1.0f);
    mediation = AdsManager::instance;
    screen::ShowBalances(EarnDimond, EarnGold);
    // HeroCheck may show the watch and claim buttons, and LockingSystem then hides them once all
    // its keys are set. In the opposite order they would come back.
    HeroCheck();
    LockingSystem();
    ShowEntry(herotick, 0, true);
    if (!HeroMaterial.empty() && HeroMaterial[0] && !HeroBodyTexture.empty()) {
        HeroMaterial[0]->mainTexture = HeroBodyTexture[0];
    }
    // Stops at form 2 because the flags of forms 3 and 4 are null pointers. Only the flags in
    // memory are cleared; the saved accessory keys keep their values.
    for (int form = 0; form < 3; ++form) {
        for (bool* flag : FormOf(form).flags) *flag = false;
    }
    screen::LogEvent("PlayerSelection_");
    SelectPlayer();
}

// Brings the panels and models in line with the saved form, so it has to run again after
// "MyPlayer" changes. A value outside 0 to 4 is logged and changes nothing.
void Varn_SquirrelSelection::SelectPlayer() {
    const int form = keys::Read(keys::MyPlayer);
    if (form < 0 || form >= kForms) {
        Log::Error("Varn_SquirrelSelection: saved \"MyPlayer\" = " + std::to_string(form) +
                   " is not a hero form (0 to 4); the shown form is kept");
        return;
    }
    // Both arrays are in form order, since the loop below compares their index with the saved
    // form.
    const ObjectRef panels[kForms] = {PanelMorva, PanelYeti, PanelBull, PanelTiger, PanelTiger2};
    const ObjectRef models[kForms] = {PlayerMorva, PlayerYeti, PlayerBull, PlayerTiger, PlayerTiger2};
    // Each entry is set, shown or hidden, so whatever form was visible before, one remains. Form 2
    // shows PanelBull and PlayerBull and hides the other four pairs.
    for (int i = 0; i < kForms; ++i) {
        screen::Show(panels[i], i == form);
        screen::Show(models[i], i == form);
    }
}

// ---- skins -----------------------------------------------------------------------------------

void Varn_SquirrelSelection::ShowButtons(int /*form*/, bool locked) {
    // The buttons follow the form being shown, whichever form's check ran.
    const int shown = keys::Read(keys::MyPlayer);
    // The apply button is the opposite of the other two, so a skin offers either wearing or
    // unlocking, not both.
    ShowEntry(Applybtn, shown, !locked);
    ShowEntry(TextureWatchbtn, shown, locked);
    ShowEntry(TextureClaimBtn, shown, locked);
}

// Tests the current `herono` against the given form's ownership keys. With `herono` 3 and that key
// at 0, the watch and claim buttons replace the apply button. With `herono` 0 the IsSkin test
// fails first, so no key is read and the texture counts as unlocked.
void Varn_SquirrelSelection::Check(int form) {
    const bool locked = IsSkin(herono) && keys::Read(keys::HeroSkinKey(form, herono)) == 0;
    Log::Info(std::string(kFormNames[form]) + " Texture ::" + std::to_string(herono));
    ShowButtons(form, locked);
}

bool Varn_SquirrelSelection::Owned(int form, int texture) const {
    // There is no key to read for such a form, so its skins count as not owned.
    if (form < 0 || form >= kForms) return !IsSkin(texture);
    return !IsSkin(texture) || keys::Read(keys::HeroSkinKey(form, texture)) == 1;
}

// A skin is worn (on the shared body material, which the city's hero wears too, and in the
// chosen-texture key) only once it is owned; a locked one is offered with its buy and video
// buttons instead.
void Varn_SquirrelSelection::ApplyTexture(int form, int herovalue) {
    // Stored first and for locked skins too, because Check below, and later Buy or the video
    // reward, work on `herono` and not on an argument.
    herono = herovalue;
    Form looks = FormOf(form);
    // All ticks are cleared before one is set, so the previous pick does not stay marked.
    screen::ShowAll(*looks.ticks, false);
    ShowEntry(*looks.ticks, herovalue, true);
    if (herovalue < 0 || herovalue >= static_cast<int>(looks.textures->size())) {
        Log::Error("Varn_SquirrelSelection: " + std::string(kFormNames[form]) + " has no texture " +
                   std::to_string(herovalue));
    }
    if (Owned(form, herovalue)) Wear(form, herovalue);
    Check(form);
}

// Does not test ownership itself; callers do that or have just unlocked the skin. The texture goes
// on the first material of the form's list.
void Varn_SquirrelSelection::Wear(int form, int texture) {
    Form looks = FormOf(form);
    if (texture >= 0 && texture < static_cast<int>(looks.textures->size()) && !looks.materials->empty() &&
        (*looks.materials)[0]) {
        (*looks.materials)[0]->mainTexture = (*looks.textures)[static_cast<std::size_t>(texture)];
    }
    // Written even when the scene has no material to change, so the choice is still saved.
    keys::Write(keys::HeroTextureKey(form), texture);
}

// Buys the texture last picked, for the given form. `herono` must have an entry in both price
// lists, otherwise the error is logged and nothing is spent.
void Varn_SquirrelSelection::Buy(int form) {
    if (herono < 0 || herono >= static_cast<int>(dimondrequired.size()) ||
        herono >= static_cast<int>(goldrequired.size())) {
        Log::Error("Varn_SquirrelSelection: no price for texture " + std::to_string(herono));
        return;
    }
    const int dimondPrice = dimondrequired[static_cast<std::size_t>(herono)];
    const int goldPrice = goldrequired[static_cast<std::size_t>(herono)];
    const int dimond = keys::Read(keys::dimond);
    const int gold = keys::Read(keys::gold);
    // Both currencies are needed in full. At a price of 50 and 200, a player with 60 and 150 gets
    // the low-cash panel and pays nothing.
    if (dimond < dimondPrice || gold < goldPrice) {
        screen::Show(LowCashPanel, true);
        return;
    }
    // A texture outside the skin range has no ownership key, so an empty key is passed in its
    // place.
    keys::Purse::Buy(dimondPrice, goldPrice, IsSkin(herono) ? keys::HeroSkinKey(form, herono) : keys::IntKey{});
    screen::ShowBalances(EarnDimond, EarnGold);
    // Bought, the skin is worn at once.
    Wear(form, herono);
    // Runs after the purchase so that the buttons reflect the new ownership.
    Check(form);
}

// The one-argument operations below exist because each is registered by name with its form built
// in; the shared work is in ApplyTexture. HeroTextureApplyTiger2(3), for example, picks texture 3
// of form 4.
void Varn_SquirrelSelection::HeroTextureApply(int herovalue) {
    ApplyTexture(0, herovalue);
}
void Varn_SquirrelSelection::HeroTextureApplyYeti(int herovalue) {
    ApplyTexture(1, herovalue);
}
void Varn_SquirrelSelection::HeroTextureApplyBull(int herovalue) {
    ApplyTexture(2, herovalue);
}
void Varn_SquirrelSelection::HeroTextureApplyTiger(int herovalue) {
    ApplyTexture(3, herovalue);
}
void Varn_SquirrelSelection::HeroTextureApplyTiger2(int herovalue) {
    ApplyTexture(4, herovalue);
}
void Varn_SquirrelSelection::HeroCheck() {
    Check(0);
}
void Varn_SquirrelSelection::HeroCheckYeti() {
    Check(1);
}
void Varn_SquirrelSelection::HeroCheckBull() {
    Check(2);
}
void Varn_SquirrelSelection::Checktiger() {
    Check(3);
}
void Varn_SquirrelSelection::Checktiger2() {
    Check(4);
}
void Varn_SquirrelSelection::buyhero() {
    Buy(0);
}
void Varn_SquirrelSelection::buyheroYeti() {
    Buy(1);
}
void Varn_SquirrelSelection::buyheroBull() {
    Buy(2);
}
void Varn_SquirrelSelection::buyheroTiger() {
    Buy(3);
}
void Varn_SquirrelSelection::buyheroTiger2() {
    Buy(4);
}

// Gives 0 for a texture without a price and logs nothing, unlike Buy, so it can be read at any
// time.
int Varn_SquirrelSelection::ShownDimondPrice() const {
    return herono >= 0 && herono < static_cast<int>(dimondrequired.size())
               ? dimondrequired[static_cast<std::size_t>(herono)]
               : 0;
}

int Varn_SquirrelSelection::ShownGoldPrice() const {
    return herono >= 0 && herono < static_cast<int>(goldrequired.size())
               ? goldrequired[static_cast<std::size_t>(herono)]
               : 0;
}

// ---- accessories -----------------------------------------------------------------------------

void Varn_SquirrelSelection::ToggleAccessory(int form, int no) {
    // The form must be 0, 1 or 2, as the pointers followed below are null for the others. A slot
    // outside 0 to 5 is ignored.
    if (no < 0 || no >= kSlots) return;
    Form looks = FormOf(form);
    bool& worn = *looks.flags[static_cast<std::size_t>(no)];
    // Choosing the worn accessory again takes it off. Only its own flag, tick, preview and saved
    // key change, as no other slot can be on.
    if (worn) {
        worn = false;
        ShowEntry(*looks.accessoryTicks, no, false);
        ShowEntry(*looks.previews, no, false);
        keys::Write(keys::AccessoryKey(form, kSlotAccessory[no]), 0);
        return;
    }
    // All six slots are rewritten, which keeps at most one worn. With slot 1 on and slot 4 chosen,
    // slot 1 goes to false and 0 while slot 4 goes to true and 1, in memory and in the saved keys
    // alike.
    for (int slot = 0; slot < kSlots; ++slot) {
        *looks.flags[static_cast<std::size_t>(slot)] = slot == no;
        ShowEntry(*looks.accessoryTicks, slot, slot == no);
        // The shoes' object is left as it is here; the block below sets its texture.
        if (slot < kShoeSlot) ShowEntry(*looks.previews, slot, slot == no);
        keys::Write(keys::AccessoryKey(form, kSlotAccessory[slot]), slot == no ? 1 : 0);
    }
    // Both shoe textures must be present, since either may be chosen: slot 5 picks entry 1 and any
    // hat picks entry 0. A missing object, mesh or material skips the change.
    if (kShoeSlot < static_cast<int>(looks.previews->size()) && BoatTextue.size() >= 2) {
        const ObjectRef& shoes = (*looks.previews)[kShoeSlot];
        if (MeshRenderer* mesh = shoes ? shoes->GetComponent<MeshRenderer>() : nullptr) {
            if (std::shared_ptr<Material> material = mesh->GetMaterial()) {
                material->mainTexture = BoatTextue[no == kShoeSlot ? 1 : 0];
            }
        }
    }
    // Reached only when something was put on, because taking off returns earlier. For any slot but
    // the round hat, the unlock buttons are shown while the form's skin 1 is still locked.
    if (no != kRoundHatSlot && keys::Read(keys::HeroSkinKey(form, 1)) == 0) ShowButtons(form, true);
}

// Three accessory operations are enough, as forms 3 and 4 have no accessory lists.
void Varn_SquirrelSelection::GetAccessories(int no) {
    ToggleAccessory(0, no);
}
void Varn_SquirrelSelection::GetAccessoriesYeti(int no) {
    ToggleAccessory(1, no);
}
void Varn_SquirrelSelection::GetAccessoriesBull(int no) {
    ToggleAccessory(2, no);
}

// ---- unlocks and rewards ---------------------------------------------------------------------

void Varn_SquirrelSelection::LockingSystem() {
    static constexpr const keys::IntKey* kAll[] = {&keys::hero1, &keys::hero2, &keys::hero3, &keys::hero4,
                                                   &keys::hero5, &keys::hero6, &keys::hero7, &keys::hero8};
    // One key that is not 1 ends the check with the buttons untouched. This method only hides
    // buttons, and only those of the shown form.
    for (const keys::IntKey* key : kAll) {
        if (keys::Read(*key) != 1) return;
    }
    const int shown = keys::Read(keys::MyPlayer);
    ShowEntry(TextureClaimBtn, shown, false);
    ShowEntry(TextureWatchbtn, shown, false);
}

// Saves the same `herono` under the select key of all five forms, then opens the claim overlay.
void Varn_SquirrelSelection::ClaimPlayer() {
    for (int form = 0; form < kForms; ++form) keys::Write(keys::HeroSelectKey(form), herono);
    if (SceneObject* overlay = RewardConvas.Get()) {
        overlay->SetActive(true);
        // The visual is activated as well as the overlay, because an active parent does not show a
        // child that is itself inactive.
        SceneObject* visual = RewardConvasVisual.Get() != nullptr ? RewardConvasVisual.Get() : overlay->Child(0);
        if (visual != nullptr) visual->SetActive(true);
    }
}

void Varn_SquirrelSelection::RewardTexture() {
    screen::Show(RewardConvas, true);
    // The reward number is set before the loading panel appears, so it is already in place once
    // the panel is active. CoinRewardClick keeps the same order.
    screen::RewardPrefSet(kHeroTextureReward);
    screen::Show(RewardLoading, true);
}

// The video unlocks the skin on the panel it was watched from: the shown form's, not always
// the first form's.
void Varn_SquirrelSelection::RewardGiveHeroTexture() {
    const int form = keys::Read(keys::MyPlayer);
    if (form < 0 || form >= kForms) return;
    // Texture 0 has no key to unlock, so for it only the buttons are refreshed. For a skin the key
    // is written first, as Check reads it to decide which buttons to show.
    if (IsSkin(herono)) {
        keys::Write(keys::HeroSkinKey(form, herono), 1);
        Wear(form, herono);
    }
    Check(form);
}

void Varn_SquirrelSelection::CoinRewardClick() {
    screen::Show(RewardConvas, true);
    screen::RewardPrefSet(kFreeCoinReward);
    screen::Show(RewardLoading, true);
}

// Adds 100 to both currencies and only then redraws the balances, so the labels include the gift.
// The button is then disabled, not hidden, so it cannot be clicked again while it stays that way.
void Varn_SquirrelSelection::FreeCoinReward() {
    keys::Purse::AddBoth(kFreeCoinAmount, kFreeCoinAmount);
    screen::ShowBalances(EarnDimond, EarnGold);
    screen::Show(Gold, true);
    screen::Show(Diamond, true);
    if (SceneObject* button = FreeCoinBtn.Get()) {
        if (auto* selectable = button->GetComponent<Selectable>()) selectable->SetInteractable(false);
    }
}

// Registers members under names that scenes and callers use as text. A method has to be listed
// here to be reachable as an operation by name.
VARN_REGISTER(Varn_SquirrelSelection, Component) {
// The registered name is the member's own spelling, so renaming a member also renames its field
// and breaks data that uses the old name. Odd spellings have to stay for that reason.
#define VARN_FIELD(name) type.Field(#name, &Varn_SquirrelSelection::name)
    VARN_FIELD(Env);
    VARN_FIELD(HeroAccessories);
    VARN_FIELD(YetiHeroAccessories);
    VARN_FIELD(BullHeroAccessories);
    VARN_FIELD(herotick);
    VARN_FIELD(Yetiherotick);
    VARN_FIELD(Bullherotick);
    VARN_FIELD(Tigertick);
    VARN_FIELD(Tiger2tick);
    VARN_FIELD(AccessoriesTick);
    VARN_FIELD(YetiAccessoriesTick);
    VARN_FIELD(BullAccessoriesTick);
    VARN_FIELD(herono);
    VARN_FIELD(RoundHat);
    VARN_FIELD(EvilHat);
    VARN_FIELD(FaceMask);
    VARN_FIELD(CoolHat);
    VARN_FIELD(Sharkhat);
    VARN_FIELD(EvilShoe);
    VARN_FIELD(YetiRoundHat);
    VARN_FIELD(YetiEvilHat);
    VARN_FIELD(YetiFaceMask);
    VARN_FIELD(YetiCoolHat);
    VARN_FIELD(YetiSharkhat);
    VARN_FIELD(YetiEvilShoe);
    VARN_FIELD(BullRoundHat);
    VARN_FIELD(BullEvilHat);
    VARN_FIELD(BullFaceMask);
    VARN_FIELD(BullCoolHat);
    VARN_FIELD(BullSharkhat);
    VARN_FIELD(BullEvilShoe);
    VARN_FIELD(EarnDimond);
    VARN_FIELD(EarnGold);
    VARN_FIELD(Gold);
    VARN_FIELD(Diamond);
    VARN_FIELD(FreeCoinBtn);
    VARN_FIELD(TextureWatchbtn);
    VARN_FIELD(TextureClaimBtn);
    VARN_FIELD(Applybtn);
    VARN_FIELD(LowCashPanel);
    VARN_FIELD(RewardConvas);
    VARN_FIELD(RewardConvasVisual);
    VARN_FIELD(RewardLoading);
    VARN_FIELD(PanelMorva);
    VARN_FIELD(PanelYeti);
    VARN_FIELD(PanelBull);
    VARN_FIELD(PanelTiger);
    VARN_FIELD(PanelTiger2);
    VARN_FIELD(PlayerMorva);
    VARN_FIELD(PlayerYeti);
    VARN_FIELD(PlayerBull);
    VARN_FIELD(PlayerTiger);
    VARN_FIELD(PlayerTiger2);
#undef VARN_FIELD
    // Written out without a macro because the property names differ from those of the methods.
    // Both are computed from `herono` on each read, so they follow the last pick.
    type.Property("dimondPrice", &Varn_SquirrelSelection::ShownDimondPrice);
    type.Property("goldPrice", &Varn_SquirrelSelection::ShownGoldPrice);
// As with the fields, the operation's name is the method's spelling, so a rename must be matched
// wherever the text is used.
#define VARN_OP(name) type.Operation(#name, &Varn_SquirrelSelection::name)
    VARN_OP(SelectPlayer);
    VARN_OP(HeroTextureApply);
    VARN_OP(HeroTextureApplyYeti);
    VARN_OP(HeroTextureApplyBull);
    VARN_OP(HeroTextureApplyTiger);
    VARN_OP(HeroTextureApplyTiger2);
    VARN_OP(HeroCheck);
    VARN_OP(HeroCheckYeti);
    VARN_OP(HeroCheckBull);
    VARN_OP(Checktiger);
    VARN_OP(Checktiger2);
    VARN_OP(buyhero);
    VARN_OP(buyheroYeti);
    VARN_OP(buyheroBull);
    VARN_OP(buyheroTiger);
    VARN_OP(buyheroTiger2);
    VARN_OP(GetAccessories);
    VARN_OP(GetAccessoriesYeti);
    VARN_OP(GetAccessoriesBull);
    VARN_OP(LockingSystem);
    VARN_OP(ClaimPlayer);
    VARN_OP(RewardTexture);
    VARN_OP(RewardGiveHeroTexture);
    VARN_OP(CoinRewardClick);
    VARN_OP(FreeCoinReward);
#undef VARN_OP
    type.Instance(&Varn_SquirrelSelection::ins);
}

}  // namespace varn

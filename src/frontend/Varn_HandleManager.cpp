/*
 * Swaps the on-screen control sets and runs the pickers for accessories, wolf material, helicopter
 * texture and vehicle paint. Saved keys select the entries: MyPlayer picks the form's lists, while
 * Heli, Car and Bike pick the vehicle's. The wolf, helicopter and paint pickers store the current
 * look when they open, change the model at once when a choice is made, and on closing either start
 * a reward or put the stored look back. The store members therefore link opening to declining, and
 * CarPaint tells the shared paint picker which kind of vehicle it serves.
 */
#include "frontend/Varn_HandleManager.h"

#include <array>

#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace varn {
namespace {

// The values are positions in the flag lists that LooksOf fills, so this order and those lists
// must change together.
enum Slot { kEvilHat, kRoundHat, kFaceMask, kCoolHat, kSharkHat, kEvilShoe };

// A null list is skipped, so the result of a per-form lookup can be passed in unchecked.
void SetAll(std::vector<ObjectRef>* list, bool active) {
    if (list != nullptr) screen::ShowAll(*list, active);
}

// An index outside the list is ignored without a log entry, unlike in screen::ShowEntry. Callers
// rely on this when a saved key picks the entry: on a list of two, index 2 or -1 changes nothing.
void SetEntry(const std::vector<ObjectRef>& list, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(list.size()))
        screen::Show(list[static_cast<std::size_t>(index)], active);
}

// A home activity's buttons: the two "start" buttons while it is idle, the "stop" one while it runs.
void ShowActivityRunning(const std::vector<ObjectRef>& list, bool running) {
    SetEntry(list, 0, !running);
    SetEntry(list, 1, !running);
    SetEntry(list, 2, running);
}

// Null stands both for an empty reference and for an object without a MeshRenderer, so callers
// need one check for the two cases.
MeshRenderer* RendererOf(const ObjectRef& object) {
    return object ? object->GetComponent<MeshRenderer>() : nullptr;
}

// Returns a copy of the entry, or a value-initialised T when the index is out of range. For a
// shared_ptr that is null, which callers test before using a material.
template <class T>
T EntryOr(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

void SetKinematic(const ObjectRef& model, bool kinematic) {
    if (Rigidbody* body = model ? model->GetComponent<Rigidbody>() : nullptr) body->isKinematic = kinematic;
}

}  // namespace

// One form's accessory objects, ticks, flags and saved keys, the keys in the restore order.
struct Varn_HandleManager::FormLooks {
    // These point at the manager's own members, so a change made through a FormLooks reaches the
    // component itself. For a form without accessories they stay null, as do the flags and the
    // keys, so `objects` has to be checked before any of them is followed.
    std::vector<ObjectRef>* objects = nullptr;
    std::vector<ObjectRef>* ticks = nullptr;
    std::array<bool*, kAccessorySlots> flags{};
    // Restore order, with the slot each key stands for.
    std::array<std::pair<const keys::IntKey*, Slot>, kAccessorySlots> restore{};
};

Ref<Varn_HandleManager> Varn_HandleManager::ins;

// Forms 0 to 2 have looks; other numbers get the empty defaults. The restore order differs between
// forms. If the face mask and evil hat keys both hold 1 and no earlier key does, form 0 restores
// the mask, while forms 1 and 2 restore the evil hat.
Varn_HandleManager::FormLooks Varn_HandleManager::LooksOf(int form) {
    FormLooks looks;
    switch (form) {
        case 0:
            looks = {&Heroaccessories,
                     &acctick,
                     {&EvilHat, &RoundHat, &FaceMask, &CoolHat, &Sharkhat, &EvilShoe},
                     {{{&keys::CoolHat, kCoolHat},
                       {&keys::RoundHat, kRoundHat},
                       {&keys::FaceMask, kFaceMask},
                       {&keys::EvilHat, kEvilHat},
                       {&keys::SharkHat, kSharkHat},
                       {&keys::EvilShoe, kEvilShoe}}}};
            break;
        case 1:
            looks = {&YetiHeroaccessories,
                     &Yetiacctick,
                     {&YetiEvilHat, &YetiRoundHat, &YetiFaceMask, &YetiCoolHat, &YetiSharkhat, &YetiEvilShoe},
                     {{{&keys::CoolHatYeti, kCoolHat},
                       {&keys::RoundHatYeti, kRoundHat},
                       {&keys::EvilHatYeti, kEvilHat},
                       {&keys::FaceMaskYeti, kFaceMask},
                       {&keys::SharkHatYeti, kSharkHat},
                       {&keys::EvilShoeYeti, kEvilShoe}}}};
            break;
        case 2:
            looks = {&BullHeroaccessories,
                     &Bullacctick,
                     {&BullEvilHat, &BullRoundHat, &BulFaceMask, &BullCoolHat, &BullSharkhat, &BullEvilShoe},
                     {{{&keys::CoolHatBull, kCoolHat},
                       {&keys::RoundHatBull, kRoundHat},
                       {&keys::EvilHatBull, kEvilHat},
                       {&keys::FaceMaskBull, kFaceMask},
                       {&keys::SharkHatBull, kSharkHat},
                       {&keys::EvilShoeBull, kEvilShoe}}}};
            break;
        default:
            break;
    }
    return looks;
}

void Varn_HandleManager::OnCreate() {
    ins = Ref<Varn_HandleManager>(this);
    RestoreWornAccessories();
}

void Varn_HandleManager::RestoreWornAccessories() {
    // The bound matches the forms LooksOf knows. With a higher one, RestoreAccessories would
    // follow null keys.
    for (int form = 0; form < 3; ++form) RestoreAccessories(form);
}

// The first worn key decides; what it shows follows the accessory's own placement on the
// model, which is not the slot order for the face mask and the evil hat; the tick marks the
// picker button of the object shown.
void Varn_HandleManager::RestoreAccessories(int form) {
    FormLooks looks = LooksOf(form);
    for (const auto& [key, slot] : looks.restore) {
        // Only the exact value 1 counts as worn. When no key of the form holds it, the loop runs
        // out and the objects, ticks and flags keep the state they had.
        if (keys::Read(*key) != 1) continue;
        int object = 0;
        int tick = -1;
        // The object and tick lists hold the round hat at 0 and the evil hat at 1, while Slot
        // numbers them 1 and 0. The other four have the same number in both.
        switch (slot) {
            case kCoolHat:
                object = 3;
                tick = 3;
                break;
            case kRoundHat:
                object = 0;
                tick = 0;
                break;
            // The tick sits under the picker button of the object shown.
            case kFaceMask:
                object = 2;
                tick = 2;
                break;
            case kEvilHat:
                object = 1;
                tick = 1;
                break;
            case kSharkHat:
                object = 4;
                tick = 4;
                break;
            case kEvilShoe:
                object = 5;
                tick = 5;
                break;
        }
        // Every position is written, not just the chosen one, so an accessory or tick that was
        // left on in the scene is switched off.
        for (int i = 0; i < kAccessorySlots; ++i) {
            SetEntry(*looks.objects, i, i == object);
            SetEntry(*looks.ticks, i, i == tick);
            *looks.flags[static_cast<std::size_t>(i)] = i == slot;
        }
        return;
    }
}

std::vector<ObjectRef>* Varn_HandleManager::EnterButtonsOf(int form) {
    switch (form) {
        case 0:
            return &EnterButtons;
        case 1:
            return &EnterButtonsYeti;
        case 2:
            return &EnterButtonsBull;
        case 3:
            return &EnterButtonsTiger;
        case 4:
            return &EnterButtonsReal;
        default:
            return nullptr;
    }
}

// Hands out the member list itself, not a copy. Forms 0 to 4 each have one, while accessories stop
// at form 2; any other number gives null, which SetAll accepts.
std::vector<ObjectRef>* Varn_HandleManager::GenericControlOf(int form) {
    switch (form) {
        case 0:
            return &GenericControl;
        case 1:
            return &GenericControlYeti;
        case 2:
            return &GenericControlBull;
        case 3:
            return &GenericControlTiger;
        case 4:
            return &GenericControlReal;
        default:
            return nullptr;
    }
}

// Null marks a form without rope controls, which A_RopeControlHide uses to leave the screen alone.
std::vector<ObjectRef>* Varn_HandleManager::RopeControlsOf(int form) {
    switch (form) {
        case 0:
            return &RopeControls;
        case 1:
            return &RopeControlsYeti;
        case 2:
            return &RopeControlsBull;
        case 3:
            return &RopeControlsTiger;
        case 4:
            return &RopeControlsReal;
        default:
            return nullptr;
    }
}

// The form is read again at each call. A hide and its later show reach the same list only if
// MyPlayer has not changed in between.
void Varn_HandleManager::ShowCurrentGeneric(bool active) {
    SetAll(GenericControlOf(keys::Read(keys::MyPlayer)), active);
}

// The reward number is set before the panel is shown, so it is already in place when the panel
// becomes active.
void Varn_HandleManager::StartReward(int rewardNo) {
    screen::RewardPrefSet(rewardNo);
    screen::Show(RewardLoading, true);
}

// ---- control-set swaps -----------------------------------------------------------------------

void Varn_HandleManager::A_RopeControlShow() {
    ShowCurrentGeneric(true);
}

void Varn_HandleManager::A_RopeControlHide() {
    const int form = keys::Read(keys::MyPlayer);
    std::vector<ObjectRef>* rope = RopeControlsOf(form);
    // This check comes before anything is hidden; otherwise an unknown form could lose its
    // controls and get no rope control in return.
    if (rope == nullptr) return;
    SetAll(GenericControlOf(form), false);
    SetEntry(*rope, 0, true);
}

void Varn_HandleManager::A_SwimControlShow() {
    ShowCurrentGeneric(false);
    for (int i = 0; i < 3; ++i) SetEntry(SwimControls, i, true);
}

void Varn_HandleManager::A_SwimControlHide() {
    ShowCurrentGeneric(true);
    SetEntry(SwimControls, 1, false);
    SetEntry(SwimControls, 2, false);
}

// The home activities share one shape: entries 0 and 1 are the "start" buttons, entry 2 the
// "stop" button shown while the activity runs (sitting has only the first two).
void Varn_HandleManager::A_SleepControlShow() {
    ShowCurrentGeneric(true);
    // Passing true hides entries 0 and 1 and shows entry 2; the matching Hide method passes false
    // for the reverse. The shower and PissingControl pairs below work the same way.
    ShowActivityRunning(SleepControl, true);
}

void Varn_HandleManager::A_SleepControlHide() {
    ShowCurrentGeneric(false);
    ShowActivityRunning(SleepControl, false);
}

// ShowActivityRunning does not fit here: it would switch entries 0 and 1 together and look for an
// entry 2. Sitting needs entries 0 and 1 to be opposites.
void Varn_HandleManager::A_SitControlShow() {
    ShowCurrentGeneric(true);
    SetEntry(SitControl, 0, false);
    SetEntry(SitControl, 1, true);
}

void Varn_HandleManager::A_SitControlHide() {
    ShowCurrentGeneric(false);
    SetEntry(SitControl, 0, true);
    SetEntry(SitControl, 1, false);
}

void Varn_HandleManager::A_ShowerControlShow() {
    ShowCurrentGeneric(true);
    ShowActivityRunning(ShowerControl, true);
}

void Varn_HandleManager::A_ShowerControlHide() {
    ShowCurrentGeneric(false);
    ShowActivityRunning(ShowerControl, false);
}

void Varn_HandleManager::A_PissingControlShow() {
    ShowCurrentGeneric(true);
    ShowActivityRunning(PissingControl, true);
}

void Varn_HandleManager::A_PissingControlHide() {
    ShowCurrentGeneric(false);
    ShowActivityRunning(PissingControl, false);
}

// ---- hero accessory picker -------------------------------------------------------------------

void Varn_HandleManager::A_HeroControlHide() {
    // The sets of all three forms that have accessories are hidden, whichever form is current, and
    // A_HeroControlShow brings the same three back.
    screen::ShowAll(GenericControl, false);
    screen::ShowAll(GenericControlBull, false);
    screen::ShowAll(GenericControlYeti, false);
    // The button list belongs to the world's manager and is found by its field name. If the
    // manager or that field is missing, the reference is empty and Show has nothing to hide.
    screen::Show(screen::WorldListEntry("HeliFireBtn", keys::Read(keys::Heli)), false);
    SetEntry(HeroColorPicker, keys::Read(keys::MyPlayer), true);
}

// `no` is a position in the form's object list, and the flag, tick and object at that position
// change together. Choosing a worn accessory takes it off, while choosing another leaves that one
// alone on. Starting with nothing worn, 3 and then 5 leaves only 5, and a second 5 leaves none.
void Varn_HandleManager::ToggleAccessory(int form, int no) {
    FormLooks looks = LooksOf(form);
    // The null check covers forms for which LooksOf has no entry, and the range check protects the
    // flag array, which unlike SetEntry has no check of its own.
    if (no >= 0 && no < kAccessorySlots && looks.objects != nullptr) {
        bool& worn = *looks.flags[static_cast<std::size_t>(no)];
        if (worn) {
            worn = false;
            SetEntry(*looks.ticks, no, false);
            SetEntry(*looks.objects, no, false);
        } else {
            for (int i = 0; i < kAccessorySlots; ++i) {
                *looks.flags[static_cast<std::size_t>(i)] = i == no;
                SetEntry(*looks.ticks, i, i == no);
                SetEntry(*looks.objects, i, i == no);
            }
        }
    }
    // The button is picked by the saved form, not by `form`, because the picker on screen was
    // opened from that same key. It is hidden even when `no` was out of range.
    SetEntry(HeroNoThanksBtn, keys::Read(keys::MyPlayer), false);
}

void Varn_HandleManager::HeroAccessories(int no) {
    ToggleAccessory(0, no);
}
void Varn_HandleManager::YetiHeroAccessories(int no) {
    ToggleAccessory(1, no);
}
void Varn_HandleManager::BullHeroAccessories(int no) {
    ToggleAccessory(2, no);
}

// What the picker kept is saved as worn, one accessory per form, so that the hero's dressing
// from the saved keys (each time a body comes back) agrees with it instead of adding the old
// one beside it.
void Varn_HandleManager::SaveWornAccessories(int form) {
    // Rows are forms. Column n is the key of the accessory at position n of the object list, the
    // numbering ToggleAccessory works with, so a choice of 0 is saved under the form's round hat
    // key. Reordering a row would save one accessory under the name of another.
    static constexpr std::array<std::array<const keys::IntKey*, kAccessorySlots>, 3> kKeysByObject = {{
        {&keys::RoundHat, &keys::EvilHat, &keys::FaceMask, &keys::CoolHat, &keys::SharkHat, &keys::EvilShoe},
        {&keys::RoundHatYeti, &keys::EvilHatYeti, &keys::FaceMaskYeti, &keys::CoolHatYeti, &keys::SharkHatYeti,
         &keys::EvilShoeYeti},
        {&keys::RoundHatBull, &keys::EvilHatBull, &keys::FaceMaskBull, &keys::CoolHatBull, &keys::SharkHatBull,
         &keys::EvilShoeBull},
    }};
    // Forms without accessories must leave here, since LooksOf would give them null flags that the
    // loop below follows.
    if (form < 0 || form >= static_cast<int>(kKeysByObject.size())) return;
    FormLooks looks = LooksOf(form);
    for (int slot = 0; slot < kAccessorySlots; ++slot) {
        const bool worn = *looks.flags[static_cast<std::size_t>(slot)];
        // Zeros are written as well as the 1. If an old cool hat key stayed at 1, it would come
        // first in the restore order and win over a newly chosen shoe.
        keys::Write(*kKeysByObject[static_cast<std::size_t>(form)][static_cast<std::size_t>(slot)], worn ? 1 : 0);
    }
}

void Varn_HandleManager::A_HeroControlShow() {
    screen::ShowAll(GenericControl, true);
    screen::ShowAll(GenericControlBull, true);
    screen::ShowAll(GenericControlYeti, true);
    SetEntry(HeroColorPicker, keys::Read(keys::MyPlayer), false);
    // Of the two ways to close the picker, only this one writes the keys; HeroNoThanks does not.
    SaveWornAccessories(keys::Read(keys::MyPlayer));
    StartReward(kHeroAccessoryReward);
}

// Declining gives back the on-foot controls of the form that opened the picker (every form's
// picker closes here, not only the first form's).
void Varn_HandleManager::HeroNoThanks() {
    ShowCurrentGeneric(true);
    SetEntry(HeroColorPicker, keys::Read(keys::MyPlayer), false);
}

// ---- wolf colour picker ----------------------------------------------------------------------

void Varn_HandleManager::A_WolfControlHide() {
    screen::ShowAll(WolfControl, false);
    // Keeping the pointer is enough here, without a copy, because WolfColor swaps the renderer's
    // material and does not edit it. If the wolf has no renderer, the earlier store is kept.
    if (MeshRenderer* wolf = RendererOf(Wolf)) WolfMaterialStore = wolf->GetMaterial();
    screen::Show(WolfColorPicker, true);
}

void Varn_HandleManager::WolfColor(int color) {
    if (MeshRenderer* wolf = RendererOf(Wolf)) {
        // A number without a material is logged, and the wolf keeps the one it has.
        if (std::shared_ptr<Material> material = EntryOr(WolfMaterial, color)) {
            wolf->SetMaterial(material);
        } else {
            Log::Error("Varn_HandleManager.WolfMaterial: no entry " + std::to_string(color));
        }
    }
    screen::Show(WolfNoThanksBtn, false);
}

void Varn_HandleManager::A_WolfControlShow() {
    screen::ShowAll(WolfControl, true);
    screen::Show(WolfColorPicker, false);
    // The chosen material stays on the wolf. The store is not cleared, so WolfWifioff can still
    // undo the choice later.
    StartReward(kWolfColourReward);
}

void Varn_HandleManager::WolfNoThanks() {
    screen::ShowAll(WolfControl, true);
    screen::Show(WolfColorPicker, false);
    WolfWifioff();
}

// Puts back the material that was current when the picker opened. If none has been stored, nothing
// changes, so a call without an earlier opening does no harm.
void Varn_HandleManager::WolfWifioff() {
    if (MeshRenderer* wolf = RendererOf(Wolf); wolf != nullptr && WolfMaterialStore)
        wolf->SetMaterial(WolfMaterialStore);
}

// ---- helicopter livery picker ----------------------------------------------------------------

void Varn_HandleManager::A_HeliControlHide() {
    screen::ShowAll(HeliControl, false);
    const int heli = keys::Read(keys::Heli);
    SetEntry(HeliColorPicker, heli, true);
    // Only helicopters 0 and 1 have a mesh here. For any other number the controls have already
    // been switched above, but no texture is stored.
    const ObjectRef* mesh = heli == 0 ? &Heli1Mesh : heli == 1 ? &Heli2Mesh : nullptr;
    if (mesh == nullptr) return;
    if (MeshRenderer* body = RendererOf(*mesh)) {
        // The texture is stored, not the material, because HeliColor edits the texture inside a
        // material that stays in use. A stored pointer to that material would show the new texture
        // too.
        if (std::shared_ptr<Material> material = body->GetMaterial()) HeliTextureStore = material->mainTexture;
    }
}

void Varn_HandleManager::HeliColor(int texture) {
    const int heli = keys::Read(keys::Heli);
    // The same two helicopters as in A_HeliControlHide. The choices between two members below rely
    // on this check, since they treat whatever is not 0 as helicopter 1.
    if (heli != 0 && heli != 1) return;
    Log::Info(heli == 0 ? "Heli0" : "Heli1");
    MeshRenderer* body = RendererOf(heli == 0 ? Heli1Mesh : Heli2Mesh);
    const std::shared_ptr<Material>& material = heli == 0 ? HeliMaterial1 : HeliMaterial2;
    if (body != nullptr && material) {
        body->SetMaterial(material);
        // This edits the material member itself, so whatever else shares that material takes on
        // the texture as well.
        material->mainTexture = EntryOr(heli == 0 ? HeliTexture1 : HeliTexture2, texture);
    }
    screen::Show(heli == 0 ? HeliNoThanksBtn1 : HeliNoThanksBtn2, false);
}

void Varn_HandleManager::A_HeliControlShow() {
    screen::ShowAll(HeliControl, true);
    const int heli = keys::Read(keys::Heli);
    SetEntry(HeliColorPicker, heli, false);
    screen::Show(screen::WorldListEntry("HeliFireBtn", heli), true);
    StartReward(kHeliLiveryReward);
}

void Varn_HandleManager::HeliNoThanks() {
    screen::ShowAll(HeliControl, true);
    const int heli = keys::Read(keys::Heli);
    SetEntry(HeliColorPicker, heli, false);
    screen::Show(screen::WorldListEntry("HeliFireBtn", heli), true);
    HeliColorWifiOff();
}

// Writes the stored texture into the material the body has now. After HeliColor that is
// HeliMaterial1 or HeliMaterial2, so the material stays swapped and only its texture goes back.
// Heli must still hold the number it had when the picker opened, because there is one store for
// both.
void Varn_HandleManager::HeliColorWifiOff() {
    const int heli = keys::Read(keys::Heli);
    if (heli != 0 && heli != 1) return;
    if (MeshRenderer* body = RendererOf(heli == 0 ? Heli1Mesh : Heli2Mesh)) {
        if (std::shared_ptr<Material> material = body->GetMaterial()) material->mainTexture = HeliTextureStore;
    }
}

// ---- car and bike paint picker ---------------------------------------------------------------

void Varn_HandleManager::SetCarFrozen(bool frozen) {
    // Physics forces and gravity do not move a kinematic body, so the car stays put while it is
    // painted. Each opening of the picker needs a matching call with false, or the car stays
    // frozen.
    SetKinematic(screen::WorldListEntry("CarModel", keys::Read(keys::Car)), frozen);
}

void Varn_HandleManager::SetBikeFrozen(bool frozen) {
    SetKinematic(screen::WorldListEntry("BikeModelOrg", keys::Read(keys::Bike)), frozen);
}

void Varn_HandleManager::ColorPickerOn() {
    const int car = keys::Read(keys::Car);
    // CarMesh and CarMaterial run in parallel: the saved car number selects the body in one and
    // its paint material in the other.
    if (MeshRenderer* body = RendererOf(EntryOr(CarMesh, car))) {
        // This has to come before SetMaterial below. The other way round, the store would hold the
        // paint material's colour and not the one the car had.
        CarMaterialStore = body->GetMaterial();
        // The store keeps the colour before painting: the shared material itself is repainted.
        if (CarMaterialStore) CarMaterialStore = std::make_shared<Material>(*CarMaterialStore);
        if (std::shared_ptr<Material> paint = EntryOr(CarMaterial, car)) body->SetMaterial(paint);
    }
    SetCarFrozen(true);
    screen::Show(CarColorPicker, true);
    screen::ShowWorldObject("CarControl", false);
    screen::ShowAll(CarControl, false);
    // CarColor, ColorPickerOff and CarNoThanks read this mark to know which vehicle they act on.
    keys::Write(keys::CarPaint, kPaintingCar);
}

void Varn_HandleManager::BikeColorPickerOn() {
    const int bike = keys::Read(keys::Bike);
    if (MeshRenderer* body = RendererOf(EntryOr(BikeMesh, bike))) {
        // The copy serves the same purpose as for the car. Unlike there, the paint material is not
        // put on yet; that happens at the first CarColor call, or in BikeWifioff.
        BikeMaterialStore = body->GetMaterial();
        if (BikeMaterialStore) BikeMaterialStore = std::make_shared<Material>(*BikeMaterialStore);
    }
    SetBikeFrozen(true);
    // Bikes use the same picker object as cars, and only the mark written below tells them apart.
    screen::Show(CarColorPicker, true);
    screen::ShowWorldObject("BikeControl", false);
    keys::Write(keys::CarPaint, kPaintingBike);
}

void Varn_HandleManager::CarColor(Color color) {
    const int painting = keys::Read(keys::CarPaint);
    const bool car = painting == kPaintingCar;
    // With any other mark there is no vehicle to paint. Past this point, not being a car means
    // being a bike.
    if (!car && painting != kPaintingBike) return;
    const int index = car ? keys::Read(keys::Car) : keys::Read(keys::Bike);
    MeshRenderer* body = RendererOf(EntryOr(car ? CarMesh : BikeMesh, index));
    std::shared_ptr<Material> paint = EntryOr(car ? CarMaterial : BikeMaterial, index);
    if (body == nullptr || !paint) return;
    body->SetMaterial(paint);
    // `paint` is the list's own material, so each pick overwrites the one before, and the colour
    // from before painting survives only in the store's copy.
    paint->color = color;
}

void Varn_HandleManager::ColorPickerOff() {
    const int painting = keys::Read(keys::CarPaint);
    if (painting == kPaintingCar) {
        SetCarFrozen(false);
        screen::Show(CarColorPicker, false);
        screen::ShowWorldObject("CarControl", true);
        screen::ShowAll(CarControl, true);
    } else if (painting == kPaintingBike) {
        SetBikeFrozen(false);
        screen::Show(CarColorPicker, false);
        screen::ShowWorldObject("BikeControl", true);
    }
    // The new colour is kept. The stores are kept too, so CarWifioff or BikeWifioff can still take
    // it back afterwards.
    StartReward(kPaintReward);
}

void Varn_HandleManager::CarNoThanks() {
    const int painting = keys::Read(keys::CarPaint);
    if (painting == kPaintingCar) {
        SetCarFrozen(false);
        screen::Show(CarColorPicker, false);
        screen::ShowWorldObject("CarControl", true);
        screen::ShowAll(CarControl, true);
        CarWifioff();
    } else if (painting == kPaintingBike) {
        SetBikeFrozen(false);
        screen::Show(CarColorPicker, false);
        // BikeWifioff also shows the bike's controls again, which is why this branch has no
        // ShowWorldObject call like the one for the car.
        BikeWifioff();
    }
}

// Puts the colour back, not the material: the car keeps its paint material, which takes the stored
// colour. A red car painted blue ends with that material red again. Car must still hold the number
// it had at opening, because the store keeps one colour only.
void Varn_HandleManager::CarWifioff() {
    const int car = keys::Read(keys::Car);
    MeshRenderer* body = RendererOf(EntryOr(CarMesh, car));
    std::shared_ptr<Material> paint = EntryOr(CarMaterial, car);
    if (body == nullptr || !paint) return;
    body->SetMaterial(paint);
    if (CarMaterialStore) paint->color = CarMaterialStore->color;
}

void Varn_HandleManager::BikeWifioff() {
    const int bike = keys::Read(keys::Bike);
    MeshRenderer* body = RendererOf(EntryOr(BikeMesh, bike));
    std::shared_ptr<Material> paint = EntryOr(BikeMaterial, bike);
    if (body != nullptr && paint) {
        body->SetMaterial(paint);
        if (BikeMaterialStore) paint->color = BikeMaterialStore->color;
    }
    // Stands outside the check above, so the controls return even when the bike has no renderer or
    // paint material.
    screen::ShowWorldObject("BikeControl", true);
}

VARN_REGISTER(Varn_HandleManager, Component) {
// The registered name is the member's own spelling, so renaming a member, even BulFaceMask, also
// changes the name by which it is found.
#define VARN_FIELD(name) type.Field(#name, &Varn_HandleManager::name)
    VARN_FIELD(EnterButtons);
    VARN_FIELD(EnterButtonsYeti);
    VARN_FIELD(EnterButtonsBull);
    VARN_FIELD(EnterButtonsTiger);
    VARN_FIELD(EnterButtonsReal);
    VARN_FIELD(GenericControl);
    VARN_FIELD(GenericControlYeti);
    VARN_FIELD(GenericControlBull);
    VARN_FIELD(GenericControlTiger);
    VARN_FIELD(GenericControlReal);
    VARN_FIELD(RopeControls);
    VARN_FIELD(RopeControlsYeti);
    VARN_FIELD(RopeControlsBull);
    VARN_FIELD(RopeControlsTiger);
    VARN_FIELD(RopeControlsReal);
    VARN_FIELD(SwimControls);
    VARN_FIELD(SleepControl);
    VARN_FIELD(SitControl);
    VARN_FIELD(ShowerControl);
    VARN_FIELD(PissingControl);
    VARN_FIELD(CarControl);
    VARN_FIELD(WolfControl);
    VARN_FIELD(HeliControl);
    VARN_FIELD(BikeControl);
    VARN_FIELD(MissionCarControl);
    VARN_FIELD(WeaponsControl);
    VARN_FIELD(Wolf);
    VARN_FIELD(Heroaccessories);
    VARN_FIELD(YetiHeroaccessories);
    VARN_FIELD(BullHeroaccessories);
    VARN_FIELD(acctick);
    VARN_FIELD(Yetiacctick);
    VARN_FIELD(Bullacctick);
    VARN_FIELD(Heli1Mesh);
    VARN_FIELD(Heli2Mesh);
    VARN_FIELD(CarMesh);
    VARN_FIELD(BikeMesh);
    VARN_FIELD(CarColorPicker);
    VARN_FIELD(WolfColorPicker);
    VARN_FIELD(HeroColorPicker);
    VARN_FIELD(HeliColorPicker);
    VARN_FIELD(HeroNoThanksBtn);
    VARN_FIELD(WolfNoThanksBtn);
    VARN_FIELD(HeliNoThanksBtn1);
    VARN_FIELD(HeliNoThanksBtn2);
    VARN_FIELD(RewardLoading);
    VARN_FIELD(EvilHat);
    VARN_FIELD(RoundHat);
    VARN_FIELD(FaceMask);
    VARN_FIELD(CoolHat);
    VARN_FIELD(Sharkhat);
    VARN_FIELD(EvilShoe);
    VARN_FIELD(YetiEvilHat);
    VARN_FIELD(YetiRoundHat);
    VARN_FIELD(YetiFaceMask);
    VARN_FIELD(YetiCoolHat);
    VARN_FIELD(YetiSharkhat);
    VARN_FIELD(YetiEvilShoe);
    VARN_FIELD(BullEvilHat);
    VARN_FIELD(BullRoundHat);
    VARN_FIELD(BulFaceMask);
    VARN_FIELD(BullCoolHat);
    VARN_FIELD(BullSharkhat);
    VARN_FIELD(BullEvilShoe);
#undef VARN_FIELD
// Operations take their names from the methods in the same way, so anything that calls one by name
// depends on these spellings.
#define VARN_OP(name) type.Operation(#name, &Varn_HandleManager::name)
    VARN_OP(A_RopeControlShow);
    VARN_OP(A_RopeControlHide);
    VARN_OP(A_SwimControlShow);
    VARN_OP(A_SwimControlHide);
    VARN_OP(A_SleepControlShow);
    VARN_OP(A_SleepControlHide);
    VARN_OP(A_SitControlShow);
    VARN_OP(A_SitControlHide);
    VARN_OP(A_ShowerControlShow);
    VARN_OP(A_ShowerControlHide);
    VARN_OP(A_PissingControlShow);
    VARN_OP(A_PissingControlHide);
    VARN_OP(A_HeroControlHide);
    VARN_OP(HeroAccessories);
    VARN_OP(YetiHeroAccessories);
    VARN_OP(BullHeroAccessories);
    VARN_OP(A_HeroControlShow);
    VARN_OP(HeroNoThanks);
    VARN_OP(A_WolfControlHide);
    VARN_OP(WolfColor);
    VARN_OP(A_WolfControlShow);
    VARN_OP(WolfNoThanks);
    VARN_OP(WolfWifioff);
    VARN_OP(A_HeliControlHide);
    VARN_OP(HeliColor);
    VARN_OP(A_HeliControlShow);
    VARN_OP(HeliNoThanks);
    VARN_OP(HeliColorWifiOff);
    VARN_OP(ColorPickerOn);
    VARN_OP(BikeColorPickerOn);
    VARN_OP(ColorPickerOff);
    VARN_OP(CarNoThanks);
    VARN_OP(CarWifioff);
    VARN_OP(BikeWifioff);
#undef VARN_OP
    type.Instance(&Varn_HandleManager::ins);
}

}  // namespace varn

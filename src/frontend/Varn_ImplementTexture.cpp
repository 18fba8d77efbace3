/*
 * Each time the component is enabled, it reads the saved flags of the current form and switches
 * the matching entries of the model's list. Nothing is written back, so a key changed later shows
 * at the next enable.
 */
#include "frontend/Varn_ImplementTexture.h"

#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {
namespace {
// Positions in this model's own list, not the hub's slot order: there the evil hat comes first,
// here it is entry 2.
constexpr int kRoundHat = 0;
constexpr int kFaceMask = 1;
constexpr int kEvilHat = 2;
constexpr int kCoolHat = 3;

// A list shorter than four entries is accepted: an index beyond its end is skipped.
void ShowEntry(const std::vector<ObjectRef>& list, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(list.size())) screen::Show(list[static_cast<std::size_t>(index)], active);
}
}  // namespace

void Varn_ImplementTexture::OnEnable() {
    const int form = keys::Read(keys::MyPlayer);
    if (form < 0 || form >= keys::kAccessoryFormCount) return;
    using keys::Accessory;
    // Set both ways, so any value but 1 hides it.
    ShowEntry(Heroaccessories, kCoolHat, keys::Read(keys::AccessoryKey(form, Accessory::CoolHat)) == 1);
    // The others are only ever put on here; what takes them off is the hub's picker.
    if (keys::Read(keys::AccessoryKey(form, Accessory::EvilHat)) == 1) ShowEntry(Heroaccessories, kEvilHat, true);
    if (keys::Read(keys::AccessoryKey(form, Accessory::RoundHat)) == 1) ShowEntry(Heroaccessories, kRoundHat, true);
    if (keys::Read(keys::AccessoryKey(form, Accessory::FaceMask)) == 1) ShowEntry(Heroaccessories, kFaceMask, true);
}

VARN_REGISTER(Varn_ImplementTexture, Component) {
    type.Field("Heroaccessories", &Varn_ImplementTexture::Heroaccessories);
}

}  // namespace varn

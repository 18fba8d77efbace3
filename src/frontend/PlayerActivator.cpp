/*
 * Switches on the cool hat for three forms at once: the hub's flags, the saved keys, and the hat
 * and tick objects in the hub's lists. It works through the hub's static instance, so the hub must
 * exist by the time OnStart runs.
 */
#include "frontend/PlayerActivator.h"

#include "frontend/ScreenKit.h"
#include "frontend/Varn_HandleManager.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"

namespace varn {
namespace {
// Index of the cool hat in both the accessory and the tick lists, as in the hub's own slot order.
constexpr int kCoolHatSlot = 3;

// An index outside the list is skipped silently, so a scene may carry shorter lists.
void ShowEntry(const std::vector<ObjectRef>& list, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(list.size())) screen::Show(list[static_cast<std::size_t>(index)], active);
}
}  // namespace

void PlayerActivator::OnStart() {
    Varn_HandleManager* hub = Varn_HandleManager::ins.Get();
    // Without a hub nothing is saved either.
    if (hub == nullptr) return;
    hub->CoolHat = hub->BullCoolHat = hub->YetiCoolHat = true;
    hub->YetiEvilHat = hub->YetiRoundHat = hub->YetiFaceMask = hub->YetiEvilShoe = hub->YetiSharkhat = false;
    // The hub restores the first key that reads 1 and tries the cool hat first, so this key wins
    // over other saved accessories.
    keys::Write(keys::CoolHat, 1);
    ShowEntry(hub->acctick, kCoolHatSlot, true);
    ShowEntry(hub->Heroaccessories, kCoolHatSlot, true);
    keys::Write(keys::CoolHatYeti, 1);
    ShowEntry(hub->Yetiacctick, kCoolHatSlot, true);
    ShowEntry(hub->YetiHeroaccessories, kCoolHatSlot, true);
    keys::Write(keys::CoolHatBull, 1);
    ShowEntry(hub->Bullacctick, kCoolHatSlot, true);
    ShowEntry(hub->BullHeroaccessories, kCoolHatSlot, true);
}

VARN_REGISTER(PlayerActivator, Component) {}

}  // namespace varn

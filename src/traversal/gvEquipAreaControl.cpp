/*
 * Subscribes to an equipment area's pick-ups and to the inventory's open and close event, then
 * clears duplicates as items are picked up. Both subscriptions use this component as their owner
 * key, which is how OnDestroy removes them.
 */
#include "traversal/gvEquipAreaControl.h"

#include "packages/character/EquipArea.h"
#include "packages/character/Inventory.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

void gvEquipAreaControl::OnStart() {
    const Ref<gvEquipAreaControl> self(this);
    if (EquipArea* equipArea = area.Get()) {
        // Removing first keeps a single subscription if this runs again.
        equipArea->onPickUpItem.RemoveListeners(this);
        equipArea->onPickUpItem.AddListener(
            [self](EquipArea& picked, EquipSlot& slot) {
                if (gvEquipAreaControl* control = self.Get()) control->OnPickUpItemCallBack(picked, slot);
            },
            this);
    }
    // The inventory found is remembered, so OnDestroy unsubscribes from the same one without
    // searching the parents again.
    if (Inventory* found = Object().GetComponentInParent<Inventory>(true)) {
        inventory_ = found;
        found->onOpenCloseInventory.RemoveListeners(this);
        found->onOpenCloseInventory.AddListener(
            [self](bool open) {
                if (gvEquipAreaControl* control = self.Get()) control->OnOpen(open);
            },
            this);
    }
}

void gvEquipAreaControl::OnDestroy() {
    if (EquipArea* equipArea = area.Get()) equipArea->onPickUpItem.RemoveListeners(this);
    if (Inventory* found = inventory_.Get()) found->onOpenCloseInventory.RemoveListeners(this);
}

void gvEquipAreaControl::OnOpen(bool) {}

void gvEquipAreaControl::OnPickUpItemCallBack(EquipArea& pickedArea, EquipSlot& slot) {
    if (!slot.HasItem()) return;
    const int id = slot.item.id;
    for (EquipSlot& other : pickedArea.equipSlots) {
        // Slots are compared by address, so the picked slot keeps its item: after picking id 7,
        // another slot with 7 is emptied and one with 9 stays.
        if (&other != &slot && other.HasItem() && other.item.id == id) other.RemoveItem();
    }
}

VARN_REGISTER(gvEquipAreaControl, Component) {
    type.Field("area", &gvEquipAreaControl::area);
}

}  // namespace varn

/*
 * Manages a row of equipment slots that are addressed by index. PickUpItem and RemoveItem change a
 * slot's content and tell listeners through events, after CheckSlot has logged and refused a bad
 * index. The lookups report a bad index silently, with a null pointer.
 */
#include "packages/character/EquipArea.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

VARN_REGISTER(EquipArea, Component) {
    type.Field("areaName", &EquipArea::areaName);
    type.Field("currentSlot", &EquipArea::currentSlot);
    type.Property("slotCount", &EquipArea::SlotCount, &EquipArea::SetSlotCount);
    type.Operation("RemoveItem", &EquipArea::RemoveItemAt);
}

void EquipArea::SetSlotCount(int count) {
    // A negative count is taken as 0. Shrinking drops the last slots and their items without
    // raising onUnequipItem, and currentSlot is left alone, so it may then lie out of range. Do
    // not keep a pointer from Slot across this call.
    equipSlots.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

bool EquipArea::CheckSlot(int slotIndex, const char* what) const {
    if (slotIndex >= 0 && slotIndex < SlotCount()) return true;
    // With 4 slots, index 4 is reported as outside 0..3.
    Log::Error(std::string("EquipArea '") + areaName + "' on '" + Object().Name() + "': " + what + " slot " +
               std::to_string(slotIndex) + " is outside 0.." + std::to_string(SlotCount() - 1));
    return false;
}

EquipSlot* EquipArea::Slot(int index) {
    if (index < 0 || index >= SlotCount()) return nullptr;
    return &equipSlots[static_cast<std::size_t>(index)];
}

const EquipSlot* EquipArea::CurrentEquippedSlot() const {
    if (currentSlot < 0 || currentSlot >= SlotCount()) return nullptr;
    const EquipSlot& slot = equipSlots[static_cast<std::size_t>(currentSlot)];
    return slot.HasItem() ? &slot : nullptr;
}

int EquipArea::FindItemSlot(int itemId) const {
    for (int i = 0; i < SlotCount(); ++i) {
        // With duplicates the lowest slot index wins.
        if (equipSlots[static_cast<std::size_t>(i)].item.id == itemId) return i;
    }
    return -1;
}

bool EquipArea::PickUpItem(int slotIndex, const InventoryItem& item) {
    if (!CheckSlot(slotIndex, "pick-up into")) return false;
    EquipSlot& slot = equipSlots[static_cast<std::size_t>(slotIndex)];
    if (!slot.isValid) {
        Log::Warning("EquipArea '" + areaName + "': slot " + std::to_string(slotIndex) + " is switched off");
        return false;
    }
    slot.item = item;
    onPickUpItem.Invoke(*this, slot);
    return true;
}

void EquipArea::RemoveItem(int slotIndex) {
    if (!CheckSlot(slotIndex, "removal from")) return;
    EquipSlot& slot = equipSlots[static_cast<std::size_t>(slotIndex)];
    if (!slot.HasItem()) return;
    // Raised before the slot is emptied, so listeners can still read the item that is leaving.
    onUnequipItem.Invoke(*this, slot);
    slot.RemoveItem();
}

}  // namespace varn

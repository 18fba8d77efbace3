#pragma once

#include <string>
#include <vector>

#include "packages/character/CharacterEvent.h"
#include "packages/character/EquipSlot.h"
#include "platform/engine/Component.h"

namespace varn {

// One equipment area of an inventory (the right hand, the back, the belt): its slots and
// the one in use. Sits on a child of the Inventory's object. Picking up an item into a
// slot raises onPickUpItem with the area and the slot, so that rules about the area (an
// item in one slot at most, say) can act on it.
class EquipArea : public Component {
    VARN_COMPONENT(EquipArea)

    std::string areaName = "Equip Area";
    std::vector<EquipSlot> equipSlots;
    int currentSlot = 0;

    CharacterEvent<EquipArea&, EquipSlot&> onPickUpItem;
    CharacterEvent<EquipArea&, EquipSlot&> onUnequipItem;

    // ---- virtual hooks ----
    // Puts the item in the slot (any item there is replaced) and raises onPickUpItem.
    // An index outside the slots, or a switched-off slot, is reported and ignored.
    virtual bool PickUpItem(int slotIndex, const InventoryItem& item);
    virtual void RemoveItem(int slotIndex);

    int SlotCount() const { return static_cast<int>(equipSlots.size()); }
    EquipSlot* Slot(int index);
    const EquipSlot* CurrentEquippedSlot() const;
    // The slot holding an item with this id, or -1.
    int FindItemSlot(int itemId) const;
    void SetSlotCount(int count);
    // Operation form for the registry.
    void RemoveItemAt(int slotIndex) { RemoveItem(slotIndex); }

private:
    bool CheckSlot(int slotIndex, const char* what) const;
};

}  // namespace varn

#pragma once

#include <vector>

#include "packages/character/CharacterEvent.h"
#include "packages/character/InventoryItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class EquipArea;

// The character's items and its equipment areas (the EquipArea components among its
// object's children). Opening and closing the inventory screen raises
// onOpenCloseInventory with the new state.
class Inventory : public Component {
    VARN_COMPONENT(Inventory)

    std::vector<InventoryItem> items;
    std::vector<Ref<EquipArea>> equipAreas;
    bool isOpen = false;

    CharacterEvent<bool> onOpenCloseInventory;

    void OnStart() override;

    // ---- virtual hooks ----
    virtual void OpenInventory();
    virtual void CloseInventory();
    // Adds the amount to an item of the same id, or adds the item.
    virtual void AddItem(const InventoryItem& item);
    // Takes amount of the item away; the entry goes when none is left. False when the
    // inventory holds less.
    virtual bool RemoveItem(int itemId, int amount);

    const InventoryItem* FindItem(int itemId) const;
    int ItemCount(int itemId) const;
    void ToggleInventory() { isOpen ? CloseInventory() : OpenInventory(); }
    // Finds the equipment areas among the children again.
    void RefreshEquipAreas();
};

}  // namespace varn

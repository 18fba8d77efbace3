#pragma once

#include "packages/character/InventoryItem.h"

namespace varn {

// One slot of an equipment area: empty, or holding an item.
struct EquipSlot {
    InventoryItem item;
    // A slot can be switched off by the scene (it then takes no item).
    bool isValid = true;

    bool HasItem() const { return item.IsValid(); }
    void RemoveItem() { item = InventoryItem{}; }
};

}  // namespace varn

/*
 * Stores items as stacks keyed by id and tracks the equipment areas and the open state of the
 * inventory. AddItem merges into an existing stack, and RemoveItem and FindItem act on the first
 * entry with the id, so they rely on each id appearing once in items.
 */
#include "packages/character/Inventory.h"

#include "packages/character/EquipArea.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

VARN_REGISTER(Inventory, Component) {
    type.Field("equipAreas", &Inventory::equipAreas);
    type.Field("isOpen", &Inventory::isOpen);
    type.Operation("OpenInventory", &Inventory::OpenInventory);
    type.Operation("CloseInventory", &Inventory::CloseInventory);
    type.Operation("ToggleInventory", &Inventory::ToggleInventory);
}

void Inventory::OnStart() {
    // Areas already assigned by the scene are kept; the search only fills an empty list.
    if (equipAreas.empty()) RefreshEquipAreas();
}

void Inventory::RefreshEquipAreas() {
    std::vector<EquipArea*> found;
    Object().GetComponentsInChildren(found, true);
    equipAreas.clear();
    for (EquipArea* area : found) equipAreas.emplace_back(area);
}

void Inventory::OpenInventory() {
    if (isOpen) return;
    // Changed before the event, so a listener that calls ToggleInventory sees the new state.
    isOpen = true;
    onOpenCloseInventory.Invoke(true);
}

void Inventory::CloseInventory() {
    if (!isOpen) return;
    isOpen = false;
    onOpenCloseInventory.Invoke(false);
}

void Inventory::AddItem(const InventoryItem& item) {
    if (!item.IsValid() || item.amount <= 0) return;
    for (InventoryItem& held : items) {
        if (held.id == item.id) {
            // Only the amount grows: 3 held plus 2 added gives 5, while the held name and type
            // stay.
            held.amount += item.amount;
            return;
        }
    }
    items.push_back(item);
}

bool Inventory::RemoveItem(int itemId, int amount) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->id != itemId) continue;
        // All or nothing: asking for 5 of 3 takes none, while asking for 3 removes the entry.
        if (it->amount < amount) return false;
        it->amount -= amount;
        if (it->amount <= 0) items.erase(it);
        return true;
    }
    return false;
}

// The pointer leads into items, so it must not be kept across an AddItem or RemoveItem call.
const InventoryItem* Inventory::FindItem(int itemId) const {
    for (const InventoryItem& held : items) {
        if (held.id == itemId) return &held;
    }
    return nullptr;
}

int Inventory::ItemCount(int itemId) const {
    const InventoryItem* held = FindItem(itemId);
    return held != nullptr ? held->amount : 0;
}

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class EquipArea;
class Inventory;
struct EquipSlot;

// Keeps an item in one slot of an equipment area at most: picking an item into a slot
// empties every other slot of the area holding an item with the same id.
class gvEquipAreaControl : public Component {
    VARN_COMPONENT(gvEquipAreaControl)

    Ref<EquipArea> area;

    void OnStart() override;
    void OnDestroy() override;

    // The inventory opened or closed (nothing to do here; kept for layers above).
    void OnOpen(bool open);
    void OnPickUpItemCallBack(EquipArea& pickedArea, EquipSlot& slot);

private:
    Ref<Inventory> inventory_;
};

}  // namespace varn

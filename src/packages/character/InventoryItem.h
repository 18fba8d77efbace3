#pragma once

#include <string>

namespace varn {

// One item of an inventory, copied by value. Two entries with the same id are the same
// kind of item.
struct InventoryItem {
    int id = -1;
    std::string name;
    std::string type;
    int amount = 1;

    bool IsValid() const { return id >= 0; }
};

}  // namespace varn

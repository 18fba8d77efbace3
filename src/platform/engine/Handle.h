#pragma once

#include <cstdint>

namespace varn {

// Process-wide table behind every handle. A slot holds a live object's address and
// the serial it was given; serials are never reused (not even across engine
// instances), so a handle to something destroyed can never see a newcomer.
class HandleTable {
public:
    struct Id {
        std::uint32_t index = 0;
        std::uint32_t serial = 0;
    };

    static Id Acquire(void* target);
    static void Release(Id id);
    static void* Resolve(std::uint32_t index, std::uint32_t serial) {
        if (index == 0 || index >= capacity_) return nullptr;
        const Slot& slot = slots_[index];
        return slot.serial == serial ? slot.target : nullptr;
    }

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t serial = 0;
        std::uint32_t nextFree = 0;
    };
    static void Grow();
    static Slot* slots_;
    static std::uint32_t capacity_;
    static std::uint32_t firstFree_;
    static std::uint32_t nextSerial_;
};

}  // namespace varn

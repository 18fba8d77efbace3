/*
 * Hands out index-and-serial ids for object addresses from one growing slot array. Free slots form
 * a linked list threaded through nextFree, with index 0 as its end, so acquiring and releasing
 * take constant time except when the array grows.
 */
#include "platform/engine/Handle.h"

#include <cstdlib>
#include <cstring>

namespace varn {

HandleTable::Slot* HandleTable::slots_ = nullptr;
std::uint32_t HandleTable::capacity_ = 0;
std::uint32_t HandleTable::firstFree_ = 0;
std::uint32_t HandleTable::nextSerial_ = 1;

void HandleTable::Grow() {
    std::uint32_t newCapacity = capacity_ == 0 ? 1024 : capacity_ * 2;
    // realloc keeps resolution a plain array read; slots are trivially copyable.
    auto* grown = static_cast<Slot*>(std::realloc(static_cast<void*>(slots_), sizeof(Slot) * newCapacity));
    if (grown == nullptr) std::abort();
    std::memset(static_cast<void*>(grown + capacity_), 0, sizeof(Slot) * (newCapacity - capacity_));
    // Index 0 stays reserved so that the zero handle is null.
    std::uint32_t start = capacity_ == 0 ? 1 : capacity_;
    // Pushing from the top down leaves the lowest index at the head, so the first growth hands out
    // 1, 2, 3 and so on.
    for (std::uint32_t i = newCapacity; i-- > start;) {
        grown[i].nextFree = firstFree_;
        firstFree_ = i;
    }
    slots_ = grown;
    capacity_ = newCapacity;
}

HandleTable::Id HandleTable::Acquire(void* target) {
    if (firstFree_ == 0) Grow();
    std::uint32_t index = firstFree_;
    Slot& slot = slots_[index];
    firstFree_ = slot.nextFree;
    slot.target = target;
    slot.serial = nextSerial_++;
    // Zero marks a free slot, so a wrapping counter skips it.
    if (nextSerial_ == 0) nextSerial_ = 1;
    return {index, slot.serial};
}

void HandleTable::Release(Id id) {
    if (id.index == 0 || id.index >= capacity_) return;
    Slot& slot = slots_[id.index];
    // A second release of the same id stops here, since the first one cleared the serial.
    if (slot.serial != id.serial) return;
    slot.target = nullptr;
    slot.serial = 0;
    slot.nextFree = firstFree_;
    firstFree_ = id.index;
}

}  // namespace varn

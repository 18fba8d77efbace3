/*
 * Keeps delayed calls in a heap with the earliest due time on top. Cancelling only flags entries,
 * because removing them from the middle would break the heap order, so the pending queries skip
 * flagged calls and RunDue discards them on reaching the top. Targets are stored as handle ids,
 * not pointers, so a call whose component is gone resolves to null and is dropped.
 */
#include "platform/engine/DelayedCallQueue.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

bool DelayedCallQueue::SameTarget(const Call& call, const Component& target) {
    HandleTable::Id id = target.HandleId();
    return call.target.index == id.index && call.target.serial == id.serial;
}

void DelayedCallQueue::Schedule(const Component& target, const OperationInfo& operation, double due, float repeatRate) {
    heap_.push_back({due, nextOrder_++, target.HandleId(), &operation, repeatRate, false});
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void DelayedCallQueue::Cancel(const Component& target) {
    for (Call& call : heap_) {
        if (SameTarget(call, target)) call.cancelled = true;
    }
}

void DelayedCallQueue::Cancel(const Component& target, std::string_view operation) {
    for (Call& call : heap_) {
        if (SameTarget(call, target) && call.operation->name == operation) call.cancelled = true;
    }
}

bool DelayedCallQueue::IsPending(const Component& target) const {
    return std::any_of(heap_.begin(), heap_.end(),
                       [&](const Call& call) { return !call.cancelled && SameTarget(call, target); });
}

bool DelayedCallQueue::IsPending(const Component& target, std::string_view operation) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Call& call) {
        return !call.cancelled && SameTarget(call, target) && call.operation->name == operation;
    });
}

std::size_t DelayedCallQueue::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(heap_.begin(), heap_.end(), [](const Call& call) { return !call.cancelled; }));
}

void DelayedCallQueue::RunDue(double now) {
    const std::uint64_t limit = nextOrder_;
    while (!heap_.empty()) {
        const Call& top = heap_.front();
        if (top.due > now + kTimeTolerance || top.order >= limit) break;
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        // Copied out because the operation may schedule more calls, which can reallocate the heap.
        Call call = heap_.back();
        heap_.pop_back();
        if (call.cancelled) continue;
        auto* target = static_cast<Component*>(HandleTable::Resolve(call.target.index, call.target.serial));
        if (target == nullptr) continue;
        // The repeat is queued before the call runs, so the operation can cancel its own
        // repetition. It counts from the due time, not from now: due 1.0 at rate 0.5 gives 1.5
        // even if run at 1.1.
        if (call.repeatRate > 0.0f) {
            heap_.push_back(
                {call.due + call.repeatRate, nextOrder_++, call.target, call.operation, call.repeatRate, false});
            std::push_heap(heap_.begin(), heap_.end(), Later);
        }
        call.operation->call(*target, Value{});
    }
}

}  // namespace varn

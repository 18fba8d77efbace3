#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"

namespace varn {

class Component;
struct OperationInfo;

// Pending delayed calls of all components, ordered by due game time, then by the order
// they were scheduled. Storage is reused, so steady-state scheduling does not allocate.
class DelayedCallQueue {
public:
    DelayedCallQueue() { heap_.reserve(1024); }

    void Schedule(const Component& target, const OperationInfo& operation, double due, float repeatRate);
    void Cancel(const Component& target);
    void Cancel(const Component& target, std::string_view operation);
    bool IsPending(const Component& target) const;
    bool IsPending(const Component& target, std::string_view operation) const;
    // Runs the calls due at `now` that were scheduled before this run began; calls
    // scheduled while running (repeats included) wait at least until the next run.
    void RunDue(double now);
    std::size_t PendingCount() const;

private:
    struct Call {
        double due;
        std::uint64_t order;
        HandleTable::Id target;
        const OperationInfo* operation;
        float repeatRate;
        bool cancelled;
    };
    static bool Later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
    static bool SameTarget(const Call& call, const Component& target);

    std::vector<Call> heap_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace varn

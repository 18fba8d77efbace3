#pragma once

#include <cstdint>
#include <vector>

namespace varn {

struct ColliderRecord;

// Which pairs of colliders touch, step by step. The world reports every touching pair of a
// step; Finish compares with the step before and lists what began, went on and ended. Pairs
// are kept sorted by the colliders' ids, so the order of the events is the same on every run.
class ContactTracker {
public:
    enum class Change { Enter, Stay, Exit };

    struct Pair {
        std::uint64_t key = 0;
        ColliderRecord* a = nullptr;  // the lower id
        ColliderRecord* b = nullptr;
        bool trigger = false;
        // The enter callbacks went out, so an exit is owed when the pair ends.
        bool announced = false;
        int data = -1;  // the world's contact data of this step, oriented a to b
    };
    struct Transition {
        Change change;
        Pair pair;
    };

    ContactTracker();

    void BeginStep() { touching_.clear(); }
    // data must already be oriented from the lower id to the higher.
    void AddTouching(ColliderRecord& first, ColliderRecord& second, bool trigger, int data);
    // What began, went on and ended since the step before (valid until the next Finish).
    const std::vector<Transition>& Finish();

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
    }
    Pair* Find(std::uint64_t key);
    // Takes every pair of the collider out and returns the announced ones (valid until the next call).
    const std::vector<Pair>& RemoveCollider(const ColliderRecord& record);
    std::size_t Count() const { return current_.size(); }

private:
    std::vector<Pair> current_;
    std::vector<Pair> touching_;
    std::vector<Pair> merged_;
    std::vector<Transition> transitions_;
    std::vector<Pair> ended_;
};

}  // namespace varn

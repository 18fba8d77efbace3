/*
 * Turns the pairs found touching into enter, stay and exit transitions. AddTouching collects pairs
 * in touching_; Finish compares them with current_, the set from the previous call, and leaves the
 * new set there sorted by key, which Find relies on. RemoveCollider drops a collider's pairs and
 * returns those that still need an exit. Finish and RemoveCollider return references to member
 * lists that their next call overwrites.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/ColliderRecord.h"

namespace varn {

ContactTracker::ContactTracker() {
    current_.reserve(1024);
    touching_.reserve(1024);
    merged_.reserve(1024);
    transitions_.reserve(1024);
    ended_.reserve(64);
}

void ContactTracker::AddTouching(ColliderRecord& first, ColliderRecord& second, bool trigger, int data) {
    Pair pair;
    pair.key = Key(first.id, second.id);
    // The lower id becomes a, matching the key, so the order in which a pair is reported does not
    // matter.
    pair.a = first.id < second.id ? &first : &second;
    pair.b = first.id < second.id ? &second : &first;
    pair.trigger = trigger;
    pair.data = data;
    touching_.push_back(pair);
}

const std::vector<ContactTracker::Transition>& ContactTracker::Finish() {
    std::vector<Transition>& out = transitions_;
    out.clear();
    // Of two manifolds for one pair, the first one's data wins.
    std::sort(touching_.begin(), touching_.end(),
              [](const Pair& x, const Pair& y) { return x.key != y.key ? x.key < y.key : x.data < y.data; });
    touching_.erase(
        std::unique(touching_.begin(), touching_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        touching_.end());
    merged_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks two sorted lists at once: current keys 1 and 3 against touching keys 3 and 5 give an
    // exit for 1, a stay for 3 and an enter for 5.
    while (i < current_.size() || j < touching_.size()) {
        if (j == touching_.size() || (i < current_.size() && current_[i].key < touching_[j].key)) {
            // A pair that was not announced ends silently, so no exit goes out without its enter.
            if (current_[i].announced) out.push_back({Change::Exit, current_[i]});
            ++i;
        } else if (i == current_.size() || touching_[j].key < current_[i].key) {
            merged_.push_back(touching_[j]);
            out.push_back({Change::Enter, touching_[j]});
            ++j;
        } else {
            Pair pair = touching_[j];
            // The contact data is this step's, but whether the enter went out is known only to the
            // old entry.
            pair.announced = current_[i].announced;
            merged_.push_back(pair);
            // A pair whose enter never went out (its callbacks were cut short) starts over.
            out.push_back({pair.announced ? Change::Stay : Change::Enter, pair});
            ++i;
            ++j;
        }
    }
    // Swapping lets both buffers keep their capacity for the next call.
    current_.swap(merged_);
    return out;
}

ContactTracker::Pair* ContactTracker::Find(std::uint64_t key) {
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != current_.end() && it->key == key ? &*it : nullptr;
}

const std::vector<ContactTracker::Pair>& ContactTracker::RemoveCollider(const ColliderRecord& record) {
    ended_.clear();
    std::erase_if(current_, [&](const Pair& pair) {
        if (pair.a != &record && pair.b != &record) return false;
        if (pair.announced) ended_.push_back(pair);
        return true;
    });
    return ended_;
}

}  // namespace varn

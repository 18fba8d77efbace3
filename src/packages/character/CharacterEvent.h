#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace varn {

// A list of listeners called in the order they were added. Listeners may be added and
// removed while the event is being raised: removed ones are skipped at once, added ones
// hear the next raise. A listener can carry an owner key so that one object can drop
// all of its subscriptions (or make sure it is subscribed only once) without keeping ids.
//
// Adding a listener allocates; raising does not, so subscribe at start-up, not per frame.
// A copy starts without listeners: subscriptions belong to the object they were made on.
template <class... Args>
class CharacterEvent {
public:
    using Listener = std::function<void(Args...)>;

    CharacterEvent() = default;
    CharacterEvent(const CharacterEvent&) {}
    CharacterEvent& operator=(const CharacterEvent&) { return *this; }

    int AddListener(Listener listener, const void* owner = nullptr) {
        const int id = ++lastId_;
        listeners_.push_back(Entry{id, owner, std::move(listener), false});
        return id;
    }
    void RemoveListener(int id) {
        for (Entry& entry : listeners_) {
            if (entry.id == id) entry.removed = true;
        }
        Compact();
    }
    void RemoveListeners(const void* owner) {
        for (Entry& entry : listeners_) {
            if (entry.owner == owner) entry.removed = true;
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& entry : listeners_) entry.removed = true;
        Compact();
    }
    bool HasListener(const void* owner) const {
        for (const Entry& entry : listeners_) {
            if (!entry.removed && entry.owner == owner) return true;
        }
        return false;
    }
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Entry& entry : listeners_) count += entry.removed ? 0 : 1;
        return count;
    }

    void Invoke(Args... args) {
        ++raising_;
        // Listeners added during this raise sit past `count` and wait for the next one.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].removed) continue;
            // A copy of the callable is not needed: entries are only erased after the raise.
            listeners_[i].call(args...);
        }
        --raising_;
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        const void* owner = nullptr;
        Listener call;
        bool removed = false;
    };

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Entry& entry) { return entry.removed; });
    }

    std::vector<Entry> listeners_;
    int lastId_ = 0;
    int raising_ = 0;
};

}  // namespace varn

#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace varn {

// One event channel of the mediation SDK: listeners added and removed by the id Add returns.
//
// Raise runs the listeners registered when it starts, in the order they were added; a listener
// added during the call waits for the next one, and one removed during the call (by itself or
// by another) is not run after its removal. Listeners run on the main thread only.
template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(const Args&...)>;
    using ListenerId = std::uint64_t;

    ListenerId Add(Listener listener) {
        ListenerId id = ++lastId_;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    // A listener that removes itself when it runs.
    ListenerId AddOnce(Listener listener) {
        ListenerId id = ++lastId_;
        entries_.push_back({id, [this, id, listener = std::move(listener)](const Args&... args) {
                                Remove(id);
                                listener(args...);
                            }});
        return id;
    }
    bool Remove(ListenerId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(const Args&... args) {
        if (entries_.empty()) return;
        std::vector<Entry> running = entries_;
        for (Entry& entry : running) {
            if (!Contains(entry.id)) continue;
            entry.listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    bool Contains(ListenerId id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace varn

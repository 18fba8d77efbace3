#pragma once

#include <cstdint>
#include <utility>

namespace varn {

// The one-shot listeners one ad slot has waiting on the SDK's events. Each request of the slot
// replaces the slot's own listener of that kind if it is still waiting (a load that succeeded
// leaves its load-failed listener behind), so that listeners do not pile up over a run and one
// event counts once per slot. Listeners of the other slot on a shared channel are left alone.
struct OneShotListeners {
    std::uint64_t loaded = 0;
    std::uint64_t loadFailed = 0;
    std::uint64_t displayFailed = 0;
    std::uint64_t displayed = 0;
    std::uint64_t clicked = 0;
    std::uint64_t revenuePaid = 0;
    std::uint64_t hidden = 0;

    template <class Event, class Listener>
    static void Replace(Event& event, std::uint64_t& id, Listener&& listener) {
        if (id != 0) event.Remove(id);
        id = event.AddOnce(std::forward<Listener>(listener));
    }
};

}  // namespace varn

/*
 * Holds one process-wide reachability value in an atomic. Web requests read it before they touch
 * the network; the setters replace it and journal real changes.
 */
#include "platform/app/Network.h"

#include <atomic>

#include "platform/app/Journal.h"

namespace varn {
namespace {

// Read from web request workers as well as the main thread.
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ViaLocalArea};

}  // namespace

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrier:
            return "ViaCarrier";
        case NetworkReachability::ViaLocalArea:
            return "ViaLocalArea";
    }
    // Reached only by a value outside the enumeration.
    return "NotReachable";
}

NetworkReachability Network::Reachability() {
    return g_reachability.load();
}

void Network::SetReachability(NetworkReachability reachability) {
    // exchange swaps in the new value and returns the old one in a single step, so when two
    // threads set the same new state, just one of them journals it.
    if (g_reachability.exchange(reachability) == reachability) return;
    Journal::Call("network.reachability", NetworkReachabilityName(reachability));
}

void Network::SetOnline(bool online) {
    SetReachability(online ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable);
}

}  // namespace varn

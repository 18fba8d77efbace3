#pragma once

namespace varn {

enum class NetworkReachability {
    NotReachable,
    // A mobile data connection.
    ViaCarrier,
    // Wi-Fi or a cable.
    ViaLocalArea,
};

const char* NetworkReachabilityName(NetworkReachability reachability);

// Whether the device can reach the internet. The desktop and headless builds are
// reachable unless told otherwise: the scenario runner and tests switch it to model a
// device without a connection. While not reachable, web requests fail at once without
// touching the network.
class Network {
public:
    static NetworkReachability Reachability();
    static bool IsOnline() { return Reachability() != NetworkReachability::NotReachable; }
    // Journals "network.reachability <name>" when it changes.
    static void SetReachability(NetworkReachability reachability);
    // True is reachability via the local area network, false is not reachable.
    static void SetOnline(bool online);
};

}  // namespace varn

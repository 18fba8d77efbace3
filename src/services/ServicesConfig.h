#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packages/ads/AdNetworkSettings.h"
#include "packages/analytics/DependencyStatus.h"
#include "packages/remoteconfig/RemoteConfigSettings.h"

namespace varn {

// The services configuration: account keys, ad unit identifiers, addresses and the simulated
// ad network, read once from a JSON file (docs/configuration.md lists every setting).
//
// Where it comes from: the file given with SetPath (`varn --config PATH`), else $VARN_CONFIG,
// else services.json beside the program, else services.json in the installed data folder
// (share/varn beside the program's bin folder), else the built-in placeholders. Where the
// build folder is never matters. Every setting is checked when the file is read: a malformed
// one is logged as an error naming the setting (never echoing what looks like a key), and the
// service it belongs to stays off for the run while the others work. The file is at most
// kMaxFileBytes and nests at most kMaxDepth levels.
class ServicesConfig {
public:
    struct Ads {
        bool on = false;
        std::string sdkKey;
        bool testMode = false;
        std::vector<std::string> testDevices;
        std::string bannerId, banner2Id, mrecId, interstitialId, rewardedInterstitialId, rewardedId, appOpenId;
        AdNetworkSettings network;
        // The game's own pacing (AdPacing): seconds between full-screen ads, and between
        // in-game ad offers.
        double fullScreenSeconds = 180.0;
        double offerSeconds = 300.0;
    };
    struct AttributionKeys {
        bool on = false;
        std::string appKey;
    };
    // Empty addresses are off: the buttons that open them do nothing.
    struct Links {
        std::string storeDeveloperPage;
        std::string storeProductPage;
        std::string privacyPolicy;
    };
    struct Analytics {
        std::string connectivityProbe;
        DependencyStatus dependencyStatus = DependencyStatus::Available;
    };

    Ads ads;
    AttributionKeys attribution;
    Links links;
    Analytics analytics;
    RemoteConfigSettings remote;
    // The file the settings came from (empty when none was found).
    std::string file;
    // The errors found while reading, in the order of the file.
    std::vector<std::string> errors;

    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kMaxDepth = 16;
    // The source name of the built-in placeholders in messages.
    static constexpr const char* kBuiltInName = "built-in defaults";

    // The configuration of this run, read (and its errors logged) on first use.
    static const ServicesConfig& Current();
    // Uses this file from now on (read again on the next Current()).
    static void SetPath(std::string path);
    // Replaces the configuration of this run (tests), or with nullopt forgets it so that the
    // next Current() reads the file again.
    static void Override(std::optional<ServicesConfig> config);
    // The file Current() would read, or empty when it uses the built-in placeholders.
    static std::string Locate();
    // The installed data folder the program looks in (share/varn beside its bin folder).
    static std::string DataFolder();

    // Reads and checks a configuration text (no file system needed); relative file settings
    // are taken from baseFolder.
    static ServicesConfig Parse(std::string_view text, const std::string& sourceName, const std::string& baseFolder);
    static ServicesConfig Load(const std::string& path);
    // The built-in placeholders, with the remote file taken from the data folder.
    static ServicesConfig BuiltIn();

    // A setting's value as an error message may quote it: masked when it looks like a key,
    // control characters escaped, long values cut.
    static std::string Shown(const std::string& value);
};

}  // namespace varn

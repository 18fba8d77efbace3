/*
 * Reads the settings of the ad, attribution, link, analytics and remote configuration services
 * from JSON and keeps one parsed copy for the program. Current() asks Locate for a file and falls
 * back to the built-in text when there is none; both ways end in Parse. Parse runs one function
 * per section over a shared SettingReader, which collects errors as text instead of throwing, so a
 * bad value in one section does not stop the others from being read. The errors are logged when
 * Current() fills the cache; SetPath empties that cache and Override replaces it.
 */
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/app/BoundedFile.h"
#include "platform/app/JsonReader.h"
#include "platform/app/WebUrl.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrintableText.h"

namespace varn {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kFileName = "services.json";
// The installed data folder, relative to the program's folder.
constexpr const char* kDataFolder = "../share/varn";
// Both lengths are matched exactly. The error texts below spell out 86 and 16 in words of their
// own, so they must change together with these constants.
constexpr std::size_t kSdkKeyLength = 86;
constexpr std::size_t kHexIdLength = 16;

// The placeholders every build starts from when no file is found (the values of the
// repository's config/services.json, which a test keeps equal to these).
constexpr const char* kBuiltInText = R"({
  "ads": {
    "sdkKey": "placeholder_sdk_key_000000000000000000000000000000000000000000000000000000000000000000",
    "testMode": false,
    "testDevices": [],
    "adUnits": {
      "banner": "0000000000000005",
      "banner2": "0000000000000008",
      "mrec": "000000000000000a",
      "interstitial": "0000000000000003",
      "rewardedInterstitial": "0000000000000001",
      "rewarded": "0000000000000009",
      "appOpen": "0000000000000002"
    },
    "network": {
      "initSeconds": 0.5,
      "fillRate": 1.0,
      "loadLatencySeconds": 1.0,
      "autoCloseSeconds": 5.0,
      "geography": "other",
      "networks": ["Simulated Network"],
      "revenueUsd": {"interstitial": 0.012, "rewarded": 0.02, "banner": 0.0005, "mrec": 0.001, "appopen": 0.008}
    }
  },
  "attribution": {"appKey": "0123456789abcdef"},
  "links": {
    "storeDeveloperPage": "https://store.example/developer/placeholder",
    "storeProductPage": "https://store.example/app/placeholder",
    "privacyPolicy": "https://www.example.org/privacy-placeholder"
  },
  "analytics": {"connectivityProbe": "http://127.0.0.1:9/connectivity-check", "dependencyStatus": "Available"},
  "remoteConfig": {
    "source": "file",
    "file": "remote-config.json",
    "endpoint": "http://127.0.0.1:9/remote-config.json",
    "timeoutSeconds": 5
  }
})";

// Endings for the messages built by SettingReader::Error, telling whoever reads the log what a bad
// setting costs.
const char* const kAdsService = "the ad service stays off";
const char* const kAttributionService = "the attribution service stays off";
const char* const kRemoteService = "remote configuration stays off";

// `current` is empty until the configuration is first asked for. `explicitPath` is the path given
// to SetPath; while it is not empty it wins over every other place.
struct State {
    std::optional<ServicesConfig> current;
    std::string explicitPath;
};

// A local static is built on first use, so the state is ready even for a caller that runs during
// the start-up of another source file.
State& Shared() {
    static State state;
    return state;
}

// Accepts both letter cases. The lambda takes unsigned char because the <cctype> tests are
// undefined for negative values, which a plain char can hold for non-ASCII bytes.
bool IsHex(const std::string& text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool IsSdkKey(const std::string& text) {
    return text.size() == kSdkKeyLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

// Wider than the test for a valid SDK key, so that tokens with dashes, plus or equals signs count
// as one run. A slash, dot or colon ends a run, which splits an address into its parts.
bool IsKeyCharacter(unsigned char c) {
    return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '+' || c == '=';
}

// A run of 16 or more key characters holding both letters and digits: what account keys and
// tokens look like, and what a key pasted into the wrong setting would be.
bool LooksLikeKey(const std::string& text) {
    constexpr std::size_t kShortestKey = 16;
    std::size_t run = 0;
    bool letter = false, digit = false;
    // The index goes one past the end, so a run that reaches the last character is judged by the
    // same code as one ended by a separator.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : '\0';
        if (i < text.size() && IsKeyCharacter(c)) {
            ++run;
            letter |= std::isalpha(c) != 0;
            digit |= std::isdigit(c) != 0;
            continue;
        }
        if (run >= kShortestKey && letter && digit) return true;
        run = 0;
        letter = digit = false;
    }
    return false;
}

}  // namespace

// Formats a setting's value for a message. The key test comes first, so not even the beginning of
// a key-like value is printed; other values are escaped and quoted. A value over 80 characters
// gets three dots after its closing quote, to show that it was cut.
std::string ServicesConfig::Shown(const std::string& value) {
    constexpr std::size_t kLongestShown = 80;
    if (LooksLikeKey(value)) {
        return "a value of " + std::to_string(value.size()) + " characters that looks like a key (not shown)";
    }
    std::string shown = "\"" + PrintableText::Escape(value, kLongestShown);
    shown += value.size() > kLongestShown ? "\"..." : "\"";
    return shown;
}

namespace {

// Reads settings by dotted path, recording one error per bad setting and which services
// they switch off.
class SettingReader {
public:
    // The JSON root and the error list are held by reference and must outlive the reader; Parse
    // keeps both in its own locals. The source name is a copy of its own.
    SettingReader(const Json& root, std::string source, std::vector<std::string>& errors)
        : root_(root), source_(std::move(source)), errors_(errors) {}

    // Walks one object per part: "ads.network.fillRate" steps into "ads", then "network", then
    // takes "fillRate". Null means that a part is missing or that something on the way is not an
    // object. A JSON null at the end is still found, so the typed readers report it as a wrong
    // type and not as absent. The pointer leads into the root and lives as long as it does.
    const Json* Find(const std::string& path) const {
        const Json* node = &root_;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t dot = path.find('.', start);
            std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!node->is_object()) return nullptr;
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return node;
    }

    // For example: services configuration 'services.json': ads.testMode: must be true or false;
    // the ad service stays off.
    void Error(const std::string& path, const std::string& problem, const char* consequence) {
        errors_.push_back("services configuration '" + source_ + "': " + path + ": " + problem + "; " + consequence);
    }

    // A required or optional string; false when present but not a string, or required and absent.
    bool String(const std::string& path, std::string& out, bool required, const char* consequence) {
        const Json* node = Find(path);
        // An absent optional string gives true with `out` untouched, so a caller that starts from
        // an empty string must test for it before use.
        if (node == nullptr) {
            if (required) Error(path, "is missing", consequence);
            return !required;
        }
        if (!node->is_string()) {
            Error(path, "must be a string", consequence);
            return false;
        }
        out = node->get<std::string>();
        return true;
    }

    // An absent setting is no error and leaves `out` at the value it came with, so defaults are
    // whatever the caller's structure holds. Number and StringList follow the same rule.
    bool Bool(const std::string& path, bool& out, const char* consequence) {
        const Json* node = Find(path);
        if (node == nullptr) return true;
        if (!node->is_boolean()) {
            Error(path, "must be true or false", consequence);
            return false;
        }
        out = node->get<bool>();
        return true;
    }

    bool Number(const std::string& path, double& out, double min, double max, const char* consequence) {
        const Json* node = Find(path);
        if (node == nullptr) return true;
        // Both limits are allowed values. The finite test is needed beside them because a NaN
        // compares false with either limit and would pass.
        if (!node->is_number() || !std::isfinite(node->get<double>()) || node->get<double>() < min ||
            node->get<double>() > max) {
            std::ostringstream range;
            range << "must be a number from " << min << " to " << max;
            Error(path, range.str(), consequence);
            return false;
        }
        out = node->get<double>();
        return true;
    }

    bool StringList(const std::string& path, std::vector<std::string>& out, const char* consequence) {
        const Json* node = Find(path);
        if (node == nullptr) return true;
        // The whole list is checked before `out` is cleared, so a list with one wrong item leaves
        // the earlier contents in place. An empty list is valid and empties `out`.
        bool ok = node->is_array() &&
                  std::all_of(node->begin(), node->end(), [](const Json& item) { return item.is_string(); });
        if (!ok) {
            Error(path, "must be a list of strings", consequence);
            return false;
        }
        out.clear();
        for (const Json& item : *node) out.push_back(item.get<std::string>());
        return true;
    }

    bool Url(const std::string& path, std::string& out, bool required, const char* consequence) {
        std::string text;
        if (!String(path, text, required, consequence)) return false;
        // An empty optional address means "not set" and leaves `out` alone; an empty required one
        // goes on to the address test.
        if (text.empty() && !required) return true;
        WebUrl url;
        std::string error;
        if (!WebUrl::Parse(text, url, error)) {
            Error(path, "must be an http:// or https:// address, found " + ServicesConfig::Shown(text), consequence);
            return false;
        }
        // The text is kept as it was written; the parsed address serves only as the test.
        out = text;
        return true;
    }

    // An id has no optional form: a missing one is an error just like a malformed one, and `out`
    // changes only when the id is good.
    bool HexId(const std::string& path, std::string& out, const char* consequence) {
        std::string text;
        if (!String(path, text, true, consequence)) return false;
        if (!IsHex(text, kHexIdLength)) {
            Error(path, "must be 16 hexadecimal digits, found " + ServicesConfig::Shown(text), consequence);
            return false;
        }
        out = text;
        return true;
    }

    // Keys under `path` that are none of `known` are reported (a mistyped setting would
    // otherwise be silently ignored).
    void WarnUnknown(const std::string& path, std::initializer_list<const char*> known) {
        // The root needs its own case, because Find("") would look for a member whose name is
        // empty.
        const Json* node = path.empty() ? &root_ : Find(path);
        if (node == nullptr || !node->is_object()) return;
        std::set<std::string> names(known.begin(), known.end());
        for (const auto& item : node->items()) {
            if (names.count(item.key()) == 0) {
                std::string name = ServicesConfig::Shown((path.empty() ? "" : path + ".") + item.key());
                // Shown puts ordinary names in double quotes, which are swapped for single ones to
                // match the rest of the line: "ads.testmode" becomes 'ads.testmode'. The text for
                // a key-like name does not start with a quote and stays as it is.
                if (name.front() == '"') name = "'" + name.substr(1, name.size() - 2) + "'";
                Log::Warning("services configuration '" + source_ + "': unknown setting " + name + " is ignored");
            }
        }
    }

private:
    const Json& root_;
    std::string source_;
    std::vector<std::string>& errors_;
};

bool ReadAdUnits(SettingReader& reader, ServicesConfig::Ads& ads) {
    bool ok = true;
    // The results are joined with &= and not &&, which would stop at the first failure. This way
    // one run reports every bad id.
    ok &= reader.HexId("ads.adUnits.banner", ads.bannerId, kAdsService);
    ok &= reader.HexId("ads.adUnits.banner2", ads.banner2Id, kAdsService);
    ok &= reader.HexId("ads.adUnits.mrec", ads.mrecId, kAdsService);
    ok &= reader.HexId("ads.adUnits.interstitial", ads.interstitialId, kAdsService);
    ok &= reader.HexId("ads.adUnits.rewardedInterstitial", ads.rewardedInterstitialId, kAdsService);
    ok &= reader.HexId("ads.adUnits.rewarded", ads.rewardedId, kAdsService);
    ok &= reader.HexId("ads.adUnits.appOpen", ads.appOpenId, kAdsService);
    reader.WarnUnknown("ads.adUnits",
                       {"banner", "banner2", "mrec", "interstitial", "rewardedInterstitial", "rewarded", "appOpen"});
    return ok;
}

// Settings that are absent keep the values `network` arrived with, so a file needs to name only
// what it changes.
bool ReadNetwork(SettingReader& reader, AdNetworkSettings& network) {
    bool ok = true;
    ok &= reader.Number("ads.network.initSeconds", network.initSeconds, 0, 3600, kAdsService);
    ok &= reader.Number("ads.network.fillRate", network.fillRate, 0, 1, kAdsService);
    ok &= reader.Number("ads.network.loadLatencySeconds", network.loadLatencySeconds, 0, 3600, kAdsService);
    ok &= reader.Number("ads.network.autoCloseSeconds", network.autoCloseSeconds, 0, 3600, kAdsService);
    ok &= reader.Number("ads.network.fullScreenCapSeconds", network.fullScreenCapSeconds, 0, 86400, kAdsService);
    std::string geography;
    if (reader.String("ads.network.geography", geography, false, kAdsService) && !geography.empty()) {
        if (auto parsed = ConsentFlowUserGeographyFromName(geography)) {
            network.geography = *parsed;
        } else {
            reader.Error("ads.network.geography",
                         "must be \"unknown\", \"gdpr\" or \"other\", found " + ServicesConfig::Shown(geography),
                         kAdsService);
            ok = false;
        }
    }
    ok &= reader.StringList("ads.network.networks", network.networks, kAdsService);
    // The place in this list is the index into revenueUsd, so "banner" is read into entry 2. The
    // order must follow that array, and the list needs at least kFormatCount names.
    const char* formats[] = {"interstitial", "rewarded", "banner", "mrec", "appopen"};
    for (std::size_t i = 0; i < AdNetworkSettings::kFormatCount; ++i) {
        ok &= reader.Number(std::string("ads.network.revenueUsd.") + formats[i], network.revenueUsd[i], 0, 1000,
                            kAdsService);
    }
    reader.WarnUnknown("ads.network", {"initSeconds", "fillRate", "loadLatencySeconds", "autoCloseSeconds",
                                       "fullScreenCapSeconds", "geography", "networks", "revenueUsd"});
    reader.WarnUnknown("ads.network.revenueUsd", {"interstitial", "rewarded", "banner", "mrec", "appopen"});
    return ok;
}

// Reads every ad setting even after a failure, so that all errors come out together, and decides
// at the end whether the service is on.
void ReadAds(SettingReader& reader, ServicesConfig::Ads& ads) {
    bool ok = true;
    std::string key;
    if (reader.String("ads.sdkKey", key, true, kAdsService)) {
        if (IsSdkKey(key)) {
            ads.sdkKey = key;
        } else {
            // Only the length: the key is a secret, even a malformed one.
            reader.Error(
                "ads.sdkKey",
                "must be 86 letters, digits or underscores (found " + std::to_string(key.size()) + " characters)",
                kAdsService);
            ok = false;
        }
    } else {
        ok = false;
    }
    ok &= reader.Bool("ads.testMode", ads.testMode, kAdsService);
    ok &= reader.StringList("ads.testDevices", ads.testDevices, kAdsService);
    ok &= ReadAdUnits(reader, ads);
    ok &= ReadNetwork(reader, ads.network);
    ok &= reader.Number("ads.pacing.fullScreenSeconds", ads.fullScreenSeconds, 0, 86400, kAdsService);
    ok &= reader.Number("ads.pacing.offerSeconds", ads.offerSeconds, 0, 86400, kAdsService);
    reader.WarnUnknown("ads.pacing", {"fullScreenSeconds", "offerSeconds"});
    reader.WarnUnknown("ads", {"sdkKey", "testMode", "testDevices", "adUnits", "network", "pacing"});
    // Good values have already been stored by now, even if others failed. A filled field therefore
    // does not mean that the service runs; `on` does.
    ads.on = ok;
    // A well-formed key is dropped too when another ad setting failed, so a service that is off
    // holds no key.
    if (!ok) ads.sdkKey.clear();
}

void ReadAttribution(SettingReader& reader, ServicesConfig::AttributionKeys& attribution) {
    std::string key;
    bool ok = reader.String("attribution.appKey", key, true, kAttributionService);
    // Testing `ok` first keeps a missing key from being reported a second time as malformed. As
    // with the SDK key, the message gives only the length.
    if (ok && !IsHex(key, kHexIdLength)) {
        reader.Error("attribution.appKey",
                     "must be 16 hexadecimal digits (found " + std::to_string(key.size()) + " characters)",
                     kAttributionService);
        ok = false;
    }
    reader.WarnUnknown("attribution", {"appKey"});
    attribution.on = ok;
    attribution.appKey = ok ? key : std::string();
}

// The results are ignored on purpose: each link stands alone, so a bad one keeps its initial value
// while the others are still read.
void ReadLinks(SettingReader& reader, ServicesConfig::Links& links) {
    reader.Url("links.storeDeveloperPage", links.storeDeveloperPage, false, "the more-apps button does nothing");
    reader.Url("links.storeProductPage", links.storeProductPage, false, "the rate-us button does nothing");
    reader.Url("links.privacyPolicy", links.privacyPolicy, false, "the privacy button does nothing");
    reader.WarnUnknown("links", {"storeDeveloperPage", "storeProductPage", "privacyPolicy"});
}

void ReadAnalytics(SettingReader& reader, ServicesConfig::Analytics& analytics) {
    reader.Url("analytics.connectivityProbe", analytics.connectivityProbe, false, "the connectivity probe stays off");
    std::string status;
    if (reader.String("analytics.dependencyStatus", status, false, "the dependency check reports Available") &&
        !status.empty()) {
        // An unknown name is reported and leaves the status as it was; an empty one is treated as
        // absent and passes without a message.
        if (auto parsed = DependencyStatusFromName(status)) {
            analytics.dependencyStatus = *parsed;
        } else {
            reader.Error("analytics.dependencyStatus", "is not a dependency status: " + ServicesConfig::Shown(status),
                         "the dependency check reports Available");
        }
    }
    reader.WarnUnknown("analytics", {"connectivityProbe", "dependencyStatus"});
}

void ReadRemote(SettingReader& reader, RemoteConfigSettings& remote, const std::string& baseFolder) {
    std::string source;
    // Off is set first, so each early return below leaves the service off; each also fills in
    // offReason to say why.
    remote.source = RemoteConfigSettings::Source::Off;
    if (!reader.String("remoteConfig.source", source, true, kRemoteService)) {
        remote.offReason = "remoteConfig.source is not set";
        return;
    }
    bool ok = reader.Number("remoteConfig.timeoutSeconds", remote.timeoutSeconds, 0.1, 120, kRemoteService);
    std::string endpoint, file;
    // The chosen source decides which setting is required: with "file" the endpoint may be absent,
    // and with "http" the file may be. A malformed value counts as an error even for the source
    // not in use.
    ok &= reader.Url("remoteConfig.endpoint", endpoint, source == "http", kRemoteService);
    ok &= reader.String("remoteConfig.file", file, source == "file", kRemoteService);
    reader.WarnUnknown("remoteConfig", {"source", "endpoint", "file", "timeoutSeconds"});
    if (source != "http" && source != "file" && source != "off") {
        reader.Error("remoteConfig.source",
                     "must be \"http\", \"file\" or \"off\", found " + ServicesConfig::Shown(source), kRemoteService);
        ok = false;
    }
    if (!ok) {
        remote.offReason = "the remote configuration settings are malformed";
        return;
    }
    remote.endpoint = endpoint;
    // A relative name is joined to the base folder: "remote-config.json" with "/etc/varn" gives
    // "/etc/varn/remote-config.json". An absolute path is kept as it is.
    if (!file.empty()) remote.file = fs::path(file).is_absolute() ? file : (fs::path(baseFolder) / file).string();
    if (source == "http") remote.source = RemoteConfigSettings::Source::Http;
    if (source == "file") remote.source = RemoteConfigSettings::Source::File;
    if (source == "off") remote.offReason = "remote configuration is switched off (remoteConfig.source)";
}

// Used when no section can be read at all. The section functions do not run, so all other fields
// keep the values they were constructed with.
void AllOff(ServicesConfig& config, const std::string& why) {
    config.errors.push_back(why);
    config.remote.offReason = "there is no services configuration";
}

std::string ProgramFolder() {
    std::error_code ec;
    // This link to the running program is a Linux feature. Where it cannot be read the result is
    // an empty string, which callers take as "folder unknown".
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string FileIfThere(const fs::path& candidate) {
    std::error_code ec;
    // The error-code form does not throw for a folder that is missing or closed to the program;
    // both simply count as "no file there".
    return fs::is_regular_file(candidate, ec) ? candidate.lexically_normal().string() : std::string();
}

}  // namespace

// Goes through three checks before any setting is read: size, JSON syntax with its depth limit,
// and an object at the top. The size check comes first, so that oversized text never reaches the
// parser. `baseFolder` matters only for a relative remoteConfig.file.
ServicesConfig ServicesConfig::Parse(std::string_view text, const std::string& sourceName,
                                     const std::string& baseFolder) {
    ServicesConfig config;
    config.file = sourceName;
    const std::string consequence = "; the ad, attribution and remote configuration services stay off";
    if (text.size() > kMaxFileBytes) {
        AllOff(config, "services configuration '" + sourceName + "': larger than " + std::to_string(kMaxFileBytes) +
                           " bytes (the limit)" + consequence);
        return config;
    }
    Json root;
    JsonReader::Failure failure;
    if (!JsonReader::Parse(text, kMaxDepth, root, failure)) {
        AllOff(config,
               "services configuration '" + sourceName + "': not valid JSON at " + failure.Describe() + consequence);
        return config;
    }
    if (!root.is_object()) {
        AllOff(config, "services configuration '" + sourceName + "': must be a JSON object" + consequence);
        return config;
    }
    // The reader appends straight to this config's error list, so the messages stand in the order
    // in which the sections are read below.
    SettingReader reader(root, sourceName, config.errors);
    ReadAds(reader, config.ads);
    ReadAttribution(reader, config.attribution);
    ReadLinks(reader, config.links);
    ReadAnalytics(reader, config.analytics);
    ReadRemote(reader, config.remote, baseFolder);
    reader.WarnUnknown("", {"ads", "attribution", "links", "analytics", "remoteConfig"});
    return config;
}

// A file that cannot be read yields a configuration with one error in it. The built-in text does
// not step in, so a wrong path shows up in the log and is not hidden by placeholders.
ServicesConfig ServicesConfig::Load(const std::string& path) {
    std::string text, error;
    if (BoundedFile::Read(path, kMaxFileBytes, text, error) != BoundedFile::Outcome::Read) {
        ServicesConfig config;
        config.file = path;
        AllOff(config, "services configuration '" + path + "' cannot be read (" + error +
                           "); the ad, attribution and remote configuration services stay off");
        return config;
    }
    // Relative names inside the file count from the file's own folder: for "conf/services.json"
    // the base is "conf".
    return Parse(text, path, fs::path(path).parent_path().string());
}

// The built-in text goes through the same checks as a file, so changing a limit or a format means
// keeping that text valid too.
ServicesConfig ServicesConfig::BuiltIn() {
    return Parse(kBuiltInText, kBuiltInName, DataFolder());
}

std::string ServicesConfig::DataFolder() {
    const std::string program = ProgramFolder();
    // Normalising removes the "..": a program in /usr/bin gives /usr/share/varn.
    return program.empty() ? std::string() : (fs::path(program) / kDataFolder).lexically_normal().string();
}

// The order is the path from SetPath, the VARN_CONFIG variable, the program's own folder, then the
// data folder. The first two are returned without a look at the disk, so a mistake there ends in a
// read error from Load. The last two count only if the file exists, and an empty result makes
// Current() use the built-in text.
std::string ServicesConfig::Locate() {
    State& state = Shared();
    if (!state.explicitPath.empty()) return state.explicitPath;
    if (const char* env = std::getenv("VARN_CONFIG"); env != nullptr && *env != '\0') return env;
    const std::string program = ProgramFolder();
    if (program.empty()) return {};
    if (std::string beside = FileIfThere(fs::path(program) / kFileName); !beside.empty()) return beside;
    return FileIfThere(fs::path(DataFolder()) / kFileName);
}

// Loads on the first call and returns the cached copy afterwards. The reference points into the
// cache, so it must not be kept across a call to SetPath or Override.
const ServicesConfig& ServicesConfig::Current() {
    State& state = Shared();
    if (state.current) return *state.current;
    std::string path = Locate();
    state.current = path.empty() ? BuiltIn() : Load(path);
    // Only a fresh load reaches this line, so the same errors are not logged again on each call.
    for (const std::string& error : state.current->errors) Log::Error(error);
    return *state.current;
}

// Reads nothing itself; the next Current() does. An empty path brings back the normal search.
void ServicesConfig::SetPath(std::string path) {
    State& state = Shared();
    state.explicitPath = std::move(path);
    state.current.reset();
}

// Puts a ready configuration in place of the loaded one, without logging its errors. Passing
// nullopt empties the cache, so the next Current() loads again, still from the SetPath path if one
// is set.
void ServicesConfig::Override(std::optional<ServicesConfig> config) {
    Shared().current = std::move(config);
}

}  // namespace varn

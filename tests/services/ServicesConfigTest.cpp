#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "ServicesTestSupport.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

TEST(ServicesConfigTest, TheShippedConfigurationIsWholeAndValid) {
    ServicesConfig config = ServicesConfig::Load(ShippedConfigPath());
    EXPECT_TRUE(config.errors.empty()) << config.errors.front();
    EXPECT_TRUE(config.ads.on);
    EXPECT_EQ(config.ads.sdkKey.size(), 86u);
    EXPECT_EQ(config.ads.rewardedInterstitialId.size(), 16u);
    EXPECT_TRUE(config.attribution.on);
    EXPECT_FALSE(config.links.privacyPolicy.empty());
    EXPECT_FALSE(config.links.storeDeveloperPage.empty());
    EXPECT_FALSE(config.analytics.connectivityProbe.empty());
    EXPECT_EQ(config.remote.source, RemoteConfigSettings::Source::File);
    EXPECT_TRUE(std::filesystem::exists(config.remote.file)) << config.remote.file;
}

struct BadSetting {
    const char* pointer;  // JSON pointer of the setting
    nlohmann::json value;
    const char* named;  // what the error must name
    bool adsOn, attributionOn, remoteOn;
};

TEST(ServicesConfigTest, AMalformedSettingIsNamedAndSwitchesOffOnlyItsService) {
    const BadSetting cases[] = {
        {"/ads/sdkKey", "short_key_1", "ads.sdkKey", false, true, true},
        {"/ads/adUnits/interstitial", "12345", "ads.adUnits.interstitial", false, true, true},
        {"/ads/adUnits/appOpen", "000000000000000g", "ads.adUnits.appOpen", false, true, true},
        {"/ads/network/fillRate", 2, "ads.network.fillRate", false, true, true},
        {"/ads/network/geography", "mars", "ads.network.geography", false, true, true},
        {"/ads/testDevices", "one", "ads.testDevices", false, true, true},
        {"/attribution/appKey", "0123456789abcdeZ", "attribution.appKey", true, false, true},
        {"/remoteConfig/source", "pigeon", "remoteConfig.source", true, true, false},
        {"/remoteConfig/timeoutSeconds", -1, "remoteConfig.timeoutSeconds", true, true, false},
        {"/links/privacyPolicy", "ftp://example.org/p", "links.privacyPolicy", true, true, true},
        {"/analytics/connectivityProbe", "nowhere", "analytics.connectivityProbe", true, true, true},
    };
    for (const BadSetting& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json text = ShippedConfig();
        text[nlohmann::json::json_pointer(c.pointer)] = c.value;
        ServicesConfig config = ParseConfig(text);
        ASSERT_EQ(config.errors.size(), 1u);
        EXPECT_NE(config.errors[0].find(c.named), std::string::npos) << config.errors[0];
        EXPECT_NE(config.errors[0].find("test.json"), std::string::npos) << config.errors[0];
        EXPECT_EQ(config.ads.on, c.adsOn);
        EXPECT_EQ(config.attribution.on, c.attributionOn);
        EXPECT_EQ(config.remote.source != RemoteConfigSettings::Source::Off, c.remoteOn);
    }
}

TEST(ServicesConfigTest, KeysNeverAppearInErrorsEvenWhenMalformed) {
    nlohmann::json text = ShippedConfig();
    const std::string sdkKey = "my_real_sdk_key_with_a_typo";
    const std::string appKey = "feedfacecafebeeX";
    text["ads"]["sdkKey"] = sdkKey;
    text["attribution"]["appKey"] = appKey;
    ServicesConfig config = ParseConfig(text);
    ASSERT_EQ(config.errors.size(), 2u);
    for (const std::string& error : config.errors) {
        EXPECT_EQ(error.find(sdkKey), std::string::npos) << error;
        EXPECT_EQ(error.find(appKey), std::string::npos) << error;
    }
    EXPECT_TRUE(config.ads.sdkKey.empty());
    EXPECT_TRUE(config.attribution.appKey.empty());
}

TEST(ServicesConfigTest, MissingSettingsAndBrokenFilesSayWhat) {
    nlohmann::json text = ShippedConfig();
    text["ads"].erase("sdkKey");
    ServicesConfig missing = ParseConfig(text);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("ads.sdkKey: is missing; the ad service stays off"), std::string::npos);

    ServicesConfig broken = ServicesConfig::Parse("{ \"ads\": ", "broken.json", "/");
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("'broken.json': not valid JSON"), std::string::npos) << broken.errors[0];
    EXPECT_FALSE(broken.ads.on);
    EXPECT_FALSE(broken.attribution.on);
    EXPECT_EQ(broken.remote.source, RemoteConfigSettings::Source::Off);
}

TEST(ServicesConfigTest, AMistypedSettingIsReportedAndRelativeFilesFollowTheConfig) {
    Log::Clear();
    nlohmann::json text = ShippedConfig();
    text["ads"]["fillrate"] = 0.5;
    ServicesConfig config = ParseConfig(text);
    EXPECT_TRUE(config.errors.empty());
    EXPECT_TRUE(Log::Contains("unknown setting 'ads.fillrate' is ignored"));
    EXPECT_EQ(config.remote.file, "/configs/remote-config.json");
}

TEST(ServicesConfigTest, TheBuiltInDefaultsAreTheShippedPlaceholders) {
    ServicesConfig builtIn = ServicesConfig::BuiltIn();
    ServicesConfig shipped = ServicesConfig::Load(ShippedConfigPath());
    ASSERT_TRUE(builtIn.errors.empty()) << builtIn.errors.front();
    EXPECT_TRUE(builtIn.ads.on);
    EXPECT_EQ(builtIn.ads.sdkKey, shipped.ads.sdkKey);
    EXPECT_EQ(builtIn.ads.interstitialId, shipped.ads.interstitialId);
    EXPECT_EQ(builtIn.ads.rewardedInterstitialId, shipped.ads.rewardedInterstitialId);
    EXPECT_EQ(builtIn.ads.network.networks, shipped.ads.network.networks);
    EXPECT_EQ(builtIn.ads.network.revenueUsd, shipped.ads.network.revenueUsd);
    EXPECT_EQ(builtIn.attribution.appKey, shipped.attribution.appKey);
    EXPECT_EQ(builtIn.links.privacyPolicy, shipped.links.privacyPolicy);
    EXPECT_EQ(builtIn.analytics.connectivityProbe, shipped.analytics.connectivityProbe);
    EXPECT_EQ(builtIn.remote.source, shipped.remote.source);
    EXPECT_EQ(builtIn.remote.endpoint, shipped.remote.endpoint);
    EXPECT_EQ(builtIn.file, ServicesConfig::kBuiltInName);
}

TEST(ServicesConfigTest, TheFileNamedOnTheCommandLineOrInTheEnvironmentWinsOverTheProgramsOwn) {
    ServicesConfig::SetPath({});
    const char* previous = std::getenv("VARN_CONFIG");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("VARN_CONFIG", "/from/the/environment.json", 1);
    EXPECT_EQ(ServicesConfig::Locate(), "/from/the/environment.json");
    ServicesConfig::SetPath("/from/the/command/line.json");
    EXPECT_EQ(ServicesConfig::Locate(), "/from/the/command/line.json");
    ServicesConfig::SetPath({});
    ::unsetenv("VARN_CONFIG");
    // Otherwise only the program's own folders count: never the working folder or its parents.
    const std::string found = ServicesConfig::Locate();
    if (!found.empty()) {
        EXPECT_EQ(
            found.rfind(std::filesystem::path(ServicesConfig::DataFolder()).parent_path().parent_path().string(), 0),
            0u)
            << found;
    }
    if (previous != nullptr) ::setenv("VARN_CONFIG", saved.c_str(), 1);
}

struct BadText {
    const char* what;
    std::string text;
    const char* named;  // what the single error must say
};

TEST(ServicesConfigTest, HostileFilesAreRefusedWithAnErrorNotAnAbort) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const BadText cases[] = {
        {"a number beyond a double", "{\n \"ads\": {\"network\": {\"initSeconds\": 1e400}}}",
         "line 2, column 37: number overflow parsing '1e400'"},
        {"nesting", "{\"ads\": " + deep + "}", "nested deeper than 16 levels (the limit)"},
        {"too large", "{\"ads\": \"" + std::string(ServicesConfig::kMaxFileBytes, 'x') + "\"}",
         "larger than 1048576 bytes (the limit)"},
        {"broken syntax", "{ \"ads\": ", "not valid JSON at line 1"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.what);
        ServicesConfig config = ServicesConfig::Parse(c.text, "hostile.json", "/");
        ASSERT_EQ(config.errors.size(), 1u);
        EXPECT_NE(config.errors[0].find("'hostile.json'"), std::string::npos) << config.errors[0];
        EXPECT_NE(config.errors[0].find(c.named), std::string::npos) << config.errors[0];
        EXPECT_LT(config.errors[0].size(), 300u);
        EXPECT_FALSE(config.ads.on);
        EXPECT_EQ(config.remote.source, RemoteConfigSettings::Source::Off);
    }
}

TEST(ServicesConfigTest, AnEndlessFileIsReadOnlyUpToTheLimit) {
    ServicesConfig config = ServicesConfig::Load("/dev/zero");
    ASSERT_EQ(config.errors.size(), 1u);
    EXPECT_NE(config.errors[0].find("'/dev/zero' cannot be read (larger than 1048576 bytes (the limit))"),
              std::string::npos)
        << config.errors[0];
}

TEST(ServicesConfigTest, AKeyPastedIntoAnotherSettingIsNeverEchoed) {
    const std::string key = "sk_live_4eC39HqLyjWDarjtT1zdp7dc";
    const char* settings[] = {"/links/privacyPolicy",   "/ads/adUnits/banner",         "/remoteConfig/source",
                              "/ads/network/geography", "/analytics/dependencyStatus", "/remoteConfig/endpoint"};
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        nlohmann::json text = ShippedConfig();
        text[nlohmann::json::json_pointer(setting)] = key;
        ServicesConfig config = ParseConfig(text);
        ASSERT_FALSE(config.errors.empty());
        EXPECT_EQ(config.errors[0].find(key), std::string::npos) << config.errors[0];
        EXPECT_NE(config.errors[0].find("32 characters that looks like a key"), std::string::npos) << config.errors[0];
    }
    // Plain mistakes are still quoted, with control characters escaped.
    EXPECT_EQ(ServicesConfig::Shown("ftp://example.org/p"), "\"ftp://example.org/p\"");
    EXPECT_EQ(ServicesConfig::Shown("mars\r\nX-Injected: 1"), "\"mars\\x0d\\x0aX-Injected: 1\"");
}

}  // namespace
}  // namespace varn::test

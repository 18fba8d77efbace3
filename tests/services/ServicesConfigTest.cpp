#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "ServicesTestSupport.h"

namespace varn::test {
namespace {

TEST(ServicesConfigTest, TheShippedConfigurationIsWholeAndValid) {
    ASSERT_FALSE(ServicesConfig::Locate().empty()) << "config/services.json is not found from the test program";
    ServicesConfig config = ServicesConfig::Load(ServicesConfig::Locate());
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

}  // namespace
}  // namespace varn::test

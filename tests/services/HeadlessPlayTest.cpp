/*
 * Plays the game without a player, first on an engine directly and then through the command line,
 * and checks what is left on disk. In the command tests, Run() puts a store inside a temporary
 * folder in front of the arguments and captures both output streams with the exit code. A headless
 * play writes an event store beside that progress store, and the events command lists it
 * afterwards. The unattended switch and the configuration path are static state, so the tests set
 * them back when they are done.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServicesTestSupport.h"
#include "app/VarnCommand.h"
#include "common/Advance.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "services/AdsConsentFirstController.h"
#include "services/AdsManager.h"

namespace varn::test {
namespace {

namespace fs = std::filesystem;

TEST(UnattendedStartTest, WithNoPlayerTheSplashLeadsToTheMenuWithoutRecordingConsent) {
    Prefs::Current().DeleteAll();
    Journal::Clear();
    ServicesConfig::Override(ServicesConfig::Load(ShippedConfigPath()));
    AdsConsentFirstController::SetUnattended(true);
    {
        // The engine lives in its own block, so it is gone before the switch and the configuration
        // are reset.
        Engine engine;
        engine.SetBuildList(BuildGameScenes());
        engine.LoadSceneNow(0);
        // That is 520 frames: 480 for eight seconds at 60 frames a second, and 40 more for the
        // change to the menu.
        AdvanceFrames(engine, 8 * 60 + 40);
        EXPECT_EQ(engine.ActiveSceneName(), "Dorn_MainMenu");
        EXPECT_TRUE(AdsManager::instance);
        EXPECT_FALSE(Prefs::HasKey("ConsentAd"));
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Prefs::GetInt("RemoveAds", -1), 0) << "the shipped remote switch has ads on";
    }
    AdsConsentFirstController::SetUnattended(false);
    ServicesConfig::Override(std::nullopt);
}

class VarnServicesCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Anything left under
        // the same name is removed first, so each test starts with an empty folder.
        folder = fs::temp_directory_path() / ("varn-events-command-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        store = (folder / "progress.db").string();
    }
    void TearDown() override {
        fs::remove_all(folder);
        AdsConsentFirstController::SetUnattended(false);
    }
    int Run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        // The store option goes in front, because the arguments begin with the command or with
        // other options that come before it.
        args.insert(args.begin(), {"--store", store});
        return RunVarn(args, out, err);
    }

    fs::path folder;
    std::string store;
    std::ostringstream out, err;
};

TEST_F(VarnServicesCommandTest, AHeadlessPlayStoresItsEventsBesideTheStoreForVarnEvents) {
    // Having no event store yet is not an error: the command explains it on the error stream and
    // returns 0.
    EXPECT_EQ(Run({"events"}), 0);
    EXPECT_NE(err.str().find("no events have been stored"), std::string::npos) << err.str();

    ASSERT_EQ(Run({"play", "--headless", "--seconds", "9"}), 0) << err.str();
    EXPECT_TRUE(AdsConsentFirstController::IsUnattended());
    EXPECT_TRUE(fs::exists(folder / "events.db"));

    ASSERT_EQ(Run({"events", "--json"}), 0) << err.str();
    nlohmann::json listed = nlohmann::json::parse(out.str());
    ASSERT_TRUE(listed.is_array());
    bool impression = false;
    for (const auto& event : listed) impression |= event["name"] == "ad_impression" && event["sdk"] == "analytics";
    EXPECT_TRUE(impression) << out.str();
    EXPECT_FALSE(AdsConsentFirstController::IsUnattended()) << "only a play run is unattended";

    ASSERT_EQ(Run({"events", "--name", "ad_impression"}), 0);
    std::istringstream lines(out.str());
    std::string line;
    int analytics = 0, attribution = 0;
    while (std::getline(lines, line)) {
        // Both SDKs record an impression under this name, each with its own parameters.
        analytics += line.find("\tanalytics\tad_impression\t{\"ad_platform\":\"AppLovin\"") != std::string::npos;
        attribution +=
            line.find("\tattribution\tad_impression\t{\"ad_platform\":\"Simulated Network\"") != std::string::npos;
    }
    EXPECT_GE(analytics, 1) << out.str();
    // Every impression goes to both SDKs, so the two counts have to agree.
    EXPECT_EQ(analytics, attribution) << out.str();

    ASSERT_EQ(Run({"events", "--since", "1h", "--name", "ad_impression"}), 0);
    EXPECT_FALSE(out.str().empty());
    // A start in the far future is valid and simply matches nothing, whereas text that is no time
    // at all returns 2.
    ASSERT_EQ(Run({"events", "--since", "2999-01-01"}), 0);
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Run({"events", "--since", "last tuesday"}), 2);
    EXPECT_NE(err.str().find("--since takes"), std::string::npos);
}

// `events` only reads: a store option naming any file, or a damaged event store beside it,
// leaves every file as it was.
TEST_F(VarnServicesCommandTest, EventsReadsOnlyAndRefusesWhatIsNotAnEventStore) {
    const std::string notes = (folder / "notes.txt").string();
    std::ofstream(notes) << "my notes";
    // Calls RunVarn directly, since Run() would add a store option of its own. For this store the
    // events would be in notes-events.db, which reading must not create.
    const std::vector<std::string> args = {"--store", notes, "events"};
    EXPECT_EQ(RunVarn(args, out, err), 0);
    EXPECT_FALSE(fs::exists(folder / "notes-events.db"));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command looks at it.
    std::ofstream(folder / "notes-events.db") << "junk";
    err.str({});
    EXPECT_EQ(RunVarn(args, out, err), 2);
    EXPECT_NE(err.str().find("is not an event store"), std::string::npos) << err.str();
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    // Only the notes and the damaged store may be there, with no extra file left by the attempt to
    // open it.
    EXPECT_EQ(files, 2u);
    std::ifstream in(notes);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "my notes");
}

TEST_F(VarnServicesCommandTest, AConfigurationNamedOnTheCommandLineIsTheOneRead) {
    const std::string config = (folder / "custom.json").string();
    nlohmann::json text = ShippedConfig();
    text["ads"]["adUnits"]["interstitial"] = "broken";
    std::ofstream(config) << text.dump();
    ASSERT_EQ(Run({"--config", config, "events"}), 0);
    EXPECT_EQ(ServicesConfig::Locate(), config);
    EXPECT_FALSE(ServicesConfig::Current().ads.on);
    // The path given on the command line stays in force after the command returns, so it is
    // cleared here. The ads being on again shows that the broken file is no longer read.
    ServicesConfig::SetPath({});
    EXPECT_TRUE(ServicesConfig::Current().ads.on);
}

}  // namespace
}  // namespace varn::test

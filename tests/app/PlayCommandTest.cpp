/*
 * Runs the play command through RunVarn and checks how game seconds become frames, how a scene is
 * chosen, and when a desktop client takes over from the headless run. The client is the global
 * function g_windowedPlay, which a test may set and the fixture clears afterwards. Each test has a
 * store of its own, so no progress carries over between tests.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/PlayCommand.h"

namespace varn::test {
namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    // The global outlives the test. A client set by a test can hold a reference to that test's
    // locals, so a later call to it would write to a dead object.
    ~PlayCommandTest() override { g_windowedPlay = nullptr; }

    CommandResult Play(std::vector<std::string> args) {
        args.insert(args.begin(), {"--store", dir_.File("progress.db"), "play"});
        return RunVarnArgs(args);
    }

    TempDir dir_;
};

TEST_F(PlayCommandTest, HeadlessStartsAtSceneZeroForTheGivenGameSeconds) {
    CommandResult result = Play({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(result.code, 0) << result.err;
    // 0.5 s at 60 frames a second makes 30 frames.
    EXPECT_NE(result.out.find("played 'ConsentSplash' headless: 30 frames of 1/60 s (0.5 s of game time)"),
              std::string::npos)
        << result.out;
}

TEST_F(PlayCommandTest, TheHeadlessDemoRunsTenSecondsByDefault) {
    CommandResult result = Play({"--headless"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("600 frames"), std::string::npos) << result.out;
}

TEST_F(PlayCommandTest, ASceneCanBeChosenByNameOrIndexAndAnUnknownOneIsAUsageError) {
    CommandResult byName = Play({"--headless", "--seconds", "0.1", "--scene", "RunnerTest"});
    EXPECT_EQ(byName.code, 0) << byName.err;
    EXPECT_NE(byName.out.find("played 'RunnerTest'"), std::string::npos) << byName.out;
    // Zero seconds is valid and plays 0 frames. Index 99 and the name RunnerTest lead to the same
    // scene.
    CommandResult byIndex = Play({"--headless", "--seconds", "0", "--scene", "99"});
    EXPECT_NE(byIndex.out.find("played 'RunnerTest' headless: 0 frames"), std::string::npos) << byIndex.out;

    CommandResult unknown = Play({"--headless", "--scene", "Atlantis"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("no scene 'Atlantis'"), std::string::npos) << unknown.err;
}

TEST_F(PlayCommandTest, TheDesktopClientTakesOverUnlessHeadlessIsAsked) {
    std::vector<PlayOptions> calls;
    g_windowedPlay = [&calls](const PlayOptions& options) {
        calls.push_back(options);
        return 0;
    };
    EXPECT_EQ(Play({"--seconds", "2", "--scene", "RunnerTest"}).code, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].seconds, 2.0);
    EXPECT_EQ(calls[0].scene, "RunnerTest");
    EXPECT_EQ(calls[0].storePath, dir_.File("progress.db"));

    // The client is still installed here, so a call count that stays at 1 shows that --headless
    // passes it by.
    CommandResult headless = Play({"--headless", "--seconds", "0"});
    EXPECT_EQ(headless.code, 0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PlayCommandTest, WithoutAClientItSaysSoAndRunsHeadless) {
    CommandResult result = Play({"--seconds", "0"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find("no desktop client in this build; running headless"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("headless"), std::string::npos);
}

}  // namespace
}  // namespace varn::test

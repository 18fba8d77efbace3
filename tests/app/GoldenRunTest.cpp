#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppTestSupport.h"
#include "app/GoldenRun.h"

namespace varn::test {
namespace {

// The hash of the open world's state after a minute of scripted play at seed 1 (GoldenRun).
// A change that alters gameplay on purpose changes it: print the new value with
//   build/bin/varn golden
// and put it here; `varn golden --state` before and after the change shows what moved.
constexpr const char* kOpenWorldGolden = "ee9046a02bbe0177";

TEST(GoldenRunTest, TheOpenWorldAfterAMinuteOfScriptedPlayIsTheRecordedOne) {
    TempDir dir;
    const GoldenRun::Result first = GoldenRun::Play(dir.File("first.db"));
    const GoldenRun::Result second = GoldenRun::Play(dir.File("second.db"));
    ASSERT_FALSE(first.state.empty());
    // Two runs in one process must agree: state left behind by a run (a class-level field, a
    // service outliving its engine) would show here before it shows on another machine.
    if (first.hash != second.hash) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        std::ofstream(folder / "varn-golden-first.state") << first.state;
        std::ofstream(folder / "varn-golden-second.state") << second.state;
        FAIL() << "two runs of the same seed differ; their states are in " << (folder / "varn-golden-first.state")
               << " and " << (folder / "varn-golden-second.state");
    }
    if (first.hash != kOpenWorldGolden) {
        const std::filesystem::path saved = std::filesystem::temp_directory_path() / "varn-golden-open-world.state";
        std::ofstream(saved) << first.state;
        ADD_FAILURE() << "the open world's state after " << GoldenRun::kSeconds << " s of scripted input at seed "
                      << GoldenRun::kSeed << " hashes to " << first.hash << ", not the recorded " << kOpenWorldGolden
                      << ".\nIf gameplay changed on purpose, record the new value: run `build/bin/varn golden` and "
                         "put its hash in kOpenWorldGolden (tests/app/GoldenRunTest.cpp). To see what changed, "
                         "compare `varn golden --state` before and after the change; this run's state is in "
                      << saved.string();
    }
}

TEST(GoldenRunTest, TheStateNamesObjectsKeysAndJournalAndTheInputMatters) {
    TempDir dir;
    const GoldenRun::Result one = GoldenRun::Play(dir.File("one.db"), 10.0, 1);
    EXPECT_NE(one.state.find("object /GameManager "), std::string::npos);
    EXPECT_NE(one.state.find("\nkey "), std::string::npos);
    EXPECT_NE(one.state.find("\njournal "), std::string::npos);
    EXPECT_NE(GoldenRun::Play(dir.File("two.db"), 10.0, 2).hash, one.hash);
}

}  // namespace
}  // namespace varn::test

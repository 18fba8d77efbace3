/*
 * Runs scenario scripts through the real runner and checks the exit code, the summary on the
 * output stream and the messages on the error stream. Two tables drive parameterised tests against
 * the RunnerTest scene: one of expectations that come out false, one of commands that can't be
 * carried out. The tests after them cover several files in one run, where nothing may carry over
 * from one file to the next, and the private store folder a run works in. Exit code 0 means that
 * all passed, 1 that something failed while running, and 2 that a script didn't parse.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppTestSupport.h"
#include "app/ScenarioContext.h"
#include "platform/engine/Random.h"
#include "scenes/GameScenes.h"

namespace varn::test {
namespace {

// A row whose found text is empty is one that must pass, not fail.
struct Failing {
    const char* setup;        // lines run before the expectation (after the scene loads)
    const char* expectation;  // the line that must fail
    const char* found;        // what the failure must say it found
};

// The values are those RunnerTest starts with, so changing that scene means changing this table.
// The row for 1.50002 keeps the equality tolerance below 0.00002. A stored value matches only
// under its own type: Coins set as an int isn't found as a float, though both are 120. For the
// position relative to Shelf, the offset -10 0 4.5 leads to (0, 0, 4.5), which puts Shelf at (10,
// 0, 0), and the Crate at (0, 0, 5) is 0.5 away from that.
const Failing kFailing[] = {
    {"", "expect RunnerManager.counter == 3", "found 0"},
    {"", "expect RunnerManager.counter > 0", "found 0"},
    {"", "expect RunnerManager.speed > 2", "found 1.5"},
    {"", "expect RunnerManager.speed == 1.50002", "found 1.5"},
    {"", "expect RunnerManager.note == \"done\"", "found \"ready\""},
    {"", "expect RunnerManager.flag == true", "found false"},
    {"", "expect RunnerManager.target == null", "found /Shelf/Box1"},
    {"", "expect RunnerManager.probe == Hidden", "found RunnerProbe on /Crate"},
    {"", "expect RunnerManager.boxes[2] == /Shelf/Box1", "found /Shelf/Box2"},
    {"", "expect /Crate.position == 1 2 3", "found (0, 0, 5)"},
    {"", "expect active Hidden true", "found false"},
    {"", "expect visible /Shelf/Box2 true", "found false"},
    {"", "expect text /Canvas/Panel/CountButton == \"Go\"", "found \"Count\""},
    {"", "expect position Crate 0 0 0", "found (0, 0, 5), 5 from (0, 0, 0)"},
    {"", "expect position Crate at Shelf offset -10 0 4.5", "found (0, 0, 5), 0.5 from (0, 0, 4.5)"},
    {"", "expect pref int Coins == 1", "found no key 'Coins'"},
    {"pref set int Coins 120", "expect pref float Coins == 120", "found int 120"},
    {"pref set float Volume 0.5", "expect pref float Volume > 0.5", "found float 0.5"},
    {"pref set string Name \"Ada\"", "expect pref absent Name", "found string \"Ada\""},
    {"", "expect log contains \"never said\"", "found no such line among"},
    {"call RunnerManager Say \"said once\"", "expect log lacks \"once\"", "found \"said once\""},
    {"call RunnerManager Say \"said once\"", "expect log count \"said\" >= 2", "found 1"},
    {"", "expect timescale == 0", "found 1"},
    {"", "expect journal \"network.\" > 0", "found 0"},
    {"", "expect state Dancer \"Jump\"", "found \"Idle\""},
    {"", "expect param Dancer \"Speed\" > 1", "found 0"},
    {"", "expect param Dancer \"Nope\" == 1", "found no parameter \"Nope\""},
    {"", "expect playing Speaker true", "found false"},
    {"", "expect scene 99", ""},  // holds: a control for the table's own setup
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Failing.
// Without it a failing case would be shown as the raw bytes of three pointers.
void PrintTo(const Failing& c, std::ostream* out) {
    *out << c.expectation;
}

class ScenarioFailingExpectationTest : public ::testing::TestWithParam<Failing> {};

TEST_P(ScenarioFailingExpectationTest, PrintsFileLineTheExpectationAndWhatWasFound) {
    const Failing& c = GetParam();
    std::string script = std::string("scene RunnerTest\n") + c.setup + "\n" + c.expectation + "\n";
    CommandResult result = RunScenarioText(script);
    if (std::string(c.found).empty()) {
        EXPECT_EQ(result.code, 0) << result.err;
        return;
    }
    EXPECT_EQ(result.code, 1) << c.expectation;
    // The message repeats the expectation as it was written, then says what was found. Only the
    // beginning of the found part has to match, so a row may leave out the rest.
    std::string wanted = std::string("test.scn:3: ") + c.expectation + ": " + c.found;
    EXPECT_NE(result.err.find(wanted), std::string::npos) << "wanted: " << wanted << "\nerr: " << result.err;
    // The failure itself goes to the error stream; the output stream holds nothing but the
    // summary.
    EXPECT_EQ(result.out, "0 passed, 1 failed\n");
}

INSTANTIATE_TEST_SUITE_P(Expectations, ScenarioFailingExpectationTest, ::testing::ValuesIn(kFailing));

struct Broken {
    // May hold two commands, where the first prepares the state that the second one trips over.
    const char* line;
    const char* message;
};

// Lines that parse but cannot be carried out in the scene.
const Broken kBroken[] = {
    {"call Missing Tick", "no object named 'Missing'"},
    {"tap /Nowhere/Button", "no scene root named 'Nowhere'"},
    {"tap /Shelf/Box7", "'/Shelf' has no child named 'Box7'"},
    {"tap Crate", "'/Crate' has no Button"},
    {"expect text Crate == \"x\"", "'/Crate' has no Text"},
    {"expect state Crate \"Idle\"", "'/Crate' has no Animator"},
    {"expect playing Crate true", "'/Crate' has no AudioSource"},
    {"expect RunnerProbe@Shelf.hits == 0", "'/Shelf' has no RunnerProbe"},
    {"expect RunnerManager.boxes[5] == null", "'RunnerManager.boxes' has 3 entries: [5] is out of range"},
    {"expect Shelf:5 == null", "'Shelf' has 3 children: there is no :5"},
    {"expect /Crate.nothing == 1", "no component of '/Crate' has a field 'nothing'"},
    {"set Crate.nothing 1", "no component of '/Crate' has a field 'nothing'"},
    {"set /Crate.layer 40", "layer 40 is outside 0..31"},
    {"call Hidden Nope", "no component of '/Hidden' has an operation 'Nope'"},
    {"contact enter Crate Gate", "'Crate' has no trigger collider"},
    {"contact enter Gate Shelf", "'Shelf' has no collider"},
    {"set RunnerManager.target null\nexpect RunnerManager.target.name == \"x\"", "'RunnerManager.target' is null"},
    {"set RunnerManager.target null\nmove RunnerManager.target 1 2 3", "'RunnerManager.target' is null"},
    {"set RunnerManager.probe RunnerManager", "does not take RunnerManager"},
};

void PrintTo(const Broken& c, std::ostream* out) {
    *out << c.line;
}

class ScenarioBrokenCommandTest : public ::testing::TestWithParam<Broken> {};

// An expectation that is false lets the file go on, but a command that can't be carried out ends
// it. The added last line would fail if it ran, because the counter isn't 99, and its text would
// then be in the error output. Its absence shows that the line was skipped.
TEST_P(ScenarioBrokenCommandTest, FailsTheFileAndSkipsTheRest) {
    const Broken& c = GetParam();
    CommandResult result =
        RunScenarioText(std::string("scene RunnerTest\n") + c.line + "\nexpect RunnerManager.counter == 99\n");
    // The code is 1 and not 2, because these lines parse and only fail once the scene is there.
    EXPECT_EQ(result.code, 1) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << "line: " << c.line << "\nerr: " << result.err;
    EXPECT_NE(result.err.find("test.scn: the rest of the file is skipped"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("== 99"), std::string::npos) << "the line after the error ran:\n" << result.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, ScenarioBrokenCommandTest, ::testing::ValuesIn(kBroken));

TEST(ScenarioRun, EveryFailedExpectationOfAFileIsReported) {
    CommandResult result = RunScenarioText(
        "scene RunnerTest\n"
        "expect RunnerManager.counter == 1\n"
        "call RunnerManager Tick\n"
        "expect RunnerManager.counter == 1\n"
        "expect RunnerManager.counter == 5\n");
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("test.scn:2: expect RunnerManager.counter == 1: found 0"), std::string::npos);
    // An expectation that holds prints nothing.
    EXPECT_EQ(result.err.find("test.scn:4:"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("test.scn:5: expect RunnerManager.counter == 5: found 1"), std::string::npos);
    // The summary counts files, so two failures in one file are still one failed.
    EXPECT_EQ(result.out, "0 passed, 1 failed\n");
}

// The script parses without a scene line; the missing object is noticed only when the expectation
// runs, hence code 1.
TEST(ScenarioRun, BeforeAnySceneThereIsNothingToFind) {
    CommandResult result = RunScenarioText("expect RunnerManager.counter == 0\n");
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("no active RunnerManager in the scene"), std::string::npos) << result.err;
}

TEST(ScenarioRun, CountsFilesAndGivesTheWorstExitCode) {
    TempDir dir;
    std::string pass = dir.Write("pass.scn", "scene RunnerTest\nexpect RunnerManager.counter == 0\n");
    std::string fail = dir.Write("fail.scn", "scene RunnerTest\nexpect RunnerManager.counter == 1\n");
    // The operator ~ doesn't exist, so this file fails to parse, unlike fail.scn, which parses and
    // fails as it runs.
    std::string bad = dir.Write("bad.scn", "scene RunnerTest\nexpect RunnerManager.counter ~ 1\n");
    struct Case {
        std::vector<std::string> files;
        int code;
        const char* summary;
    };
    // The last row shows that the code is the highest of all files and not that of the first
    // failure: 1, 0 and 2 give 2. A file that doesn't parse counts as failed, and files after a
    // failure still run.
    const Case cases[] = {
        {{pass}, 0, "1 passed, 0 failed\n"},
        {{pass, pass}, 0, "2 passed, 0 failed\n"},
        {{pass, fail}, 1, "1 passed, 1 failed\n"},
        {{fail, pass, bad}, 2, "1 passed, 2 failed\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        ScenarioRunner runner(BuildGameScenes(), out, err);
        EXPECT_EQ(runner.RunFiles(c.files), c.code) << err.str();
        EXPECT_EQ(out.str(), c.summary);
    }
}

TEST(ScenarioRun, EachFileStartsWithAFreshStoreSeedOneAndAnEmptyLog) {
    // Three rolls in a row, so a generator left over from the first file would show.
    Random::InitState(1);
    // The expected rolls are drawn here from the same generator with seed 1 and written into the
    // script as numbers. This has to happen before the runner starts, since Random is shared by
    // the whole process.
    std::string rolls;
    for (int i = 0; i < 3; ++i) {
        rolls += "call RunnerManager Roll\nexpect RunnerManager.roll == " + std::to_string(Random::Range(1, 7)) + "\n";
    }
    TempDir dir;
    // After the same three rolls this file leaves something of each kind behind: a stored value, a
    // log line, and a generator with another seed and one more roll taken.
    std::string first = dir.Write("first.scn", "scene RunnerTest\n" + rolls +
                                                   "pref set int Coins 5\n"
                                                   "call RunnerManager Say \"from the first file\"\n"
                                                   "seed 99\n"
                                                   "call RunnerManager Roll\n");
    // The store and the log are checked before the scene loads, so that the scene can't hide what
    // was left over. The rolls must then come out as they did in the first file.
    std::string second = dir.Write("second.scn",
                                   "expect pref absent Coins\n"
                                   "expect log lacks \"first file\"\n"
                                   "scene RunnerTest\n" +
                                       rolls);
    std::ostringstream out, err;
    ScenarioRunner runner(BuildGameScenes(), out, err);
    EXPECT_EQ(runner.RunFiles({first, second}), 0) << err.str();
    EXPECT_EQ(out.str(), "2 passed, 0 failed\n");
}

// Some editors start a file with an invisible UTF-8 byte-order mark: it once made the first
// command unknown ("unknown command 'scene'") with nothing visible to show why.
TEST(ScenarioRun, AByteOrderMarkAtTheStartIsSkipped) {
    // The byte-order mark is the three bytes EF BB BF. In the second script the literal is split
    // after them because the f of "frames" is a hex digit and would be read as part of the \xBF
    // escape.
    CommandResult result = RunScenarioText("\xEF\xBB\xBFscene 0\npref set int Coins 5\nexpect pref int Coins == 5\n");
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "1 passed, 0 failed\n");
    // Only at the very start: elsewhere it is still an error, named.
    CommandResult inside = RunScenarioText(
        "scene 0\n\xEF\xBB\xBF"
        "frames 1\n");
    EXPECT_EQ(inside.code, 2);
}

// A remote value is the service's text: a carriage return or terminal escapes in it once reached
// the log (and the terminal) as they were.
TEST(ScenarioRun, RemoteValuesReachTheLogWithTheirControlCharactersEscaped) {
    // The backslashes in the expectation are undone twice, by C++ and then by the script's string
    // syntax: four in this source are two in the script and one in the text searched for. The log
    // must therefore hold the visible characters \x1b and \x0d in place of the control bytes.
    CommandResult result = RunScenarioText(
        "remote set someKey \"red\x1b[31m\rforged\"\n"
        "scene 0\nframes 3\n"
        "expect log contains \"Fetched value for 'someKey': red\\\\x1b[31m\\\\x0dforged\"\n");
    EXPECT_EQ(result.code, 0) << result.err << result.out;
}

TEST(ScenarioRun, EachFileStartsAFreshGameWhateverTheFileBeforeLeftRunning) {
    // The first script ends by expecting both mission flags to be true. Without that, the second
    // could find them false merely because no mission had ever started.
    TempDir dir;
    // Car mission 1 started from the phone and left running, its speed timer on too.
    std::string first = dir.Write("first.scn",
                                  "scene Varn_GamePlay\n"
                                  "frames 2\n"
                                  "call VarnManager mblmissioncal 1\n"
                                  "seconds 2.1\n"
                                  "tap /Overlays/SceneLoading/PlayBtn\n"
                                  "frames 2\n"
                                  "set Varn_MissionHandler.boolspeed true\n"
                                  "expect Varn_MissionHandler.genericlevel == true\n"
                                  "expect Varn_MissionHandler.boolspeed == true\n");
    // With no mission running, leaving a car fails nothing.
    std::string second = dir.Write("second.scn",
                                   "framedt 0.015625\n"
                                   "scene Varn_GamePlay\n"
                                   "frames 2\n"
                                   "expect Varn_MissionHandler@/MissionLevels/MissionLevel1.genericlevel == false\n"
                                   "expect Varn_MissionHandler@/MissionLevels/MissionLevel1.boolspeed == false\n"
                                   "call VarnManager CheckCarAds\n"
                                   "seconds 5.1\n"
                                   "call VarnManager ExitCarFuncation\n"
                                   "seconds 6\n"
                                   "expect log lacks \"genericlevel\"\n"
                                   "expect active /Overlays/failUI false\n");
    std::ostringstream out, err;
    // One runner takes both files in one process, so state kept outside the scene would reach the
    // second file.
    ScenarioRunner runner(BuildGameScenes(), out, err);
    EXPECT_EQ(runner.RunFiles({first, second}), 0) << err.str();
    EXPECT_EQ(out.str(), "2 passed, 0 failed\n");
}

TEST(ScenarioRun, TheStoreOfARunLivesInAPrivateFolderRemovedAfterwards) {
    namespace fs = std::filesystem;
    // Declared outside the block so that the folder can still be looked for after the context is
    // destroyed.
    std::string folder;
    {
        ScenarioContext context(BuildGameScenes());
        // A copy of the path, because opening a fresh store changes what the context returns.
        const fs::path store = context.StorePath();
        ASSERT_FALSE(store.empty());
        folder = store.parent_path().string();
        EXPECT_TRUE(store.parent_path().filename().string().starts_with("varn-scenario-")) << folder;
        const fs::perms access = fs::status(folder).permissions();
        // Masks out the owner's bits: with mode 0700 nothing remains, while a folder readable by
        // the group would leave a bit set.
        EXPECT_EQ(access & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << "only ours";
        EXPECT_FALSE(fs::is_symlink(store));
        std::string error;
        ASSERT_TRUE(context.OpenFreshStore(error)) << error;
        EXPECT_NE(context.StorePath(), store.string());
        EXPECT_FALSE(fs::exists(store)) << "the earlier store goes at once";
    }
    // The context's destructor has run at the end of the block and must have taken the whole
    // folder with it, not just the store file.
    EXPECT_FALSE(fs::exists(folder));
}

// The names the runner used to take were known in advance: a link planted under one of them
// made a run write into whatever it pointed at.
TEST(ScenarioRun, ALinkPlantedInTheTemporaryFolderIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const fs::path temporary = fs::temp_directory_path();
    // The process id keeps test processes that run side by side from using the same file.
    const fs::path victim = temporary / ("varn-victim-" + std::to_string(::getpid()) + ".db");
    { std::ofstream(victim) << "the player's progress"; }
    std::vector<fs::path> planted;
    // The script below opens a store and then a fresh one, so links are planted for more than one
    // counter value.
    for (int counter = 1; counter <= 3; ++counter) {
        const fs::path link =
            temporary / ("varn-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter) + ".db");
        std::error_code ec;
        fs::create_symlink(victim, link, ec);
        // Only links made here are remembered, so the clean-up leaves a file that already had the
        // name alone.
        if (!ec) planted.push_back(link);
    }
    CommandResult result = RunScenarioText("pref set int Coins 5\nstore fresh\npref set int Coins 6\n");
    EXPECT_EQ(result.code, 0) << result.err;
    std::ifstream in(victim);
    // The extra parentheses around the first iterator are needed: without them C++ reads the line
    // as the declaration of a function called text.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the player's progress");
    // With an error code, remove doesn't throw, so a failed clean-up can't fail the test. It
    // deletes the link itself and not the file it points to.
    std::error_code ec;
    for (const fs::path& link : planted) fs::remove(link, ec);
    fs::remove(victim, ec);
}

}  // namespace
}  // namespace varn::test

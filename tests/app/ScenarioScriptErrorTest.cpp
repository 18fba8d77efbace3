/*
 * Checks what the scenario parser refuses and how it says so. Scripts are parsed in full before a
 * line of them runs, so one mistake anywhere means exit code 2 and no effect on the scene. A table
 * of bad lines pins the message for each mistake, while the separate tests cover size limits,
 * unreadable paths, several files at once, comments and marks. Most of them go through
 * RunScenarioText, which takes the script as text; those that need real paths call ScenarioRunner
 * or the command line instead.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

// A row belongs here when the mistake shows without the scene. RunnerManager.nope qualifies
// because RunnerManager is a component type whose fields are known in advance. A path such as
// /Crate.nothing depends on what the object carries, so it is found out only when the script runs,
// with code 1 instead of 2.
struct BadLine {
    const char* line;
    // Searched for anywhere in the error, so a row may leave out the usage text or the offending
    // value. Argument counts leave out the command word: "expect RunnerManager.speed == 1 2 3 4 5"
    // has a path, a comparison and five numbers, which makes the 7 in its message.
    const char* message;  // what the error must say (a fragment)
};

// Each line follows a good first line, so the error must name line 2.
const BadLine kBadLines[] = {
    {"frobnicate 3", "unknown command 'frobnicate'"},
    {"\"frames\" 3", "unknown command \"frames\""},
    {"frames", "'frames' takes 1 argument, got 0 (usage: frames N)"},
    {"frames 1 2", "'frames' takes 1 argument, got 2"},
    {"move Crate 1 2", "'move' takes 4 arguments, got 3 (usage: move OBJ X Y Z)"},
    {"frames ten", "bad number 'ten'"},
    {"seconds 1.2.3", "bad number '1.2.3'"},
    {"frames 2.5", "frame count must be a whole number, not 2.5"},
    {"frames -1", "frame count -1 is outside 0..2147483647"},
    {"seed 99999999999", "outside the int range"},
    {"framedt 0", "frame time 0 must be from 0.0001 to"},
    {"framedt 1e-300", "frame time 1e-300 must be from 0.0001 to"},
    {"framedt -0.01", "frame time -0.01 must be from 0.0001 to"},
    {"seconds 1e30", "seconds 1e30 is outside 0..86400"},
    {"seconds -1", "seconds -1 is outside 0..86400"},
    {"seconds 1e400", "the number 1e400 is outside the range of a double"},
    {"pref set float F 1e39", "value 1e39 is outside the float range"},
    {"pref set float F -1e39", "value -1e39 is outside the float range"},
    {"pref set float F 1e-50", "value 1e-50 is too small for a float (it would be saved as 0)"},
    {"pref set int \"\" 1", "empty name"},
    {"pref set int \"two\tparts\" 1", "the key holds a tab, a line break"},
    {"pref set string K \"a\tb\"", "the value holds a tab or a line break"},
    {"expect A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@Crate.hits == 1", "nests 17 components with '@' (at most 16)"},
    {"frames \"3\"", "frame count is a number, not the string \"3\""},
    {"call RunnerManager SetNote \"oops", "unterminated string"},
    {"call RunnerManager SetNote \"bad \\n escape\"", "unknown escape '\\n'"},
    {"call RunnerManager SetNote \"a\"b", "a blank must follow the string"},
    {"call RunnerManager SetNote x\"a\"", "a quote inside the word"},
    {"expect RunnerManager.counter =~ 3", "unknown comparison '=~' (one of == != < <= > >=)"},
    {"expect RunnerManager.counter 3 ==", "unknown comparison '3'"},
    {"expect RunnerManager..counter == 3", "empty field name after '.'"},
    {"expect RunnerManager.boxes[x] == null", "bad list index 'x'"},
    {"expect RunnerManager.boxes[-1] == null", "bad list index '-1'"},
    {"expect RunnerManager.boxes[1 == null", "missing ']'"},
    {"tap Shelf:", "bad child index '' after ':'"},
    {"tap .Shelf", "starts with '.' instead of a name"},
    {"expect /Crate/ == null", "empty object name in the path"},
    {"tap Shelf/Box0", "'/' in the middle of 'Shelf/Box0'"},
    {"tap @start", "'@start' is a mark"},
    {"expect Shelf.name@x == 1", "before '@' comes a component type name, not 'Shelf.name'"},
    {"tap Button@", "names no object after '@'"},
    {"expect Nope@Crate.hits == 1", "unknown component type 'Nope'"},
    {"expect RunnerManager.nope == 1", "'RunnerManager' has no field 'nope'"},
    {"expect RunnerManager.probe.nope == 1", "'RunnerProbe' has no field 'nope'"},
    {"expect RunnerProbe@RunnerManager.probe.nope == 1", "'RunnerProbe' has no field 'nope'"},
    {"expect RunnerManager.counter.x == 1", "'RunnerManager.counter' is an int: it has no field 'x'"},
    {"expect RunnerManager.target.position.w == 1", "is a vector: it has only x, y and z"},
    {"expect RunnerManager.boxes.size == 1", "is a list: it has only count"},
    {"expect RunnerManager.counter[0] == 1", "is an int, not a list"},
    {"expect RunnerManager.note:0 == null", "is a string, not an object"},
    {"call RunnerManager.counter Tick", "'RunnerManager.counter' is an int, not an object"},
    {"expect RunnerManager.counter == \"three\"", "is an int and cannot compare with a string"},
    {"expect RunnerManager.note == 3", "is a string and cannot compare with an int"},
    {"expect RunnerManager.boxes == null", "is a list: compare its count or an entry"},
    {"expect RunnerManager.flag < true", "only == and != compare with a bool"},
    {"expect RunnerManager.speed == 1 2", "'RunnerManager.speed' is a float and cannot compare with two numbers (1 2)"},
    {"expect RunnerManager.speed == 1 2 3 4 5", "'expect' takes 3 to 6 arguments, got 7"},
    {"expect RunnerManager.aim == 1 2 3", "is a 2D vector and cannot compare with three numbers"},
    {"expect RunnerManager.tint.w == 1", "is a colour: it has only r, g, b and a, not 'w'"},
    {"expect RunnerManager.tint < 1 2 3", "only == and != compare with three numbers"},
    {"expect RunnerManager.speed == 12abc", "bad number '12abc'"},
    {"call RunnerManager Nope", "'RunnerManager' has no operation 'Nope'"},
    {"call RunnerManager Add", "'RunnerManager.Add' takes an int argument"},
    {"call RunnerManager Add 1.5", "'RunnerManager.Add' takes an int, not a float"},
    {"call RunnerManager Tick 1", "'RunnerManager.Tick' takes no argument"},
    {"call RunnerManager SetNote word", "argument 'word' is not an int, a float, true/false or a quoted string"},
    {"set RunnerManager.counter \"x\"", "'RunnerManager.counter' is an int, not a string"},
    {"set RunnerManager.counter 1.5", "is an int, not a float"},
    {"set RunnerManager", "'set' takes 2 to 5 arguments, got 1"},
    {"set RunnerManager 3", "'RunnerManager' does not end in a field"},
    {"set RunnerManager.counter 1 2", "'RunnerManager.counter' is an int, not two numbers (1 2)"},
    {"set RunnerManager.doubled 4", "'RunnerManager.doubled' is read-only"},
    {"set RunnerManager.aim 1 2 3", "is a 2D vector, not three numbers"},
    {"set /Crate.visible true", "'visible' cannot be set"},
    {"set RunnerProbe@Crate.childCount 1", "'childCount' cannot be set"},
    {"set RunnerManager.boxes null", "lists cannot be set"},
    {"set /Crate.position.x 1", "'/Crate.position.x' is part of a vector: set the whole of it"},
    {"set RunnerManager.tint.a 1", "is part of a colour: set the whole of it"},
    {"scene Nowhere", "no scene named 'Nowhere' in the build list"},
    {"scene 42", "no scene has build index 42"},
    {"expect scene Nowhere", "no scene named 'Nowhere' in the build list"},
    {"expect position Crate at @nowhere", "no mark '@nowhere' is set before this line"},
    {"expect position Crate 1 2 3 -1", "tolerance -1 is negative"},
    {"expect position Crate at Shelf offset 1 2", "missing offset z"},
    {"expect position Crate 1 2 3 0.1 extra", "unexpected 'extra'"},
    {"key press NoSuchKey", "unknown key 'NoSuchKey'"},
    {"key hold T", "expected press|down|up, not 'hold'"},
    {"touch", "'touch' takes 2 arguments, got 0"},
    {"object Bad.Name", "'Bad.Name' cannot be an object name"},
    {"object Box layer 40", "layer 40 is outside 0..31"},
    {"object Box tag", "missing a name"},
    {"object Box colour red", "unexpected 'colour'"},
    {"activate Crate maybe", "expected true or false, not 'maybe'"},
    {"expect active Crate", "'expect active' takes 2 arguments, got 1 (usage: expect active OBJ true|false)"},
    {"expect text Crate == Count", "expected a quoted string, not 'Count'"},
    {"expect param Dancer \"Speed\" == \"fast\"", "an animator parameter is a number or true/false"},
    {"expect journal app. == 1", "expected a quoted string, not 'app.'"},
    {"pref set bool K 1", "expected int|float|string, not 'bool'"},
    {"pref set int K 1.5", "value must be a whole number, not 1.5"},
    {"pref get int K 1", "expected set, not 'get'"},
    {"expect pref int Coins == x", "bad number 'x'"},
    {"expect pref long Coins == 1", "expected int|float|string|absent, not 'long'"},
    {"expect log maybe \"x\"", "expected contains|lacks|count, not 'maybe'"},
    {"expect log count \"x\" == -2", "count -2 is outside"},
    {"contact touch Gate Crate", "expected enter|stay|exit, not 'touch'"},
    {"store stale", "expected fresh, not 'stale'"},
    {"log flush", "expected clear, not 'flush'"},
    {"online maybe", "expected true or false, not 'maybe'"},
    {"expect", "'expect' needs something to check"},
    {"mark @ Crate", "empty mark name"},
};

// Has to share the namespace of BadLine for GoogleTest to find it. The script line alone
// identifies the row in a report.
void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << bad.line;
}

// The range rows depend on the type that receives the number. 1e400 is beyond a double, whose
// maximum is about 1.8e308. 1e39 fits a double but passes the float maximum of about 3.4e38, and
// 1e-50 lies below the smallest positive float, so it would turn into 0. 99999999999 is a whole
// number but exceeds the int maximum of 2147483647.
class ScenarioScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioScriptErrorTest, ReportsFileLineAndWhatIsWrong) {
    const BadLine& bad = GetParam();
    // The file name given here is the prefix that the error must carry.
    CommandResult result = RunScenarioText(std::string("scene RunnerTest\n") + bad.line + "\n", "bad.scn");
    EXPECT_EQ(result.code, 2) << bad.line;
    // One error, on line 2, that says what is wrong.
    EXPECT_TRUE(result.err.starts_with("bad.scn:2: ")) << result.err;
    // The first line break has to be the last character, which means exactly one error line and no
    // follow-up errors. On empty text both sides would wrap to the same value and agree; the
    // prefix check before this one rules that case out.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find(bad.message), std::string::npos) << "line: " << bad.line << "\nerr: " << result.err;
    // A script that was refused and did not run still counts as a failed file.
    EXPECT_EQ(result.out, "0 passed, 1 failed\n");
}

INSTANTIATE_TEST_SUITE_P(BadLines, ScenarioScriptErrorTest, ::testing::ValuesIn(kBadLines));

// Scripts come from outside: each limit is an error naming the file and line, never a crash.
TEST(ScenarioScript, OversizedInputIsRefusedWithItsLimit) {
    // "frames 1 " adds 9 characters to the 5000 digits, so the line is 5009 long against a limit
    // of 4096. It also has one argument too many for frames, but the length is what has to be
    // reported.
    CommandResult longLine = RunScenarioText("scene RunnerTest\nframes 1 " + std::string(5000, '1') + "\n", "long.scn");
    EXPECT_EQ(longLine.code, 2);
    EXPECT_NE(longLine.err.find("long.scn:2: the line is longer than 4096 characters (the limit)"), std::string::npos)
        << longLine.err;

    TempDir dir;
    // Reading /dev/zero does not come to an end, so the limit must be applied while reading;
    // waiting for the end of the file first would hang or use up memory. The limit of 4194304
    // bytes is 4 x 1024 x 1024. The path exists on Unix-like systems.
    CommandResult endless = RunVarnArgs({"scenario", "/dev/zero"});
    EXPECT_EQ(endless.code, 2);
    EXPECT_NE(endless.err.find("/dev/zero: cannot read the file: larger than 4194304 bytes (the limit)"),
              std::string::npos)
        << endless.err;
    // An empty file name stands for the temporary folder itself, which exists but cannot be read
    // as a script.
    CommandResult folder = RunVarnArgs({"scenario", dir.File("")});
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find("cannot read the file: a folder, not a file"), std::string::npos) << folder.err;
}

// The bad line comes last, so a runner that parsed and ran line by line would already have logged
// the text by then.
TEST(ScenarioScript, NothingRunsWhenAnyLineIsBad) {
    // The log is shared by the whole process, so lines from an earlier test have to go before its
    // contents mean anything.
    Log::Clear();
    CommandResult result = RunScenarioText(
        "scene RunnerTest\n"
        "call RunnerManager Say \"this ran\"\n"
        "frames 3\n"
        "frames x\n");
    EXPECT_EQ(result.code, 2);
    // The exit code alone would not show this: a script that ran halfway and then stopped could
    // return 2 as well.
    EXPECT_FALSE(Log::Contains("this ran"));
}

// Parsing goes on after a bad line and after a bad file, so one run lists the mistakes of both
// scripts.
TEST(ScenarioScript, ReportsEveryBadLineOfEveryFile) {
    TempDir dir;
    std::string first = dir.Write("first.scn", "frames x\nscene RunnerTest\nexpect RunnerManager.nope == 1\n");
    std::string second = dir.Write("second.scn", "# only a comment\n\n   frobnicate\n");
    std::ostringstream out, err;
    ScenarioRunner runner(BuildGameScenes(), out, err);
    EXPECT_EQ(runner.RunFiles({first, second}), 2);
    // The prefix is the path as it was handed to RunFiles, folder included, so errors from
    // different files can be told apart.
    EXPECT_NE(err.str().find(first + ":1: bad number 'x'"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(first + ":3: 'RunnerManager' has no field 'nope'"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(second + ":3: unknown command 'frobnicate'"), std::string::npos) << err.str();
    // Three bad lines in two files give two failures, because files are what is counted.
    EXPECT_EQ(out.str(), "0 passed, 2 failed\n");
}

TEST(ScenarioScript, AFileThatCannotBeReadIsAnInputError) {
    TempDir dir;
    // Names a path inside the temporary folder without writing anything there.
    std::string missing = dir.File("missing.scn");
    std::ostringstream out, err;
    ScenarioRunner runner(BuildGameScenes(), out, err);
    // Gives the same code as a script that does not parse, so a mistyped path is not mistaken for
    // a failed expectation.
    EXPECT_EQ(runner.RunFiles({missing}), 2);
    EXPECT_NE(err.str().find(missing + ": no such file"), std::string::npos) << err.str();
}

TEST(ScenarioScript, CommentsBlankLinesAndCarriageReturnsAreIgnored) {
    // The carriage returns must go, or they would stick to the last word of a line. A # starts a
    // comment only outside a string: in the last line, cutting at the # would leave an
    // unterminated string and code 2. Quotes inside a comment are not read as strings either, as
    // the odd mix after "ready" shows.
    CommandResult result = RunScenarioText(
        "# a comment\r\n"
        "\r\n"
        "scene RunnerTest   # trailing comment\r\n"
        "\t expect RunnerManager.note == \"ready\" # \"quoted\" # twice\r\n"
        "expect RunnerManager.note != \"# not a comment\"\r\n");
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "1 passed, 0 failed\n");
}

// The parser notes marks in line order, so using one too early is a mistake in the script and not
// a failure in the scene.
TEST(ScenarioScript, MarksAreKnownOnlyAfterTheLineThatSetsThem) {
    CommandResult early = RunScenarioText(
        "scene RunnerTest\n"
        "expect position Crate at @start\n"
        "mark start Crate\n");
    EXPECT_EQ(early.code, 2);
    EXPECT_NE(early.err.find("test.scn:2: no mark '@start'"), std::string::npos) << early.err;

    // The same lines in the other order. The Crate has not moved since the mark was set, so it is
    // measured against its own position and the expectation holds.
    CommandResult later = RunScenarioText(
        "scene RunnerTest\n"
        "mark start Crate\n"
        "expect position Crate at @start\n");
    EXPECT_EQ(later.code, 0) << later.err;
}

}  // namespace
}  // namespace varn::test

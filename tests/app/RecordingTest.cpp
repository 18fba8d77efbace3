/*
 * Feeds recording texts to the parser and checks three ways out of it: the fields it fills, the
 * text written back, and the player script made from it. Most tests go through Parse, which
 * expects success, and the script tests pass its result on to Script. The tables of bad input call
 * for a refusal with a given message, so a change of wording in the parser or the script writer
 * shows up here. The last tests run the replay and play commands and check their exit codes and
 * error text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AppTestSupport.h"
#include "app/Recording.h"
#include "app/RecordingScript.h"

namespace varn::test {
namespace {

const char* kStart =
    "varn-recording 1\n"
    "seed 1\n"
    "scene 0 \"ConsentSplash\"\n"
    "window 1280 720\n"
    "online true\n"
    "hashes 2\n";

// A launch frame, a pointer move and a click, a held key, a run of frames and two hashes.
const char* kBody =
    "frame 0.0166666675\n"
    "mouse move 600 400 -40 40\n"
    "mouse down 0 600 400\n"
    "frame 0.0125\n"
    "hash 2 00000000000000aa\n"
    "mouse up 0 600 400\n"
    "key down W\n"
    "frames 3 0.02\n"
    "key up W\n"
    "wheel -2\n"
    "frame 0.02\n"
    "end 6 00000000000000bb\n";

// Uses EXPECT, since gtest's ASSERT macros need a function that returns void. After a failed parse
// the caller therefore still gets a Recording, as far as it was filled, and goes on with it.
Recording Parse(const std::string& text) {
    Recording recording;
    std::string error;
    EXPECT_TRUE(Recording::Parse("game.rec", text, recording, error)) << error;
    return recording;
}

// Inputs belong to the next frame line after them, so the move and the click land in frames[1].
// The line "frames 3 0.02" fills indexes 2 to 4 and only index 2 gets inputs. The 'end' line
// counts as a hash too, which makes two from one 'hash' line.
TEST(Recording, ReadsWhatTheClientWrites) {
    const Recording recording = Parse(std::string(kStart) + kBody);
    EXPECT_EQ(recording.sceneName, "ConsentSplash");
    EXPECT_EQ(recording.hashEvery, 2);
    ASSERT_EQ(recording.frames.size(), 6u);
    EXPECT_EQ(recording.frames[1].inputs.size(), 2u);
    EXPECT_EQ(recording.frames[1].inputs[0].dx, -40);
    EXPECT_EQ(recording.frames[2].inputs.size(), 2u) << "a run's inputs go before its first frame";
    EXPECT_TRUE(recording.frames[3].inputs.empty());
    EXPECT_FLOAT_EQ(recording.frames[4].seconds, 0.02f);
    ASSERT_EQ(recording.hashes.size(), 2u);
    EXPECT_EQ(recording.hashes[1].frame, 6);
    EXPECT_EQ(recording.hashes[1].value, 0xbbu);
    EXPECT_TRUE(recording.ended);
    // The run of three and the last frame all take 0.02 s, hence 4 * 0.02.
    EXPECT_NEAR(recording.Seconds(), 0.0166666675 + 0.0125 + 4 * 0.02, 1e-6);

    // Written again, it reads back the same, frame times to the bit.
    std::ostringstream written;
    recording.Write(written);
    const Recording again = Parse(written.str());
    ASSERT_EQ(again.frames.size(), recording.frames.size());
    // EXPECT_EQ on the floats is deliberate: a writer that rounds the times to fewer digits would
    // pass a near comparison but fail here.
    for (std::size_t i = 0; i < again.frames.size(); ++i) {
        EXPECT_EQ(again.frames[i].seconds, recording.frames[i].seconds);
        EXPECT_EQ(again.frames[i].inputs.size(), recording.frames[i].inputs.size());
    }
    EXPECT_EQ(again.hashes.size(), 2u);
}

// The first window line comes before any frame and sets the recording's own size and scale. The
// second comes after a frame, so it is an input of frames[1]. A missing third value reads as scale
// 1, and scale 1 is left out again when writing.
TEST(Recording, KeepsAHighDensityWindowsScale) {
    const Recording recording = Parse(
        "varn-recording 1\nwindow 2560 1440 2\nframe 0.016\nwindow 1280 720\nframe 0.016\nend 2 0123456789abcdef\n");
    EXPECT_EQ(recording.scale, 2.0f);
    ASSERT_EQ(recording.frames[1].inputs.size(), 1u);
    EXPECT_EQ(recording.frames[1].inputs[0].scale, 1.0f);
    std::ostringstream written;
    recording.Write(written);
    EXPECT_NE(written.str().find("window 2560 1440 2\n"), std::string::npos) << written.str();
    EXPECT_NE(written.str().find("window 1280 720\n"), std::string::npos) << written.str();
}

// The values are checked in the order of the lines, each in the field for its type. In the file
// the name reads "Ada \"the\" player", so the parser must undo the backslashes.
TEST(Recording, KeepsTheStoresStartingContents) {
    const Recording recording = Parse(
        "varn-recording 1\nstore int \"Coins\" 120\nstore float \"Volume\" 0.75\n"
        "store string \"Name\" \"Ada \\\"the\\\" player\"\nframe 0.016\nend 1 0123456789abcdef\n");
    ASSERT_EQ(recording.store.size(), 3u);
    EXPECT_EQ(recording.store[0].intValue, 120);
    EXPECT_FLOAT_EQ(recording.store[1].floatValue, 0.75f);
    EXPECT_EQ(recording.store[2].text, "Ada \"the\" player");
}

struct BadLine {
    const char* text;  // follows the six lines of kStart
    const char* message;
};

const BadLine kBadLines[] = {
    {"frobnicate 1", "game.rec:7: unknown line 'frobnicate'"},
    {"frame 0", "game.rec:7: a frame time must be above 0 and at most 1 s, not 0"},
    {"frame 2", "game.rec:7: a frame time must be above 0 and at most 1 s, not 2"},
    {"frame nan", "game.rec:7: a frame time must be a finite number, not 'nan'"},
    {"frames 0 0.01", "game.rec:7: the frame count 0 is outside 1.."},
    {"frames 1500000 0.01\nframes 1500000 0.01", "game.rec:8: more than 2000000 frames (the limit)"},
    {"key down Nope", "game.rec:7: unknown key 'Nope'"},
    {"key hold W", "game.rec:7: expected key down|up, not 'hold'"},
    {"key down scancode:9999", "game.rec:7: bad key 'scancode:9999'"},
    {"mouse down 7 1 1", "game.rec:7: button 7 is outside 0..4"},
    {"mouse move 1 2 3", "game.rec:7: 'mouse move' takes 4 values, found 3"},
    {"mouse up 0 1 1 finger", "game.rec:7: 'mouse up' takes 3 values, found 4"},
    {"pad axis 1 99999", "game.rec:7: axis value 99999 is outside"},
    {"client leave", "game.rec:7: expected client resume|quit|look-released, not 'leave'"},
    {"frame 0.01\nhash 5 00000000000000aa", "game.rec:8: the frame 5 is outside 0..1"},
    {"frame 0.01\nhash 1 AA", "game.rec:8: a hash is 16 lower-case hex digits, not 'AA'"},
    {"frame 0.01\nend 2 00000000000000aa", "game.rec:8: the frame 2 is outside 0..1"},
    {"frame 0.01\nend 1 00000000000000aa\nframe 0.01", "game.rec:9: nothing may follow the 'end' line"},
    {"frame 0.01\nseed 4", "game.rec:8: 'seed' belongs to the start, before the first frame"},
    {"store int \"\" 1", "game.rec:7: the key"},
    {"store bool \"K\" 1", "game.rec:7: expected store int|float|string, not 'bool'"},
    {"frame 0.01\nkey down W", "game.rec: inputs after the last frame"},
    {"key down \"W", "game.rec:7: unterminated string"},
    {"frame 0.01\nwindow 640 480 9", "game.rec:8: the scale must be from 0.25 to 8, not 9"},
    {"frame 0.01\nwindow 640", "game.rec:8: 'window' takes 2 values, found 1"},
};

TEST(Recording, ABadLineNamesTheFileAndTheLine) {
    for (const BadLine& bad : kBadLines) {
        SCOPED_TRACE(bad.text);
        Recording recording;
        std::string error;
        EXPECT_FALSE(Recording::Parse("game.rec", std::string(kStart) + bad.text + "\n", recording, error));
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    }
    Recording recording;
    std::string error;
    EXPECT_FALSE(Recording::Parse("notes.txt", "# a note\nhello\n", recording, error));
    EXPECT_EQ(error, "notes.txt:2: not a recording: the first line must be 'varn-recording 1'");
    EXPECT_FALSE(Recording::Parse("new.rec", "varn-recording 9\n", recording, error));
    EXPECT_EQ(error, "new.rec:1: a recording of version 9; this build reads version 1");
    EXPECT_FALSE(Recording::Load("/nonexistent/varn.rec", recording, error));
    EXPECT_EQ(error, "/nonexistent/varn.rec: no such file");
}

// Returns an empty string when the writer refuses, with the reason in error. The ending given here
// becomes the script's closing expectations: the scene name and one text on the screen.
std::string Script(const Recording& recording, std::string& error) {
    std::ostringstream out;
    RecordingScript::Ending ending;
    ending.scene = "Dorn_MainMenu";
    ending.shown = {"Play"};
    return RecordingScript::Write(recording, "game.rec", ending, out, error) ? out.str() : std::string();
}

TEST(RecordingScript, WritesEveryInputAsThePlayersCommand) {
    std::string error;
    const std::string script = Script(Parse(std::string(kStart) + kBody), error);
    ASSERT_FALSE(script.empty()) << error;
    // The launch frame and the hashes leave no line of their own, and the move keeps its position
    // but not its deltas. Times are printed as floats with nine digits, so 0.0125 becomes
    // 0.0125000002. The second "frames 1" has no framedt before it because the step is still 0.02
    // from the run.
    const char* expected =
        "scene ConsentSplash\n"
        "mouse move 600 400\n"
        "key down Mouse0\n"
        "framedt 0.0125000002\n"
        "frames 1\n"
        "key up Mouse0\n"
        "key down W\n"
        "framedt 0.0199999996\n"
        "frames 3\n"
        "key up W\n"
        "mouse wheel -2\n"
        "frames 1\n"
        "# Where the game ended.\n"
        "expect scene Dorn_MainMenu\n"
        "expect screen contains \"Play\"\n";
    EXPECT_NE(script.find(expected), std::string::npos) << script;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // 'player' is the first line.
    EXPECT_EQ(script.rfind("player\n", 0), 0u);
    // And it is a player script that parses.
    EXPECT_TRUE(ScenarioScript::Parse("out.scn", script, BuildGameScenes()).Ok());
}

struct Unwritable {
    const char* start;  // replaces kStart's lines
    const char* body;
    const char* message;
};

// Rows with a start line have just the launch frame as body, so only the start can be refused. The
// rows with an empty start rely on the defaults being acceptable. Frames count from 1 in the
// messages: an input before the second frame line is reported as frame 2.
const Unwritable kUnwritable[] = {
    {"seed 5\n", "frame 0.0166666675\n", "starts with seed 5"},
    {"store int \"Coins\" 3\n", "frame 0.0166666675\n", "from a store of 1 values"},
    {"online false\n", "frame 0.0166666675\n", "starts offline"},
    {"window 1920 1080\n", "frame 0.0166666675\n", "in a 1920x1080 window"},
    {"", "frame 0.03\n", "first frame is not the launch's"},
    {"", "frame 0.0166666675\nfinger down\nmouse down 0 10 10 touch\nframe 0.01\n", "frame 2: a touch"},
    {"", "frame 0.0166666675\nmouse move 640 360 5 0\nframe 0.01\n", "frame 2: a mouse move apart from the pointer"},
    {"", "frame 0.0166666675\nfocus lost\nframe 0.01\n", "frame 2: the window losing focus"},
    {"", "frame 0.0166666675\npad down 0\nframe 0.01\n", "frame 2: a controller"},
    {"", "frame 0.0166666675\nwindow 2560 1440 2\nframe 0.01\n", "frame 2: a high-density window"},
};

TEST(RecordingScript, RefusesWhatAPlayerScriptCannotSay) {
    for (const Unwritable& bad : kUnwritable) {
        SCOPED_TRACE(bad.message);
        std::string error;
        // The text must be a valid recording, since Parse expects success; the refusal has to come
        // from the script writer.
        const std::string text = std::string("varn-recording 1\nscene 0 \"ConsentSplash\"\n") + bad.start + bad.body;
        EXPECT_TRUE(Script(Parse(text), error).empty());
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    }
}

TEST(ReplayCommand, SaysWhatIsWrongWithTheFile) {
    TempDir dir;
    const std::string bad = dir.Write("bad.rec", "varn-recording 1\nframe 0.01\nkey press W\nframe 0.01\n");
    // A file that doesn't parse gives exit code 2. The good file further down gets past parsing
    // and fails with 1, because it can't be played here.
    CommandResult result = RunVarnArgs({"replay", bad});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find(bad + ":3: expected key down|up, not 'press'"), std::string::npos) << result.err;
    // The app's tests have no client to feed the input through.
    const std::string good = dir.Write("good.rec", std::string(kStart) + kBody);
    result = RunVarnArgs({"replay", good});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("this build has no desktop client"), std::string::npos) << result.err;
}

TEST(ReplayCommand, RecordingNeedsTheWindow) {
    TempDir dir;
    const CommandResult result = RunVarnArgs({"play", "--headless", "--record", dir.File("game.rec")});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("--record records a desktop game: it needs the window"), std::string::npos) << result.err;
    // The command must refuse before it opens the output, or an empty recording would be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("game.rec")));
}

}  // namespace
}  // namespace varn::test

/*
 * Checks how scripts that begin with `player` are parsed and run, and how a caption in such a
 * script is matched to a control on the screen. The parser tests feed text to the parser and look
 * at the errors, their line numbers and the steps; two more run whole scripts and check exit codes
 * and output. The caption tests need no running game: they search a hand-built screen whose
 * controls cover a key chip, a repeated caption and a greyed-out entry.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ScenarioScript.h"
#include "app/ScreenCaptions.h"

namespace varn::test {
namespace {

ScenarioScript ParsePlayer(const std::string& body) {
    // Static, so the scene list is built on the first call and reused for each script after it.
    static const BuildList scenes = BuildGameScenes();
    return ScenarioScript::Parse("play.scn", "player\n# a player's script\nscene 0\n" + body, scenes);
}

struct Refusal {
    const char* line;
    const char* message;  // a fragment of the error, which must name line 4
};

// Each line follows the header, a comment and a launch, so it is line 4.
const Refusal kRefusals[] = {
    {"call VarnManager DollarAdd 100", "'call' is not something a player can do"},
    {"set VarnManager.dollar 5", "'set' is not something a player can do"},
    {"activate Hero false", "'activate' is not something a player can do"},
    {"move Hero 0 0 0", "'move' is not something a player can do"},
    {"contact enter Gate Hero", "'contact' is not something a player can do"},
    {"collide Car Hero 5", "'collide' is not something a player can do"},
    {"object Sensor", "'object' is not something a player can do"},
    {"pref set int Coins 5", "'pref' is not something a player can do"},
    {"store fresh", "'store' is not something a player can do"},
    {"remote set AdsOn true", "'remote' is not something a player can do"},
    {"ads fill false", "'ads' is not something a player can do"},
    {"online false", "'online' is not something a player can do"},
    {"mark here Hero", "'mark' is not something a player can do"},
    {"log clear", "'log' is not something a player can do"},
    {"scene 1", "starts a scene only as its first command"},
    {"tap /Canvas/MainMenuPanel/PlayButton", "a player taps what they read"},
    {"tap \"\"", "a caption to tap cannot be empty"},
    {"key press Mouse5", "a mouse has the buttons Mouse0 to Mouse4"},
    {"key press Nope", "unknown key 'Nope'"},
    {"player", "'player' must be the first line"},
    {"mouse jump 1 2", "expected move|click|drag|wheel|look, not 'jump'"},
    {"mouse click 10", "'mouse' takes 3 arguments, got 2"},
    {"mouse click -1 10", "x -1 is outside 0..7680"},
    {"mouse drag 0 0 10 10 -1", "seconds -1 is outside 0..600"},
    {"mouse wheel 1000", "wheel steps 1000 is outside -100..100"},
    {"mouse look 10 10", "'mouse' takes 4 arguments, got 3"},
    {"window 100 100", "width 100 is outside 320..7680"},
    {"expect screen shows \"Play\"", "expected contains|lacks, not 'shows'"},
    {"expect screen contains Play", "expected a quoted string, not 'Play'"},
};

TEST(PlayerScript, RefusesWhatAPlayerCannotDoNamingTheLine) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.line);
        const ScenarioScript script = ParsePlayer(std::string(refusal.line) + "\nframes 1\n");
        // Asserted rather than expected, because the next checks index the first error.
        ASSERT_EQ(script.Errors().size(), 1u);
        EXPECT_EQ(script.Errors()[0].line, 4);
        EXPECT_NE(script.Errors()[0].message.find(refusal.message), std::string::npos) << script.Errors()[0].message;
    }
}

TEST(PlayerScript, TakesEverythingAPlayerCanDo) {
    const ScenarioScript script = ParsePlayer(
        "seed 3\nframedt 0.02\nwindow 1920 1080\nframes 2\nseconds 0.5\ntap \"Play\"\nkey press Space\n"
        "key down W\nkey up W\nkey press Mouse1\ntouch press Jump\ntouch down Jump\ntouch up Jump\n"
        "mouse move 10 20\nmouse click 640 360\nmouse drag 10 10 200 10 0.5\nmouse wheel -3\n"
        "mouse look 200 -40 1\nexpect scene 0\nexpect screen contains \"Play\"\nexpect screen lacks \"Quit\"\n"
        "expect RunnerManager.counter >= 0\nexpect pref int Coins == 0\nexpect log lacks \"error\"\n");
    for (const ScriptError& error : script.Errors()) ADD_FAILURE() << error.line << ": " << error.message;
    EXPECT_TRUE(script.Player());
    // The body holds 24 commands and the header's `scene 0` is the 25th step; the `player` line
    // and the comment add none.
    EXPECT_EQ(script.Steps().size(), 25u);
}

TEST(PlayerScript, PlayerOnlyWhenTheFirstLineSaysSo) {
    static const BuildList scenes = BuildGameScenes();
    // An ordinary script keeps every command, and may tap by caption too.
    const ScenarioScript ordinary = ScenarioScript::Parse(
        "plain.scn", "\n# not a player\nscene 0\ncall VarnManager DollarAdd\ntap \"Play\"\nscene 1\n", scenes);
    // The blank line and the comment come before the first command, and the second `scene` is
    // allowed here though a player script refuses it.
    EXPECT_TRUE(ordinary.Ok());
    EXPECT_FALSE(ordinary.Player());
    // `player` after a command is a mistake, not a switch.
    const ScenarioScript late = ScenarioScript::Parse("late.scn", "frames 1\nplayer\ncall VarnManager Nope\n", scenes);
    EXPECT_FALSE(late.Player());
    ASSERT_FALSE(late.Errors().empty());
    EXPECT_EQ(late.Errors()[0].line, 2);
}

TEST(PlayerScript, NothingRunsWhenALineIsRefused) {
    const CommandResult result =
        RunScenarioText("player\nscene 0\nseconds 1\ncall VarnManager DollarAdd 100\n", "cheat.scn");
    // Exit code 2 marks a script refused for its text, and the file still counts as one failure in
    // the summary.
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("cheat.scn:4: 'call' is not something a player can do"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("0 passed, 1 failed"), std::string::npos);
}

TEST(PlayerScript, ABuildWithoutTheClientSaysWhyItCannotPlay) {
    // The app's tests link no desktop client, so no input path is registered.
    const CommandResult result = RunScenarioText("player\nscene 0\nframes 1\n", "noclient.scn");
    // The script itself is well formed, so this is a failed run with code 1, not an input error
    // with code 2.
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("noclient.scn: this build has no desktop client"), std::string::npos) << result.err;
}

// The screen the caption tests share. Positions matter: the touch test names the control at index
// 1, which is Jump, so a new entry goes after it.
PlayerScreen Screen() {
    PlayerScreen screen;
    screen.width = 1280;
    screen.height = 720;
    auto add = [&screen](const char* caption, const char* chip, bool usable = true) {
        PlayerScreen::Control& control = screen.controls.emplace_back();
        control.caption = caption;
        control.chip = chip;
        control.usable = usable;
    };
    add("Play", "");
    add("Jump", "Space");
    add("Sprint", "Shift");
    // Two controls with the same caption, so that asking for it is ambiguous.
    add("Free coins", "");
    add("Free coins", "");
    add("Locked", "", false);
    add("Pause", "Esc");
    screen.texts = {"VARN", "Cash: 1200", "Mission passed!"};
    return screen;
}

struct CaptionCase {
    const char* asked;
    const char* found;  // the caption of the control found; null: none is found
    const char* error;  // a fragment of the error when none is
};

const CaptionCase kCaptionCases[] = {
    {"Play", "Play", nullptr},
    {"Jump", "Jump", nullptr},
    {"Space", "Jump", nullptr},        // the key chip on it counts
    {"Esc", "Pause", nullptr},         // so does a badge
    {"<b>Play</b>", "Play", nullptr},  // tags are not read
    {"  Free\n  roam ", nullptr, "no control on the screen reads \"Free roam\""},
    {"play", nullptr, "no control on the screen reads \"play\""},  // letters as written
    {"Pla", nullptr, "no control on the screen reads \"Pla\""},    // the whole caption
    {"Free coins", nullptr, "2 controls read \"Free coins\""},
    {"Cash: 1200", nullptr, "no control on the screen reads"},  // a text is no control
    {"Locked", "Locked", nullptr},                              // found; the tap then says it is greyed out
};

TEST(ScreenCaptions, FindsTheOneControlThatReadsTheCaption) {
    const PlayerScreen screen = Screen();
    for (const CaptionCase& c : kCaptionCases) {
        SCOPED_TRACE(c.asked);
        const ScreenCaptions::Match match = ScreenCaptions::Find(screen, c.asked);
        // A case names either the control to find or part of the error, so a found control ends
        // the round here.
        if (c.found != nullptr) {
            ASSERT_NE(match.control, nullptr) << match.error;
            EXPECT_EQ(match.control->caption, c.found);
            continue;
        }
        // When nothing matches, or more than one does, no control may be returned, so a tap cannot
        // land on a guess.
        EXPECT_EQ(match.control, nullptr);
        EXPECT_NE(match.error.find(c.error), std::string::npos) << match.error;
        // What is on the screen instead, so the script's author sees what to write.
        EXPECT_NE(match.error.find("\"Jump\" [Space]"), std::string::npos) << match.error;
        EXPECT_NE(match.error.find("\"Locked\" (greyed out)"), std::string::npos) << match.error;
    }
}

TEST(ScreenCaptions, ShowsTextsAndCaptionsAsAPlayerReadsThem) {
    const PlayerScreen screen = Screen();
    // Part of a text is enough here: 1200 is found within `Cash: 1200`, while Find wants a whole
    // caption.
    EXPECT_TRUE(ScreenCaptions::Shows(screen, "1200"));
    // Runs of blanks in the wanted text fold to one, so three spaces still match the single one on
    // the screen.
    EXPECT_TRUE(ScreenCaptions::Shows(screen, "Mission   passed!"));
    EXPECT_TRUE(ScreenCaptions::Shows(screen, "Shift"));
    EXPECT_FALSE(ScreenCaptions::Shows(screen, "Mission failed"));
    // Letters must match in case, as the screen reads VARN in capitals.
    EXPECT_FALSE(ScreenCaptions::Shows(screen, "varn"));
    PlayerScreen empty;
    EXPECT_FALSE(ScreenCaptions::Shows(empty, "Play"));
    EXPECT_EQ(ScreenCaptions::Listing(empty), "no controls");
}

TEST(ScreenCaptions, PlainDropsTagsAndFoldsBlanks) {
    EXPECT_EQ(ScreenCaptions::Plain("<size=35>47%</size>"), "47%");
    EXPECT_EQ(ScreenCaptions::Plain("<color=#ff0000>Fire</color>\n now"), "Fire now");
    // A `<` that begins no tag is ordinary text and stays.
    EXPECT_EQ(ScreenCaptions::Plain("a < b and 3<4"), "a < b and 3<4");
    EXPECT_EQ(ScreenCaptions::Plain("  \t "), "");
}

TEST(ScreenCaptions, FindsTouchControlsByTheirInputName) {
    PlayerScreen screen = Screen();
    // A touch control is found by this name rather than by its caption; both happen to read Jump
    // here.
    screen.controls[1].touchName = "Jump";
    // Comparing addresses proves that the match points into the caller's screen, not at a copy, so
    // the screen has to outlive it.
    EXPECT_EQ(ScreenCaptions::FindTouch(screen, "Jump").control, &screen.controls[1]);
    const ScreenCaptions::Match missing = ScreenCaptions::FindTouch(screen, "Fire");
    EXPECT_EQ(missing.control, nullptr);
    EXPECT_NE(missing.error.find("no touch control 'Fire' is on the screen; touch controls shown: Jump"),
              std::string::npos)
        << missing.error;
}

}  // namespace
}  // namespace varn::test

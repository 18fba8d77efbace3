/*
 * Translates a recorded game into the text of a player script, or refuses with an error when a
 * part has no equivalent. Write lets CheckLaunch compare the start with a script's launch, then
 * hands each later frame's inputs, and after them its time, to one ScriptLines. That object tracks
 * the script's frame time, pointer and window size, and counts frames not yet written, so calls
 * must come in the order of play.
 */
#include "app/RecordingScript.h"

#include <ostream>
#include <sstream>

#include "app/PlayerDevice.h"
#include "app/RecordingWriter.h"
#include "app/Resolved.h"
#include "app/ScenarioContext.h"
#include "app/ScenarioLexer.h"

namespace varn {
namespace {

// Largest wheel turn, either way, that is accepted: 100 passes, 101 does not. The error text in
// Input spells the number out, so the two change together.
constexpr int kScriptMostWheel = 100;

// Writes the frames, keeping the pointer where the script's commands leave it.
class ScriptLines {
public:
    explicit ScriptLines(std::ostream& out) : out_(out) {}

    bool Input(const RecordedInput& input, long long frame, std::string& error);
    // The script's frame time holds until the next `framedt`, so equal frames only lengthen the
    // run. On a change the old run goes out first, as its frames belong to the old time: after two
    // frames at the default time, one of 0.5 s writes `frames 2`, then `framedt 0.5`, and starts a
    // run of one.
    void Frame(float seconds) {
        if (seconds != frameTime_) {
            FlushRun();
            out_ << "framedt " << RecordingWriter::Seconds(seconds) << '\n';
            frameTime_ = seconds;
        }
        ++run_;
    }
    void FlushRun() {
        if (run_ > 0) out_ << "frames " << run_ << '\n';
        run_ = 0;
    }

private:
    bool Fail(std::string& error, long long frame, const std::string& what) {
        error = "frame " + std::to_string(frame + 1) + ": " + what + " has no player command";
        return false;
    }
    // The frames counted so far were played before this command, so they must be written first or
    // the command would act too early.
    void Line(const std::string& line) {
        FlushRun();
        out_ << line << '\n';
    }
    void PointerTo(int x, int y) {
        if (x == pointerX_ && y == pointerY_) return;
        Line("mouse move " + std::to_string(x) + " " + std::to_string(y));
        pointerX_ = x;
        pointerY_ = y;
    }

    std::ostream& out_;
    float frameTime_ = ScenarioContext::kDefaultFrameTime;
    long long run_ = 0;
    int pointerX_ = PlayerDevice::kDefaultWidth / 2, pointerY_ = PlayerDevice::kDefaultHeight / 2;
    int width_ = PlayerDevice::kDefaultWidth, height_ = PlayerDevice::kDefaultHeight;
};

bool ScriptLines::Input(const RecordedInput& input, long long frame, std::string& error) {
    using Kind = RecordedInput::Kind;
    switch (input.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            // A key the game has no name for only tells the client that keys are in use.
            if (input.key.rfind("scancode:", 0) == 0) return true;
            Line(std::string("key ") + (input.kind == Kind::KeyDown ? "down " : "up ") + input.key);
            return true;
        case Kind::MouseMove:
            // The recorded move must equal the step from the tracked pointer, because `mouse move`
            // carries only a position. From (640, 360), a move to (650, 360) with dx 10 and dy 0
            // passes; with dx 4 it is refused.
            if (input.dx != input.x - pointerX_ || input.dy != input.y - pointerY_) {
                return Fail(error, frame, "a mouse move apart from the pointer (a captured mouse)");
            }
            // The bounds follow the latest Window input, far edges excluded: at 800x600 the last
            // pixel is (799, 599).
            if (input.x < 0 || input.y < 0 || input.x >= width_ || input.y >= height_) {
                return Fail(error, frame, "a pointer outside the window");
            }
            PointerTo(input.x, input.y);
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (input.touch) return Fail(error, frame, "a touch");
            if (input.x < 0 || input.y < 0 || input.x >= width_ || input.y >= height_) {
                return Fail(error, frame, "a click outside the window");
            }
            // The button command carries no position, so the pointer is brought there first. The
            // click's position then becomes the base for checking the next move.
            PointerTo(input.x, input.y);
            Line(std::string("key ") + (input.kind == Kind::MouseDown ? "down" : "up") + " Mouse" +
                 std::to_string(input.button));
            return true;
        case Kind::Wheel:
            if (input.value == 0) return true;
            if (input.value < -kScriptMostWheel || input.value > kScriptMostWheel) {
                return Fail(error, frame, "a wheel turn of more than 100 steps");
            }
            Line("mouse wheel " + std::to_string(input.value));
            return true;
        case Kind::FocusGained:
        case Kind::ClientQuit:
            // Gaining focus changes nothing; closing the window ends the game after this frame.
            return true;
        case Kind::Window:
            if (input.scale != 1.0f) return Fail(error, frame, "a high-density window");
            if (input.x < 320 || input.x > 7680 || input.y < 240 || input.y > 4320) {
                return Fail(error, frame, "a window of " + std::to_string(input.x) + "x" + std::to_string(input.y));
            }
            width_ = input.x;
            height_ = input.y;
            Line("window " + std::to_string(input.x) + " " + std::to_string(input.y));
            return true;
        case Kind::ClientResume:
            Line("tap \"Resume (Escape)\"");
            return true;
        case Kind::FingerDown:
        case Kind::FingerUp:
            return Fail(error, frame, "a touch");
        case Kind::FocusLost:
            return Fail(error, frame, "the window losing focus");
        case Kind::PadDown:
        case Kind::PadUp:
        case Kind::PadAxis:
            return Fail(error, frame, "a controller");
        case Kind::LookReleased:
            return Fail(error, frame, "a mouse that could not be captured");
    }
    // A kind without a case above would end here and be dropped without an error, so a new Kind
    // needs its own case.
    return true;
}

// Reports only the first mismatch. `error` must be empty on entry, because success is read from
// its still being empty. The test for no frames has to stay ahead of the one that reads frames[0].
bool CheckLaunch(const Recording& recording, std::string& error) {
    if (recording.seed != 1) {
        error =
            "the recording starts with seed " + std::to_string(recording.seed) + "; a player script starts with seed 1";
    } else if (!recording.store.empty()) {
        error = "the recording starts from a store of " + std::to_string(recording.store.size()) +
                " values; a player script starts from an empty one (record with a fresh --store)";
    } else if (!recording.online) {
        error = "the recording starts offline; a player script starts online";
    } else if (recording.width != PlayerDevice::kDefaultWidth || recording.height != PlayerDevice::kDefaultHeight ||
               recording.scale != 1.0f) {
        error = "the recording starts in a " + std::to_string(recording.width) + "x" +
                std::to_string(recording.height) + " window; a player script launches in 1280x720";
    } else if (recording.frames.empty()) {
        error = "the recording has no frames";
    } else if (recording.frames[0].seconds != ScenarioContext::kDefaultFrameTime ||
               !recording.frames[0].inputs.empty()) {
        error = "the recording's first frame is not the launch's (1/60 s without input)";
    }
    return error.empty();
}

}  // namespace

bool RecordingScript::Write(const Recording& recording, const std::string& source, const Ending& ending,
                            std::ostream& out, std::string& error) {
    if (!CheckLaunch(recording, error)) return false;
    std::ostringstream body;
    body << "player\n";
    body << "# Written by `varn replay --to-script` from a recording of " << recording.frames.size() << " frames ("
         << RecordingWriter::Seconds(static_cast<float>(recording.Seconds())) << " s)";
    if (!source.empty()) body << ": " << source;
    body << "\n# Every input as the window fed it, every frame with its measured time.\n";
    body << "scene " << recording.sceneName << '\n';
    ScriptLines lines(body);
    // Frame 0 is the launch itself, which CheckLaunch has held to the default time and no input,
    // so it is not written: three such frames in a recording give `frames 2`.
    for (std::size_t i = 1; i < recording.frames.size(); ++i) {
        const Recording::Frame& frame = recording.frames[i];
        for (const RecordedInput& input : frame.inputs) {
            if (!lines.Input(input, static_cast<long long>(i), error)) return false;
        }
        lines.Frame(frame.seconds);
    }
    // No later command pushes out the last run; without this call its frames would be missing from
    // the script.
    lines.FlushRun();
    body << "# Where the game ended.\n";
    if (!ending.scene.empty()) body << "expect scene " << ending.scene << '\n';
    for (const std::string& caption : ending.shown)
        body << "expect screen contains " << ScenarioLexer::Quote(caption) << '\n';
    if (!ending.hero.empty()) {
        // Where the player's walking, jumping and driving took the hero: the same input gives the
        // same place to the last bit, so the tolerance only forgives the decimal digits.
        const Vec3& at = ending.heroPosition;
        body << "expect position " << ending.hero << ' ' << Resolved::FormatFloat(at.x) << ' '
             << Resolved::FormatFloat(at.y) << ' ' << Resolved::FormatFloat(at.z) << " 0.001\n";
    }
    // `out` receives nothing before this point, so a refused recording leaves it untouched.
    out << body.str();
    return true;
}

}  // namespace varn

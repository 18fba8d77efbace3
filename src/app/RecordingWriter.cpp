/*
 * Writes a recording to a stream as lines of text while the game runs. Start comes first, then for
 * each frame its Input calls followed by Frame, with Hash between frames and End last. Frames of
 * equal time are only counted at first; the next input, hash, change of time or End writes them as
 * one line, which keeps the lines in the order of play.
 */
#include "app/RecordingWriter.h"

#include <cstdio>
#include <ostream>

#include "app/ScenarioLexer.h"

namespace varn {
namespace {

// Input puts these words at the start of a line and the kind's numbers after them. They are part
// of the file format: recordings already written hold them as they stand here.
const char* KindWord(RecordedInput::Kind kind) {
    using Kind = RecordedInput::Kind;
    switch (kind) {
        case Kind::KeyDown:
            return "key down";
        case Kind::KeyUp:
            return "key up";
        case Kind::MouseMove:
            return "mouse move";
        case Kind::MouseDown:
            return "mouse down";
        case Kind::MouseUp:
            return "mouse up";
        case Kind::Wheel:
            return "wheel";
        case Kind::FingerDown:
            return "finger down";
        case Kind::FingerUp:
            return "finger up";
        case Kind::FocusLost:
            return "focus lost";
        case Kind::FocusGained:
            return "focus gained";
        case Kind::Window:
            return "window";
        case Kind::PadDown:
            return "pad down";
        case Kind::PadUp:
            return "pad up";
        case Kind::PadAxis:
            return "pad axis";
        case Kind::ClientResume:
            return "client resume";
        case Kind::ClientQuit:
            return "client quit";
        case Kind::LookReleased:
            return "client look-released";
    }
    return "?";
}

// Keys and texts are quoted because they may contain spaces. A float goes through Seconds for its
// exact digits, though it is not a time.
void WriteValue(std::ostream& out, const RecordedValue& value) {
    switch (value.type) {
        case RecordedValue::Type::Int:
            out << "store int " << ScenarioLexer::Quote(value.key) << ' ' << value.intValue << '\n';
            break;
        case RecordedValue::Type::Float:
            out << "store float " << ScenarioLexer::Quote(value.key) << ' '
                << RecordingWriter::Seconds(value.floatValue) << '\n';
            break;
        case RecordedValue::Type::String:
            out << "store string " << ScenarioLexer::Quote(value.key) << ' ' << ScenarioLexer::Quote(value.text)
                << '\n';
            break;
    }
}

}  // namespace

// Nine significant digits are enough to tell any two floats apart, so the text reads back to the
// same value: 1/60 becomes 0.0166666675, while 0.5 stays short.
std::string RecordingWriter::Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(seconds));
    return text;
}

// Uses only the launch fields of `start`; its frames and hashes are not looked at. A scale of 1 is
// left out, so `window 1280 720` gains a third number only on a scaled display.
void RecordingWriter::Start(const Recording& start) {
    std::ostream& out = *out_;
    out << "varn-recording " << Recording::kVersion << '\n';
    out << "# A desktop game as the window fed it; `varn replay` plays it back (docs/cli.md).\n";
    out << "seed " << start.seed << '\n';
    out << "scene " << start.sceneIndex << ' ' << ScenarioLexer::Quote(start.sceneName) << '\n';
    out << "window " << start.width << ' ' << start.height;
    if (start.scale != 1.0f) out << ' ' << Seconds(start.scale);
    out << '\n';
    out << "online " << (start.online ? "true" : "false") << '\n';
    for (const RecordedValue& value : start.store) WriteValue(out, value);
    out << "hashes " << start.hashEvery << '\n';
}

void RecordingWriter::Input(const RecordedInput& input) {
    FlushRun();
    std::ostream& out = *out_;
    out << KindWord(input.kind);
    using Kind = RecordedInput::Kind;
    switch (input.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            out << ' ' << input.key;
            break;
        case Kind::MouseMove:
            out << ' ' << input.x << ' ' << input.y << ' ' << input.dx << ' ' << input.dy;
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            out << ' ' << input.button << ' ' << input.x << ' ' << input.y << (input.touch ? " touch" : "");
            break;
        case Kind::Wheel:
            out << ' ' << input.value;
            break;
        case Kind::Window:
            out << ' ' << input.x << ' ' << input.y;
            if (input.scale != 1.0f) out << ' ' << Seconds(input.scale);
            break;
        case Kind::PadDown:
        case Kind::PadUp:
            out << ' ' << input.button;
            break;
        case Kind::PadAxis:
            out << ' ' << input.button << ' ' << input.value;
            break;
        // The remaining kinds are complete with their words alone. A new kind that carries data
        // needs a case above, or its data is left out of the line.
        default:
            break;
    }
    out << '\n';
}

// The old run must be flushed before runSeconds_ changes, since FlushRun writes that time. Frames
// of 0.5, 0.5 and 0.25 s write `frames 2 0.5` on the third call and leave a run of one waiting.
void RecordingWriter::Frame(float seconds) {
    if (run_ > 0 && seconds != runSeconds_) FlushRun();
    runSeconds_ = seconds;
    ++run_;
}

// Does nothing without waiting frames, so callers need not check first.
void RecordingWriter::FlushRun() {
    if (run_ == 0) return;
    if (run_ == 1) {
        *out_ << "frame " << Seconds(runSeconds_) << '\n';
    } else {
        *out_ << "frames " << run_ << ' ' << Seconds(runSeconds_) << '\n';
    }
    run_ = 0;
}

void RecordingWriter::Hash(long long frame, std::uint64_t hash) {
    FlushRun();
    *out_ << "hash " << frame << ' ' << Recording::HashText(hash) << '\n';
}

// Writes the last waiting run before the closing line, then flushes the stream so that nothing
// stays in its buffer.
void RecordingWriter::End(long long frames, std::uint64_t hash) {
    FlushRun();
    *out_ << "end " << frames << ' ' << Recording::HashText(hash) << '\n';
    out_->flush();
}

}  // namespace varn

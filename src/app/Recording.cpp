/*
 * Turns the text of a recording into a Recording and back. Parse splits the text into lines and
 * tokens, requires the version line first, and gives each later line to ReadBody, which falls back
 * to ReadHeader until the first input, frame or hash has been seen. Inputs wait in ReadState until
 * a frame line takes them, so the order of the lines decides which frame an input belongs to. The
 * first problem in a line travels back through LineReader and stops the parse with the file name
 * and line number. Write emits the same order through a RecordingWriter: inputs, their frame, then
 * its hash.
 */
#include "app/Recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/RecordingWriter.h"
#include "app/ScenarioLexer.h"
#include "platform/app/BoundedFile.h"
#include "platform/input/KeyNames.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {
namespace {

// Bounds pointer positions, moves and wheel steps, in both directions.
constexpr int kMostPixels = 1000000;
constexpr int kMostWindow = 16384;
constexpr int kMostAxis = 32768;

// Reads the tokens of one line; every reader records the first problem.
class LineReader {
public:
    // Keeps a reference, so the tokens must outlive the reader.
    explicit LineReader(const std::vector<ScenarioToken>& tokens) : tokens_(tokens) {}

    // Returns false in every case, so that a reader can end with `return ok || Fail(...)`. A
    // later, more general complaint does not replace the first one, which is the most exact.
    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }
    const std::string& Error() const { return error_; }
    std::size_t Count() const { return tokens_.size(); }
    // A quoted token is a value and never a keyword, so a scene named "frame" cannot be taken for
    // a frame line. An index past the end is simply no match, which spares the callers a count
    // check.
    bool Is(std::size_t i, std::string_view word) const {
        return i < tokens_.size() && !tokens_[i].quoted && tokens_[i].text == word;
    }
    // `count` includes the command words, while the message counts only the values after them:
    // `key down W X` against Arity(3) with a head of 2 says that 'key down' takes 1 values, found
    // 2.
    bool Arity(std::size_t count) {
        if (tokens_.size() == count) return true;
        return Fail("'" + Words() + "' takes " + std::to_string(count - Head()) + " values, found " +
                    std::to_string(tokens_.size() - Head()));
    }
    // How many leading words name the command, 1 unless set. It only shapes the message of Arity,
    // so it is set before Arity is called.
    void SetHead(std::size_t words) { head_ = words; }

    bool Whole(std::size_t i, long long min, long long max, const char* what, long long& out) {
        if (i >= tokens_.size()) return Fail(std::string("missing ") + what);
        const std::string& text = tokens_[i].text;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, out);
        // All of the token must be digits with an optional minus; a number too large for long long
        // is caught by ec before the range is looked at.
        if (tokens_[i].quoted || ec != std::errc() || stop != end) {
            return Fail(std::string(what) + " must be a whole number, not '" + text + "'");
        }
        if (out < min || out > max) {
            return Fail(std::string(what) + " " + text + " is outside " + std::to_string(min) + ".." +
                        std::to_string(max));
        }
        return true;
    }
    bool Int(std::size_t i, int min, int max, const char* what, int& out) {
        // Read into a local first, so `out` keeps its value when the number is refused. The bounds
        // are ints, so the cast cannot lose anything.
        long long value = 0;
        if (!Whole(i, min, max, what, value)) return false;
        out = static_cast<int>(value);
        return true;
    }
    bool Float(std::size_t i, const char* what, float& out) {
        if (i >= tokens_.size()) return Fail(std::string("missing ") + what);
        const std::string& text = tokens_[i].text;
        char* stop = nullptr;
        const float value = std::strtof(text.c_str(), &stop);
        // The empty test is needed because strtof stops at the start of an empty text, which is
        // also its end, and would pass it as 0. A number too large for a float comes back as
        // infinity and fails isfinite.
        if (tokens_[i].quoted || text.empty() || stop != text.c_str() + text.size() || !std::isfinite(value)) {
            return Fail(std::string(what) + " must be a finite number, not '" + text + "'");
        }
        out = value;
        return true;
    }
    bool Seconds(std::size_t i, float& out) {
        if (!Float(i, "a frame time", out)) return false;
        // 1 is still accepted, 0 is not: a frame must take some time.
        if (!(out > 0.0f) || out > 1.0f) return Fail("a frame time must be above 0 and at most 1 s, not " + Text(i));
        return true;
    }
    // Wants a quoted token and fails otherwise; the other Text below only looks a token up, quoted
    // or not, and gives an empty string past the end.
    bool Text(std::size_t i, const char* what, std::string& out) {
        if (i >= tokens_.size() || !tokens_[i].quoted) return Fail(std::string("missing ") + what + " in quotes");
        out = tokens_[i].text;
        return true;
    }
    bool Bool(std::size_t i, bool& out) {
        if (Is(i, "true") || Is(i, "false")) {
            out = Is(i, "true");
            return true;
        }
        return Fail("expected true or false, not '" + Text(i) + "'");
    }
    bool Hash(std::size_t i, std::uint64_t& out) {
        const std::string text = Text(i);
        if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
            return Fail("a hash is 16 lower-case hex digits, not '" + text + "'");
        }
        // Sixteen hex digits are exactly 64 bits and were checked above, so this conversion can
        // neither fail nor overflow.
        std::from_chars(text.data(), text.data() + text.size(), out, 16);
        return true;
    }
    std::string Text(std::size_t i) const { return i < tokens_.size() ? tokens_[i].text : std::string(); }

private:
    std::size_t Head() const { return head_; }
    std::string Words() const {
        std::string words;
        for (std::size_t i = 0; i < head_ && i < tokens_.size(); ++i) words += (i > 0 ? " " : "") + tokens_[i].text;
        return words;
    }

    const std::vector<ScenarioToken>& tokens_;
    std::string error_;
    std::size_t head_ = 1;
};

// The key is the third token. It is either a name KeyNames knows or `scancode:N`, and `key` keeps
// the text as written in both cases. The callers check the arity first, so the token exists.
bool ReadKey(LineReader& line, std::string& key) {
    key = line.Text(2);
    if (key.rfind("scancode:", 0) == 0) {
        int code = 0;
        // 9 is the length of "scancode:". With nothing after it from_chars reads no number, so a
        // bare prefix is refused.
        const char* first = key.data() + 9;
        auto [stop, ec] = std::from_chars(first, key.data() + key.size(), code);
        if (ec == std::errc() && stop == key.data() + key.size() && code >= 0 && code < 512) return true;
        return line.Fail("bad key '" + key + "' (scancode:N takes 0..511)");
    }
    return KeyNames::IndexOf(key) >= 0 || line.Fail("unknown key '" + key + "'");
}

// An input line, or false when the line is no input (`handled` false) or is a bad one.
bool ReadInput(LineReader& line, RecordedInput& input, bool& handled) {
    using Kind = RecordedInput::Kind;
    // Set for every line that starts with an input word, right or wrong. The caller then tells
    // three results apart: true is a good input, false with `handled` true is a bad one already
    // reported, and false with `handled` false is for another reader.
    handled = true;
    const bool down = line.Is(1, "down");
    if (line.Is(0, "key")) {
        line.SetHead(2);
        if (!down && !line.Is(1, "up")) return line.Fail("expected key down|up, not '" + line.Text(1) + "'");
        input.kind = down ? Kind::KeyDown : Kind::KeyUp;
        return line.Arity(3) && ReadKey(line, input.key);
    }
    // Tested before the general mouse branch, which knows only down and up and would refuse `mouse
    // move`.
    if (line.Is(0, "mouse") && line.Is(1, "move")) {
        line.SetHead(2);
        input.kind = Kind::MouseMove;
        return line.Arity(6) && line.Int(2, -kMostPixels, kMostPixels, "x", input.x) &&
               line.Int(3, -kMostPixels, kMostPixels, "y", input.y) &&
               line.Int(4, -kMostPixels, kMostPixels, "dx", input.dx) &&
               line.Int(5, -kMostPixels, kMostPixels, "dy", input.dy);
    }
    if (line.Is(0, "mouse")) {
        line.SetHead(2);
        if (!down && !line.Is(1, "up")) return line.Fail("expected mouse move|down|up, not '" + line.Text(1) + "'");
        input.kind = down ? Kind::MouseDown : Kind::MouseUp;
        // The sixth token is optional but must be `touch`. With any other word there `touch` stays
        // false, five tokens are expected, and the line fails with "takes 3 values, found 4".
        input.touch = line.Count() == 6 && line.Is(5, "touch");
        return line.Arity(input.touch ? 6 : 5) && line.Int(2, 0, 4, "button", input.button) &&
               line.Int(3, -kMostPixels, kMostPixels, "x", input.x) &&
               line.Int(4, -kMostPixels, kMostPixels, "y", input.y);
    }
    if (line.Is(0, "wheel")) {
        input.kind = Kind::Wheel;
        return line.Arity(2) && line.Int(1, -kMostPixels, kMostPixels, "wheel steps", input.value);
    }
    if (line.Is(0, "finger") || line.Is(0, "focus")) {
        line.SetHead(2);
        const bool finger = line.Is(0, "finger");
        // Finger and focus lines share this code: `first` means down for a finger and lost for the
        // focus. Neither line carries a position.
        const bool first = finger ? down : line.Is(1, "lost");
        if (!first && !line.Is(1, finger ? "up" : "gained")) {
            return line.Fail(std::string("expected ") + (finger ? "finger down|up" : "focus lost|gained") + ", not '" +
                             line.Text(1) + "'");
        }
        input.kind =
            finger ? (first ? Kind::FingerDown : Kind::FingerUp) : (first ? Kind::FocusLost : Kind::FocusGained);
        return line.Arity(2);
    }
    if (line.Is(0, "pad")) {
        line.SetHead(2);
        if (line.Is(1, "axis")) {
            input.kind = Kind::PadAxis;
            // An axis line reuses two fields of the input: `button` holds the axis number and
            // `value` its position.
            return line.Arity(4) && line.Int(2, 0, 63, "axis", input.button) &&
                   line.Int(3, -kMostAxis, kMostAxis, "axis value", input.value);
        }
        if (!down && !line.Is(1, "up")) return line.Fail("expected pad down|up|axis, not '" + line.Text(1) + "'");
        input.kind = down ? Kind::PadDown : Kind::PadUp;
        return line.Arity(3) && line.Int(2, 0, 63, "button", input.button);
    }
    if (line.Is(0, "client")) {
        line.SetHead(2);
        if (line.Is(1, "resume")) {
            input.kind = Kind::ClientResume;
        } else if (line.Is(1, "quit")) {
            input.kind = Kind::ClientQuit;
        } else if (line.Is(1, "look-released")) {
            input.kind = Kind::LookReleased;
        } else {
            return line.Fail("expected client resume|quit|look-released, not '" + line.Text(1) + "'");
        }
        return line.Arity(2);
    }
    // No input word matched and nothing was reported, so ReadBody goes on to the other kinds of
    // line.
    handled = false;
    return false;
}

// Keys and strings must pass the same checks the store offers for its own, so an entry with a bad
// key or text is reported with its line while parsing.
bool ReadStoreValue(LineReader& line, RecordedValue& value) {
    line.SetHead(2);
    if (!line.Arity(4) || !line.Text(2, "a key", value.key)) return false;
    if (const std::string problem = PrefsStore::KeyProblem(value.key); !problem.empty()) {
        return line.Fail("the key " + problem);
    }
    if (line.Is(1, "int")) {
        value.type = RecordedValue::Type::Int;
        return line.Int(3, INT32_MIN, INT32_MAX, "the value", value.intValue);
    }
    if (line.Is(1, "float")) {
        value.type = RecordedValue::Type::Float;
        return line.Float(3, "the value", value.floatValue);
    }
    if (line.Is(1, "string")) {
        value.type = RecordedValue::Type::String;
        if (!line.Text(3, "the value", value.text)) return false;
        const std::string problem = PrefsStore::TextProblem(value.text);
        return problem.empty() || line.Fail("the value " + problem);
    }
    return line.Fail("expected store int|float|string, not '" + line.Text(1) + "'");
}

// `window W H [SCALE]`: the drawable's size and its pixels per window point (1 when left out).
bool ReadWindow(LineReader& line, int& width, int& height, float& scale) {
    // Set before anything else, so that leaving the scale out gives 1 whatever the caller's
    // variable held.
    scale = 1.0f;
    // Four tokens pass straight on; for any other count Arity(3) decides and words the message.
    if (line.Count() != 4 && !line.Arity(3)) return false;
    if (!line.Int(1, 1, kMostWindow, "the width", width) || !line.Int(2, 1, kMostWindow, "the height", height))
        return false;
    if (line.Count() < 4) return true;
    if (!line.Float(3, "the scale", scale)) return false;
    return (scale >= 0.25f && scale <= 8.0f) || line.Fail("the scale must be from 0.25 to 8, not " + line.Text(3));
}

// What reading knows between lines.
struct ReadState {
    // `version` is set by the first line that has tokens, `body` by the first input, frame, hash
    // or end; from then on header lines are refused. `pending` holds the inputs read since the
    // last frame line, and `frames` equals the number of frames stored so far.
    bool version = false;
    bool body = false;
    std::vector<RecordedInput> pending;
    long long frames = 0;
};

// Header lines may come in any order. A repeated seed, scene, window, online or hashes line
// overwrites the earlier one, while each store line adds an entry.
bool ReadHeader(LineReader& line, Recording& out) {
    if (line.Is(0, "seed")) {
        long long seed = 0;
        // Whole and not Int, because a seed goes up to UINT32_MAX, which an int cannot hold.
        if (!line.Arity(2) || !line.Whole(1, 0, UINT32_MAX, "the seed", seed)) return false;
        out.seed = static_cast<std::uint32_t>(seed);
        return true;
    }
    if (line.Is(0, "scene")) {
        return line.Arity(3) && line.Int(1, 0, 1000, "the scene index", out.sceneIndex) &&
               line.Text(2, "the scene's name", out.sceneName);
    }
    if (line.Is(0, "window")) return ReadWindow(line, out.width, out.height, out.scale);
    if (line.Is(0, "online")) return line.Arity(2) && line.Bool(1, out.online);
    // The entry is added before it is read, so a bad line leaves a partly filled one behind; the
    // parse then fails as a whole.
    if (line.Is(0, "store")) return ReadStoreValue(line, out.store.emplace_back());
    if (line.Is(0, "hashes")) return line.Arity(2) && line.Int(1, 0, 1000000, "the hash interval", out.hashEvery);
    return line.Fail("unknown line '" + line.Text(0) + "'");
}

bool ReadBody(LineReader& line, ReadState& state, Recording& out) {
    if (out.ended) return line.Fail("nothing may follow the 'end' line");
    RecordedInput input;
    bool handled = false;
    // The same word has two meanings. Before the body `window 1280 720` sets the recording's
    // starting size; after the first input or frame `window 800 600` is a resize, queued like any
    // other input.
    const bool windowInput = line.Is(0, "window") && state.body;
    if (windowInput) {
        input.kind = RecordedInput::Kind::Window;
        if (!ReadWindow(line, input.x, input.y, input.scale)) return false;
        state.pending.push_back(input);
        return true;
    }
    if (ReadInput(line, input, handled)) {
        state.body = true;
        state.pending.push_back(std::move(input));
        return true;
    }
    if (handled) return false;
    if (line.Is(0, "frame") || line.Is(0, "frames")) {
        const bool run = line.Is(0, "frames");
        long long count = 1;
        float seconds = 0.0f;
        if (!line.Arity(run ? 3 : 2) || (run && !line.Whole(1, 1, Recording::kMaxFrames, "the frame count", count)) ||
            !line.Seconds(run ? 2 : 1, seconds))
            return false;
        // Checked before any frame is added. `count` is itself at most kMaxFrames, so the sum
        // cannot overflow.
        if (state.frames + count > Recording::kMaxFrames) {
            return line.Fail("more than " + std::to_string(Recording::kMaxFrames) + " frames (the limit)");
        }
        state.body = true;
        for (long long i = 0; i < count; ++i) {
            Recording::Frame& frame = out.frames.emplace_back();
            frame.seconds = seconds;
            // Only the first frame of a run gets the waiting inputs. After `key down W`, the line
            // `frames 3 0.02` adds three frames of 0.02 s with the key press in the first and no
            // inputs in the other two. The swap also empties `pending` for the next frame line.
            if (i == 0) frame.inputs.swap(state.pending);
        }
        state.frames += count;
        return true;
    }
    if (line.Is(0, "hash") || line.Is(0, "end")) {
        const bool end = line.Is(0, "end");
        Recording::Hash hash;
        // A hash belongs to a number of frames played, so it may not name a frame that has not
        // been read yet.
        if (!line.Arity(3) || !line.Whole(1, 0, state.frames, "the frame", hash.frame) || !line.Hash(2, hash.value))
            return false;
        // Hash frames must rise strictly, which lets Write walk them once from front to back. The
        // end line is exempt, as it may fall on the same frame as the last hash.
        if (!out.hashes.empty() && hash.frame <= out.hashes.back().frame && !end) {
            return line.Fail("hash " + std::to_string(hash.frame) + " comes after the hash of frame " +
                             std::to_string(out.hashes.back().frame));
        }
        if (end && hash.frame != state.frames) {
            return line.Fail("the end is at frame " + std::to_string(hash.frame) + " but " +
                             std::to_string(state.frames) + " frames were recorded");
        }
        // Inputs act through the frame that follows them; after the end there is none.
        if (end && !state.pending.empty()) return line.Fail("inputs after the last frame");
        // An end on the frame of the last hash adds no second entry: `hash 600` followed by `end
        // 600` leaves one hash for frame 600. Otherwise the end's own hash is stored, so an ended
        // recording always has its final hash at the back.
        if (!end || out.hashes.empty() || out.hashes.back().frame != hash.frame) out.hashes.push_back(hash);
        out.ended = end;
        state.body = true;
        return true;
    }
    // Unknown words also arrive here once the body has begun; before that ReadHeader reports them
    // as unknown.
    if (state.body) return line.Fail("'" + line.Text(0) + "' belongs to the start, before the first frame");
    return ReadHeader(line, out);
}

}  // namespace

bool Recording::Parse(const std::string& file, const std::string& text, Recording& out, std::string& error) {
    // `out` starts from the defaults and is filled as lines are read, so after a failure it may
    // hold part of the recording and must not be used.
    out = Recording{};
    ReadState state;
    int number = 0;
    std::size_t start = 0;
    // Takes `number` by reference, so the message names the line being read when it is called.
    auto fail = [&](const std::string& why) {
        error = file + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view raw(text.data() + start, end - start);
        // Steps over the newline. For a last line without one this ends up past the size, which
        // ends the loop.
        start = end + 1;
        ++number;
        if (raw.size() > kMaxLineLength) return fail("the line is longer than " + std::to_string(kMaxLineLength));
        std::vector<ScenarioToken> tokens;
        std::string lexError;
        if (!ScenarioLexer::Split(raw, tokens, lexError)) return fail(lexError);
        // Lines without tokens are skipped but have been counted, so reported numbers match the
        // file; they may even stand before the version line.
        if (tokens.empty()) continue;
        LineReader line(tokens);
        if (!state.version) {
            if (!line.Is(0, "varn-recording"))
                return fail("not a recording: the first line must be 'varn-recording 1'");
            long long version = 0;
            // The range is wider than the one version accepted, so that a recording of another
            // version gets the clearer message below.
            if (!line.Arity(2) || !line.Whole(1, 1, 1000, "the version", version)) return fail(line.Error());
            if (version != kVersion) {
                return fail("a recording of version " + std::to_string(version) + "; this build reads version " +
                            std::to_string(kVersion));
            }
            state.version = true;
            continue;
        }
        if (!ReadBody(line, state, out)) return fail(line.Error());
    }
    if (!state.version) {
        error = file + ": empty: not a recording";
        return false;
    }
    // A recording may stop without an end line, `ended` then being false, but not between an input
    // and its frame.
    if (!state.pending.empty()) {
        number = 0;
        error = file + ": inputs after the last frame";
        return false;
    }
    return true;
}

bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
    std::string text, why;
    if (BoundedFile::Read(path, kMaxFileBytes, text, why) != BoundedFile::Outcome::Read) {
        // A missing file is reported in its own words; the other reasons get a prefix that says
        // reading failed.
        error = path + ": " + (why == "no such file" ? why : "cannot read the file: " + why);
        return false;
    }
    return Parse(path, text, out, error);
}

void Recording::Write(std::ostream& out) const {
    RecordingWriter writer(out);
    writer.Start(*this);
    std::size_t nextHash = 0;
    long long frame = 0;
    for (const Frame& each : frames) {
        for (const RecordedInput& input : each.inputs) writer.Input(input);
        writer.Frame(each.seconds);
        // Raised before the hashes are compared, because a hash of frame n is taken once n frames
        // have been played.
        ++frame;
        while (nextHash < hashes.size() && hashes[nextHash].frame == frame) {
            // The last hash of an ended recording is held back here and goes out on the end line
            // instead, so it is not written twice.
            if (!(ended && nextHash + 1 == hashes.size())) writer.Hash(frame, hashes[nextHash].value);
            ++nextHash;
        }
    }
    if (ended && !hashes.empty()) writer.End(frame, hashes.back().value);
}

double Recording::Seconds() const {
    // Summed as a double, so that many small float frame times do not pile up rounding errors.
    double total = 0.0;
    for (const Frame& frame : frames) total += frame.seconds;
    return total;
}

std::string Recording::HashText(std::uint64_t hash) {
    // Sixteen digits and the terminating null. The zero padding matters: 0xab becomes
    // "00000000000000ab", the fixed length LineReader::Hash insists on.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace varn

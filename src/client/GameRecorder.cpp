/*
 * Writes a play session to a recording: the state it starts from, then inputs, frame lengths and
 * hashes of the engine's state in the order they are reported. Open comes first, then Start once,
 * and after that the inputs and frames, closed by End. ToInput and ToEvent translate between SDL
 * events and recorded inputs and have to stay mirror images, or a played back input would differ
 * from the one recorded. The window size and the frame count are kept here to leave out unchanged
 * sizes and to number the hashes.
 */
#include "client/GameRecorder.h"

#include "app/StateHash.h"
#include "client/SdlKeyNames.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {

namespace {
std::vector<RecordedValue> StoreContents() {
    std::vector<RecordedValue> values;
    const PrefsStore& store = Prefs::Current();
    for (const std::string& key : store.Keys()) {
        RecordedValue& value = values.emplace_back();
        value.key = key;
        // A key for which the store reports no type is recorded as a string.
        switch (store.Type(key).value_or(PrefType::String)) {
            case PrefType::Int:
                value.type = RecordedValue::Type::Int;
                value.intValue = store.GetInt(key);
                break;
            case PrefType::Float:
                value.type = RecordedValue::Type::Float;
                value.floatValue = store.GetFloat(key);
                break;
            case PrefType::String:
                value.type = RecordedValue::Type::String;
                value.text = store.GetString(key);
                break;
        }
    }
    return values;
}

// A key without a name is written by number, so scancode 300 becomes "scancode:300" and is not
// lost. ScancodeOf reads both forms back.
std::string KeyOf(SDL_Scancode scancode) {
    const std::string_view name = SdlKeyNames::ForScancode(scancode);
    return name.empty() ? "scancode:" + std::to_string(static_cast<int>(scancode)) : std::string(name);
}

SDL_Scancode ScancodeOf(const std::string& key) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the prefix is 9 characters long. std::stoi throws when no number follows it.
    if (key.rfind("scancode:", 0) == 0) return static_cast<SDL_Scancode>(std::stoi(key.substr(9)));
    return SdlKeyNames::ScancodeFor(key);
}
}  // namespace

// On failure the result is null and error says which path could not be written; on success error
// is left untouched.
std::unique_ptr<GameRecorder> GameRecorder::Open(const std::string& path, std::string& error) {
    std::unique_ptr<GameRecorder> recorder(new GameRecorder(path));
    if (!recorder->file_.is_open()) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    return recorder;
}

void GameRecorder::Start(std::uint32_t seed, int sceneIndex, const std::string& sceneName, int width, int height,
                         float scale, int hashEvery) {
    Recording start;
    start.seed = seed;
    start.sceneIndex = sceneIndex;
    start.sceneName = sceneName;
    // Size and scale are also kept in the members, as the state Window compares against.
    start.width = width_ = width;
    start.height = height_ = height;
    start.scale = scale_ = scale;
    start.online = Network::IsOnline();
    // The stored preferences are copied as they are now, so Start has to run before the game
    // changes them if the recording is to hold the values it began with.
    start.store = StoreContents();
    start.hashEvery = hashEvery_ = hashEvery;
    writer_.Start(start);
}

// Returns false for events that are not recorded; input may then be partly filled and must not be
// used.
bool GameRecorder::ToInput(const SDL_Event& event, RecordedInput& input) {
    using Kind = RecordedInput::Kind;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; the game hears only the first press.
            if (event.key.repeat != 0) return false;
            input.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            input.key = KeyOf(event.key.keysym.scancode);
            return true;
        case SDL_MOUSEMOTION:
            input.kind = Kind::MouseMove;
            input.x = event.motion.x;
            input.y = event.motion.y;
            input.dx = event.motion.xrel;
            input.dy = event.motion.yrel;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            input.button = SdlKeyNames::MouseButtonIndex(event.button.button);
            // A mouse button without an index in the key names is left out of the recording.
            if (input.button < 0) return false;
            input.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
            input.x = event.button.x;
            input.y = event.button.y;
            // SDL marks mouse events it makes from touches with this id; the flag lets ToEvent
            // restore it.
            input.touch = event.button.which == SDL_TOUCH_MOUSEID;
            return true;
        case SDL_MOUSEWHEEL:
            input.kind = Kind::Wheel;
            input.value = event.wheel.y;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            // Only the fact of the touch is kept, not its position or which finger it was.
            input.kind = event.type == SDL_FINGERDOWN ? Kind::FingerDown : Kind::FingerUp;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.kind = Kind::FocusLost;
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.kind = Kind::FocusGained;
                return true;
            }
            // Other window events are dropped here; size and scale changes are recorded through
            // Window.
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            input.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp;
            input.button = event.cbutton.button;
            return true;
        case SDL_CONTROLLERAXISMOTION:
            input.kind = Kind::PadAxis;
            // The button field carries the axis number for this kind, and value the raw 16-bit
            // position.
            input.button = event.caxis.axis;
            input.value = event.caxis.value;
            return true;
        case SDL_QUIT:
            input.kind = Kind::ClientQuit;
            return true;
        default:
            return false;
    }
}

// Returns false for kinds that the caller has to act on itself. The event is zeroed first, so
// fields not set below read as 0; a replayed key, for one, carries its scancode but no keysym.sym.
bool GameRecorder::ToEvent(const RecordedInput& input, SDL_Event& event) {
    using Kind = RecordedInput::Kind;
    event = SDL_Event{};
    switch (input.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            event.type = input.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.state = input.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = ScancodeOf(input.key);
            break;
        case Kind::MouseMove:
            event.type = SDL_MOUSEMOTION;
            event.motion.x = input.x;
            event.motion.y = input.y;
            event.motion.xrel = input.dx;
            event.motion.yrel = input.dy;
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            event.type = input.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SdlKeyNames::SdlMouseButton(input.button);
            event.button.state = input.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            // The click count is not recorded, so a replayed press is always a single click.
            event.button.clicks = 1;
            event.button.which = input.touch ? SDL_TOUCH_MOUSEID : 0;
            event.button.x = input.x;
            event.button.y = input.y;
            break;
        case Kind::Wheel:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.y = input.value;
            break;
        case Kind::FingerDown:
        case Kind::FingerUp:
            event.type = input.kind == Kind::FingerDown ? SDL_FINGERDOWN : SDL_FINGERUP;
            break;
        case Kind::FocusLost:
        case Kind::FocusGained:
            event.type = SDL_WINDOWEVENT;
            event.window.event =
                input.kind == Kind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case Kind::PadDown:
        case Kind::PadUp:
            event.type = input.kind == Kind::PadDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            event.cbutton.button = static_cast<Uint8>(input.button);
            event.cbutton.state = input.kind == Kind::PadDown ? SDL_PRESSED : SDL_RELEASED;
            break;
        case Kind::PadAxis:
            event.type = SDL_CONTROLLERAXISMOTION;
            event.caxis.axis = static_cast<Uint8>(input.button);
            // The value came from a 16-bit axis position in ToInput, so the cast loses nothing for
            // a recorded input.
            event.caxis.value = static_cast<Sint16>(input.value);
            break;
        case Kind::Window:
        case Kind::ClientResume:
        case Kind::ClientQuit:
        case Kind::LookReleased:
            // ClientQuit is listed here although ToInput makes it from SDL_QUIT: it does not turn
            // back into an event.
            return false;
    }
    event.common.type = event.type;
    return true;
}

void GameRecorder::Event(const SDL_Event& event) {
    RecordedInput input;
    if (ToInput(event, input)) writer_.Input(input);
}

void GameRecorder::Window(int width, int height, float scale) {
    // Only changes are written, so this may be called as often as wanted. After a start at 1280 by
    // 720 the same size writes nothing, while 1920 by 1080 writes one input and becomes the size
    // compared with next.
    if (width == width_ && height == height_ && scale == scale_) return;
    width_ = width;
    height_ = height;
    scale_ = scale;
    RecordedInput input;
    input.kind = RecordedInput::Kind::Window;
    // For this kind x and y hold the window's width and height.
    input.x = width;
    input.y = height;
    input.scale = scale;
    writer_.Input(input);
}

// For kinds that carry no data; every other field keeps its default.
void GameRecorder::Client(RecordedInput::Kind kind) {
    RecordedInput input;
    input.kind = kind;
    writer_.Input(input);
}

void GameRecorder::BeforeFrame(float seconds) {
    writer_.Frame(seconds);
}

void GameRecorder::AfterFrame(const Engine& engine) {
    ++frames_;
    // Zero or less turns the regular hashes off, and testing that first avoids a division by zero.
    // With 60, hashes follow frames 60, 120 and so on.
    if (hashEvery_ > 0 && frames_ % hashEvery_ == 0) {
        writer_.Hash(frames_, StateHash::Of(engine));
        // Flushed along with each hash, so that a run that ends abruptly leaves a file usable up
        // to about the last one.
        file_.flush();
    }
}

void GameRecorder::End(const Engine& engine) {
    // The closing hash is written even when the regular ones are off, together with the number of
    // frames played.
    writer_.End(frames_, StateHash::Of(engine));
}

}  // namespace varn

#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace varn {

// One input as the desktop client's window delivered it to its input mapping, or one of the
// client's own decisions that the mapping cannot see (its pause panel, a mouse that could not
// be captured).
struct RecordedInput {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,  // x y dx dy: window pixels from the top-left, and the move
        MouseDown,  // button x y, touch when a touch screen sent it
        MouseUp,
        Wheel,       // steps
        FingerDown,  // a finger touched the screen (the press comes as a touch-marked mouse button)
        FingerUp,
        FocusLost,
        FocusGained,
        Window,   // x y: the drawable's new size; scale its pixels per window point
        PadDown,  // button: a controller button by SDL's number
        PadUp,
        PadAxis,       // button (the axis) and value
        ClientResume,  // the client's pause panel: Resume
        ClientQuit,    // the client's pause panel: Quit, or the window closed
        LookReleased,  // the mouse could not be captured for looking
    };
    Kind kind = Kind::KeyDown;
    // KeyDown/KeyUp: the engine's key name, or "scancode:N" for a key the engine has no name for.
    std::string key;
    int button = 0;
    int x = 0, y = 0, dx = 0, dy = 0;
    int value = 0;
    float scale = 1.0f;
    bool touch = false;
};

// A value of the store the game started with.
struct RecordedValue {
    enum class Type { Int, Float, String };
    Type type = Type::Int;
    std::string key;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

// A desktop game as `varn play --record` writes it: how it started (seed, scene, window,
// network, the store's contents), then every frame's time with the inputs fed before it, and
// a hash of the game's state every `hashEvery` frames. The text format is in docs/cli.md.
class Recording {
public:
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;
    static constexpr std::size_t kMaxLineLength = 4096;
    // Frames are held one by one, so a short `frames` line must not ask for more than memory
    // holds: over two hours at 240 frames a second.
    static constexpr long long kMaxFrames = 2000000;

    struct Frame {
        float seconds = 0.0f;
        std::vector<RecordedInput> inputs;  // fed before the frame
    };
    struct Hash {
        long long frame = 0;  // after this many frames
        std::uint64_t value = 0;
    };

    std::uint32_t seed = 1;
    int sceneIndex = 0;
    std::string sceneName;
    int width = 1280, height = 720;
    // The drawable's pixels per window point (2 on a high-density display).
    float scale = 1.0f;
    bool online = true;
    std::vector<RecordedValue> store;
    int hashEvery = 0;  // 0: no hashes
    std::vector<Frame> frames;
    std::vector<Hash> hashes;
    bool ended = false;  // the final line was there (a recording cut short lacks it)

    // Reads a recording; false with "FILE:LINE: what is wrong" (or "FILE: why") in `error`.
    static bool Load(const std::string& path, Recording& out, std::string& error);
    static bool Parse(const std::string& file, const std::string& text, Recording& out, std::string& error);
    void Write(std::ostream& out) const;

    double Seconds() const;
    static std::string HashText(std::uint64_t hash);
};

}  // namespace varn

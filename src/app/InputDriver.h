#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/ScreenControls.h"
#include "platform/engine/Vec2.h"

namespace varn {

class Engine;

// A stand-in player: keys, mouse moves and clicks, the wheel, touches and the pause key, fed
// between frames the way the desktop client feeds its devices. A primary press that lands on
// something of the interface that catches the pointer goes to the interface (down, moves, up)
// and not to the game; anywhere else it is the game's "Mouse0". Further fingers touch the
// interface only. Escape is fed as a key and presses the scene's pause control, as the client's
// pause key does. Presses aim at the reachable controls most of the time, so that menus, panels
// and the phone are actually used.
//
// Two styles, both decided by the seed alone, so a run can be repeated exactly:
// - Random: many short presses of any key, clicks anywhere, focus losses, and now and then a
//   switch to another scene of the build list (the caller loads it).
// - Scripted: a calm player: movement keys held for seconds, the camera turned smoothly, a
//   control tapped every second or two, jumps and the rope; never a scene switch.
class InputDriver {
public:
    enum class Style { Random, Scripted };
    struct Counts {
        long long keys = 0;
        long long clicks = 0;
        long long touches = 0;
        long long mouseMoves = 0;
        long long pauses = 0;
        long long sceneSwitches = 0;
    };

    InputDriver(Style style, std::uint64_t seed);
    // The build indices a Random run may switch to (none: it stays in its scene).
    void SetSceneChoices(std::vector<int> indices);

    // Feeds what the player does before the engine's next frame of `frameTime` seconds. Returns
    // the build index of a scene to switch to (Random style only), or -1.
    int BeforeFrame(Engine& engine, float frameTime);
    // Lets go of every key, button and finger, as when the window loses focus.
    void LetGo(Engine& engine);

    const Counts& Tally() const { return counts_; }
    // What the player did last, for a finding's message ("click (640, 200) on the interface").
    std::string_view LastAction() const { return lastAction_.data(); }

private:
    struct HeldKey {
        int key = -1;
        double releaseAt = 0.0;
    };
    struct Press {
        bool down = false;
        bool onInterface = false;
        double releaseAt = 0.0;
        Vec2 at{};
        Vec2 drift{};
    };
    struct Rates;

    std::uint64_t Next();
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double probability) { return Uniform() < probability; }
    int Below(int bound) { return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    const Rates& CurrentRates() const;

    void ReleaseDueKeys(Engine& engine);
    void PressKey(Engine& engine);
    void PressKeyByIndex(Engine& engine, int key, double holdSeconds);
    void MoveMouse(Engine& engine);
    void UpdateMouse(Engine& engine);
    void StartClick(Engine& engine);
    void StartTouch(Engine& engine);
    void UpdateTouches(Engine& engine);
    void PressPause(Engine& engine);
    Vec2 PickPoint(Engine& engine, bool aimAtControl);
    void Note(const char* what, Vec2 at = {-1.0f, -1.0f}, bool onInterface = false);

    Style style_;
    std::uint64_t state_;
    double now_ = 0.0;
    Counts counts_;
    std::array<HeldKey, 8> held_{};
    Press mouse_;
    std::array<Press, 3> fingers_{};
    Vec2 mousePosition_{640.0f, 360.0f};
    Vec2 mouseDelta_{};
    Vec2 lookVelocity_{};
    float wheel_ = 0.0f;
    std::vector<ScreenControls::Control> controls_;
    std::vector<int> sceneChoices_;
    std::array<char, 96> lastAction_{};
};

}  // namespace varn

#include "app/InputDriver.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

namespace varn {
namespace {

// Mouse movement to axis units, as the client turns pixels into "Mouse X" and "Mouse Y".
constexpr float kMouseAxisPerPixel = 0.1f;

// The keys a player of this game presses most: movement, jump, rope, sprint, crouch, flight.
constexpr std::array<std::string_view, 18> kGameKeys = {
    "W", "A", "S",         "D",           "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space",
    "T", "Y", "LeftShift", "LeftControl", "R",       "F",         "E",         "Q",          "Mouse1"};
constexpr std::array<std::string_view, 5> kWalkKeys = {"W", "A", "S", "D", "Space"};

}  // namespace

// Chances per frame (1/60 s) of each kind of input, and how long presses last.
struct InputDriver::Rates {
    double key;
    double anyKey;  // of the keys pressed, the share that is any key at all, not a game key
    double mouseMove;
    double click;
    double aimAtControl;  // of clicks and touches, the share aimed at a reachable control
    double touch;
    double pause;
    double focusLoss;
    double sceneSwitch;
    double shortestHold, longestHold;
};

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

const InputDriver::Rates& InputDriver::CurrentRates() const {
    static const Rates random{0.20, 0.5, 0.35, 0.06, 0.7, 0.02, 0.004, 0.001, kFrame / 20.0, 0.0, 1.5};
    static const Rates scripted{0.04, 0.0, 0.10, 0.012, 0.9, 0.004, 0.0, 0.0, 0.0, 0.3, 3.0};
    return style_ == Style::Random ? random : scripted;
}

InputDriver::InputDriver(Style style, std::uint64_t seed) : style_(style), state_(seed) {
    controls_.reserve(64);
    Note("nothing yet");
}

void InputDriver::SetSceneChoices(std::vector<int> indices) {
    sceneChoices_ = std::move(indices);
}

std::uint64_t InputDriver::Next() {
    // SplitMix64: the same sequence for a seed on every machine.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int InputDriver::BeforeFrame(Engine& engine, float frameTime) {
    const Rates& rates = CurrentRates();
    // The chances are per 1/60 s; another frame time scales them.
    const double scale = frameTime / kFrame;
    now_ += frameTime;
    ReleaseDueKeys(engine);
    UpdateMouse(engine);
    UpdateTouches(engine);
    if (Chance(rates.key * scale)) PressKey(engine);
    if (Chance(rates.mouseMove * scale)) MoveMouse(engine);
    if (!mouse_.down && Chance(rates.click * scale)) StartClick(engine);
    if (Chance(rates.touch * scale)) StartTouch(engine);
    if (Chance(rates.pause * scale)) PressPause(engine);
    if (Chance(rates.focusLoss * scale)) {
        LetGo(engine);
        Note("focus lost");
    }

    // What the client feeds once per frame after the events: this frame's mouse movement.
    InputState& input = engine.Service<InputState>();
    mouseDelta_ += lookVelocity_ * frameTime;
    input.SetAxis("Mouse X", mouseDelta_.x * kMouseAxisPerPixel);
    input.SetAxis("Mouse Y", mouseDelta_.y * kMouseAxisPerPixel);
    input.SetAxis("Mouse ScrollWheel", wheel_ * kMouseAxisPerPixel);
    mouseDelta_ = {};
    wheel_ = 0.0f;

    if (!sceneChoices_.empty() && Chance(rates.sceneSwitch * scale)) {
        const int index = sceneChoices_[static_cast<std::size_t>(Below(static_cast<int>(sceneChoices_.size())))];
        LetGo(engine);
        ++counts_.sceneSwitches;
        char text[48];
        std::snprintf(text, sizeof text, "switch to scene %d", index);
        Note(text);
        return index;
    }
    return -1;
}

void InputDriver::LetGo(Engine& engine) {
    engine.Service<InputState>().ReleaseAll();
    UiService& ui = engine.Service<UiService>();
    // Released far outside anything, so a press ends without becoming a click.
    const Vec2 outside{-1.0e6f, -1.0e6f};
    if (mouse_.down && mouse_.onInterface) ui.PointerUp(UiService::kMousePointer, outside);
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].down) ui.PointerUp(static_cast<int>(i), outside);
        fingers_[i].down = false;
    }
    mouse_.down = false;
    for (HeldKey& held : held_) held.key = -1;
    lookVelocity_ = {};
}

void InputDriver::ReleaseDueKeys(Engine& engine) {
    InputState& input = engine.Service<InputState>();
    for (HeldKey& held : held_) {
        if (held.key < 0 || held.releaseAt > now_) continue;
        input.SetKey(KeyNames::NameOf(held.key), false);
        held.key = -1;
    }
}

void InputDriver::PressKey(Engine& engine) {
    const Rates& rates = CurrentRates();
    int key = -1;
    if (Chance(rates.anyKey)) {
        key = Below(KeyNames::Count());
        // Escape is the pause key: it goes through PressPause like the client's.
        if (KeyNames::NameOf(key) == "Escape") return PressPause(engine);
        // The mouse buttons are pressed where the pointer is, by StartClick.
        if (KeyNames::NameOf(key).starts_with("Mouse")) key = KeyNames::IndexOf("Space");
    } else if (style_ == Style::Scripted) {
        key = KeyNames::IndexOf(Chance(0.8) ? kWalkKeys[static_cast<std::size_t>(Below(kWalkKeys.size()))]
                                            : kGameKeys[static_cast<std::size_t>(Below(kGameKeys.size()))]);
    } else {
        key = KeyNames::IndexOf(kGameKeys[static_cast<std::size_t>(Below(kGameKeys.size()))]);
    }
    const double hold = rates.shortestHold + Uniform() * (rates.longestHold - rates.shortestHold);
    PressKeyByIndex(engine, key, hold);
}

void InputDriver::PressKeyByIndex(Engine& engine, int key, double holdSeconds) {
    if (key < 0) return;
    for (const HeldKey& held : held_) {
        if (held.key == key) return;  // already down: a real key cannot be pressed twice
    }
    auto slot = std::find_if(held_.begin(), held_.end(), [](const HeldKey& h) { return h.key < 0; });
    if (slot == held_.end()) return;  // eight keys at once is enough for anyone
    engine.Service<InputState>().SetKey(KeyNames::NameOf(key), true);
    *slot = {key, now_ + holdSeconds};
    ++counts_.keys;
    char text[48];
    std::snprintf(text, sizeof text, "key %.*s", static_cast<int>(KeyNames::NameOf(key).size()),
                  KeyNames::NameOf(key).data());
    Note(text);
}

void InputDriver::MoveMouse(Engine& engine) {
    ++counts_.mouseMoves;
    if (style_ == Style::Scripted) {
        // A smooth turn of the camera for a while rather than jumps of the pointer.
        lookVelocity_ = {static_cast<float>(Uniform() * 600.0 - 300.0), static_cast<float>(Uniform() * 160.0 - 80.0)};
        return;
    }
    const Vec2 screen = engine.Service<UiService>().ScreenSize();
    const Vec2 target = Chance(0.1) ? Vec2{static_cast<float>(Uniform() * 4.0 - 1.5) * screen.x,
                                           static_cast<float>(Uniform() * 4.0 - 1.5) * screen.y}  // off the window too
                                    : PickPoint(engine, false);
    mouseDelta_ += target - mousePosition_;
    mousePosition_ = target;
    if (Chance(0.05)) wheel_ += static_cast<float>(Below(7) - 3);
    engine.Service<InputState>().SetMousePosition(mousePosition_);
    if (mouse_.down && mouse_.onInterface) engine.Service<UiService>().PointerMove(UiService::kMousePointer, target);
}

void InputDriver::StartClick(Engine& engine) {
    const Vec2 at = PickPoint(engine, Chance(CurrentRates().aimAtControl));
    UiService& ui = engine.Service<UiService>();
    InputState& input = engine.Service<InputState>();
    mouseDelta_ += at - mousePosition_;
    mousePosition_ = at;
    input.SetMousePosition(at);
    mouse_ = {true, ui.HitTest(at) != nullptr, now_ + (Chance(0.8) ? Uniform() * 0.2 : Uniform() * 2.0), at,
              Chance(0.2)
                  ? Vec2{static_cast<float>(Uniform() * 400.0 - 200.0), static_cast<float>(Uniform() * 400.0 - 200.0)}
                  : Vec2{}};
    if (mouse_.onInterface) {
        ui.PointerDown(UiService::kMousePointer, at);
    } else {
        input.SetMouseButton(0, true);
    }
    ++counts_.clicks;
    Note("click", at, mouse_.onInterface);
}

void InputDriver::UpdateMouse(Engine& engine) {
    if (!mouse_.down) return;
    UiService& ui = engine.Service<UiService>();
    if (mouse_.drift.x != 0.0f || mouse_.drift.y != 0.0f) {
        // A press that moves: a drag of a slider, a scroll view or the camera.
        const Vec2 step = mouse_.drift * static_cast<float>(kFrame);
        mouse_.at += step;
        mouseDelta_ += step;
        mousePosition_ = mouse_.at;
        engine.Service<InputState>().SetMousePosition(mouse_.at);
        if (mouse_.onInterface) ui.PointerMove(UiService::kMousePointer, mouse_.at);
    }
    if (mouse_.releaseAt > now_) return;
    mouse_.down = false;
    if (mouse_.onInterface) {
        ui.PointerUp(UiService::kMousePointer, mouse_.at);
    } else {
        engine.Service<InputState>().SetMouseButton(0, false);
    }
}

void InputDriver::StartTouch(Engine& engine) {
    auto finger = std::find_if(fingers_.begin(), fingers_.end(), [](const Press& p) { return !p.down; });
    if (finger == fingers_.end()) return;
    const Vec2 at = PickPoint(engine, Chance(CurrentRates().aimAtControl));
    UiService& ui = engine.Service<UiService>();
    // A finger off the interface touches nothing the game reads.
    if (ui.HitTest(at) == nullptr) return;
    const int id = static_cast<int>(finger - fingers_.begin());
    *finger = {true, true, now_ + Uniform() * 2.0, at, {}};
    ui.PointerDown(id, at);
    ++counts_.touches;
    Note("touch", at, true);
}

void InputDriver::UpdateTouches(Engine& engine) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        Press& finger = fingers_[i];
        if (!finger.down || finger.releaseAt > now_) continue;
        finger.down = false;
        engine.Service<UiService>().PointerUp(static_cast<int>(i), finger.at);
    }
}

void InputDriver::PressPause(Engine& engine) {
    PressKeyByIndex(engine, KeyNames::IndexOf("Escape"), kFrame);
    if (Button* pause = ScreenControls::FindPause(engine.Service<UiService>())) pause->TryClick();
    ++counts_.pauses;
    Note("pause key");
}

Vec2 InputDriver::PickPoint(Engine& engine, bool aimAtControl) {
    UiService& ui = engine.Service<UiService>();
    if (aimAtControl) {
        ScreenControls::Collect(ui, controls_);
        if (!controls_.empty()) {
            const Rect& rect = controls_[static_cast<std::size_t>(Below(static_cast<int>(controls_.size())))].rect;
            // Somewhere inside, mostly near the middle.
            const float u = static_cast<float>(0.5 + (Uniform() - 0.5) * 0.8);
            const float v = static_cast<float>(0.5 + (Uniform() - 0.5) * 0.8);
            return {rect.x + rect.width * u, rect.y + rect.height * v};
        }
    }
    const Vec2 screen = ui.ScreenSize();
    return {static_cast<float>(Uniform()) * screen.x, static_cast<float>(Uniform()) * screen.y};
}

void InputDriver::Note(const char* what, Vec2 at, bool onInterface) {
    if (at.x < 0.0f) {
        std::snprintf(lastAction_.data(), lastAction_.size(), "%s at %.2f s", what, now_);
    } else {
        std::snprintf(lastAction_.data(), lastAction_.size(), "%s (%.0f, %.0f)%s at %.2f s", what, at.x, at.y,
                      onInterface ? " on the interface" : "", now_);
    }
}

}  // namespace varn

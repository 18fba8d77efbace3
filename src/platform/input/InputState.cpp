/*
 * Holds the input of one engine in two layers: what was fed since the last frame, and what the
 * current frame shows. The setters write only the fed layer. BeginFrame moves it into the visible
 * layer, and the readers look only there, so a value fed during a frame does not show until
 * BeginFrame runs again. Keys and mouse buttons share one array indexed by KeyNames, while touch
 * buttons and axes are short lists searched by name.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/input/KeyNames.h"

namespace varn {

// The array gets its full size here and is not resized afterwards, so indices from KeyNames stay
// in range and the pointers that Key and MouseButton return stay valid as long as this object.
InputState::InputState() : keys_(static_cast<std::size_t>(KeyNames::Count())) {
    touchButtons_.reserve(32);
    axes_.reserve(16);
    AddKeyAxis("Horizontal", "D", "RightArrow", "A", "LeftArrow");
    AddKeyAxis("Vertical", "W", "UpArrow", "S", "DownArrow");
    DefineAxis("Mouse X", false);
    DefineAxis("Mouse Y", false);
    DefineAxis("Mouse ScrollWheel", false);
}

InputState& InputState::Current() {
    return Engine::Current().Service<InputState>();
}

void InputState::AddKeyAxis(const char* name, const char* positive1, const char* positive2, const char* negative1,
                            const char* negative2) {
    AxisState axis;
    axis.name = name;
    axis.clampToUnit = true;
    axis.positiveKeys = {KeyNames::IndexOf(positive1), KeyNames::IndexOf(positive2)};
    axis.negativeKeys = {KeyNames::IndexOf(negative1), KeyNames::IndexOf(negative2)};
    axes_.push_back(std::move(axis));
}

bool InputState::DefineAxis(std::string_view name, bool clampToUnit) {
    if (FindAxis(name) != nullptr) return false;
    AxisState axis;
    axis.name = std::string(name);
    axis.clampToUnit = clampToUnit;
    axes_.push_back(std::move(axis));
    return true;
}

void InputState::BeginFrame() {
    for (ButtonState& key : keys_) key.Latch();
    for (NamedButton& touch : touchButtons_) touch.state.Latch();
    // Axes read the keys as this frame sees them, so they are latched after the keys.
    for (AxisState& axis : axes_) {
        // The sources add up before the clamp: fed 0.4, touch 0.5 and a held D give 1.9, which
        // "Horizontal" shows as 1. An unclamped axis would show 1.9.
        const float value = axis.fed + axis.touch + KeyContribution(axis);
        axis.value = axis.clampToUnit ? MathUtil::Clamp(value, -1.0f, 1.0f) : value;
    }
    mousePosition_ = fedMousePosition_;
}

// Two held keys on the same side count once, and opposite sides cancel: D with RightArrow gives 1,
// and adding A gives 0.
float InputState::KeyContribution(const AxisState& axis) const {
    auto anyHeld = [this](const std::array<int, 2>& indices) {
        for (int index : indices) {
            // An index of -1 marks an unused slot, as in axes made by DefineAxis; it must be ruled
            // out before the cast turns it into a huge index.
            if (index >= 0 && keys_[static_cast<std::size_t>(index)].Held()) return true;
        }
        return false;
    };
    return (anyHeld(axis.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(axis.negativeKeys) ? 1.0f : 0.0f);
}

bool InputState::SetKey(std::string_view name, bool down) {
    const int index = KeyNames::IndexOf(name);
    if (index < 0) {
        Log::Error("InputState.SetKey: '" + std::string(name) + "' is not a key name");
        return false;
    }
    keys_[static_cast<std::size_t>(index)].Feed(down);
    return true;
}

bool InputState::SetMouseButton(int button, bool down) {
    // The index points into the same array as the keys, so SetKey with "Mouse0" and button 0 here
    // feed one state.
    const int index = KeyNames::MouseButton(button);
    if (index < 0) {
        Log::Error("InputState.SetMouseButton: mouse button " + std::to_string(button) + " is outside 0..6");
        return false;
    }
    keys_[static_cast<std::size_t>(index)].Feed(down);
    return true;
}

bool InputState::SetAxis(std::string_view name, float value) {
    AxisState* axis = FindAxis(name);
    if (axis == nullptr) {
        Log::Error("InputState.SetAxis: no axis is named '" + std::string(name) + "'");
        return false;
    }
    // A fed value stays until the next feeding, so a NaN or infinity would enter the sum in every
    // frame until then. The 0 is stored in its place, and the call still returns true.
    if (!std::isfinite(value)) {
        Log::Error("InputState.SetAxis: value of '" + std::string(name) + "' is not a finite number; using 0");
        value = 0.0f;
    }
    axis->fed = value;
    return true;
}

bool InputState::SetTouchAxis(std::string_view name, float value) {
    AxisState* axis = FindAxis(name);
    if (axis == nullptr) {
        Log::Error("InputState.SetTouchAxis: no axis is named '" + std::string(name) + "'");
        return false;
    }
    if (!std::isfinite(value)) {
        Log::Error("InputState.SetTouchAxis: value of '" + std::string(name) + "' is not a finite number; using 0");
        value = 0.0f;
    }
    axis->touch = value;
    return true;
}

void InputState::SetTouchButton(std::string_view name, bool down) {
    for (NamedButton& touch : touchButtons_) {
        if (touch.name == name) {
            touch.state.Feed(down);
            return;
        }
    }
    // The first feeding creates the button, even when it feeds a release. Growing the list can
    // move its elements, so a pointer from TouchButton must not be kept across this call.
    touchButtons_.push_back({std::string(name), ButtonState()});
    touchButtons_.back().state.Feed(down);
}

void InputState::SetMousePosition(Vec2 position) {
    fedMousePosition_ = position;
}

// Feeds releases instead of resetting the states, so a held key still shows Up in the next frame.
// A press that is still pending is not lost: it shows Down in the next frame and Up in the one
// after. The mouse position is kept.
void InputState::ReleaseAll() {
    for (ButtonState& key : keys_) key.Feed(false);
    for (NamedButton& touch : touchButtons_) touch.state.Feed(false);
    for (AxisState& axis : axes_) axis.fed = axis.touch = 0.0f;
}

const ButtonState* InputState::Key(std::string_view name, std::string_view caller) const {
    if (name.empty()) return nullptr;
    const int index = KeyNames::IndexOf(name);
    if (index < 0) {
        ReportUnknownOnce(caller, "key name", name);
        return nullptr;
    }
    return &keys_[static_cast<std::size_t>(index)];
}

const ButtonState* InputState::MouseButton(int button, std::string_view caller) const {
    const int index = KeyNames::MouseButton(button);
    if (index < 0) {
        // Reading button 7 every frame logs once. The field starts at 0, a valid button, so the
        // first bad one always differs from it.
        if (button != lastReportedMouseButton_) {
            lastReportedMouseButton_ = button;
            Log::Error(std::string(caller) + ": mouse button " + std::to_string(button) + " is outside 0..6");
        }
        return nullptr;
    }
    return &keys_[static_cast<std::size_t>(index)];
}

const ButtonState* InputState::TouchButton(std::string_view name) const {
    for (const NamedButton& touch : touchButtons_) {
        if (touch.name == name) return &touch.state;
    }
    return nullptr;
}

float InputState::Axis(std::string_view name, std::string_view caller) const {
    const AxisState* axis = FindAxis(name);
    if (axis == nullptr) {
        if (!name.empty()) ReportUnknownOnce(caller, "axis", name);
        return 0.0f;
    }
    return axis->value;
}

// Mouse buttons count as keys here and in AnyKeyDown; touch buttons and axes do not.
bool InputState::AnyKeyHeld() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.Held(); });
}

bool InputState::AnyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.Down(); });
}

InputState::AxisState* InputState::FindAxis(std::string_view name) {
    for (AxisState& axis : axes_) {
        if (axis.name == name) return &axis;
    }
    return nullptr;
}

const InputState::AxisState* InputState::FindAxis(std::string_view name) const {
    return const_cast<InputState*>(this)->FindAxis(name);
}

// An entry is the kind and the name without the caller, so a bad key read by several callers is
// logged once, naming the first. The same word used as a key and as an axis is logged for each.
void InputState::ReportUnknownOnce(std::string_view caller, std::string_view what, std::string_view name) const {
    const bool known = std::any_of(reported_.begin(), reported_.end(),
                                   [&](const auto& entry) { return entry.first == what && entry.second == name; });
    if (known) return;
    reported_.emplace_back(std::string(what), std::string(name));
    Log::Error(std::string(caller) + ": '" + std::string(name) + "' is not a known " + std::string(what));
}

}  // namespace varn

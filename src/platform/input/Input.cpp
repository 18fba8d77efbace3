/*
 * Answers the game's questions about keys, mouse buttons, named roles and axes without keeping any
 * state of its own. Queries go to the InputState of the current engine; for keys and buttons it
 * hands back a ButtonState, from which Read picks the held, pressed or released flag. The answers
 * therefore change when InputState begins a frame, not at the moment input is fed.
 */
#include "platform/input/Input.h"

#include <array>

#include "platform/input/InputState.h"

namespace varn {
namespace {

// An empty second key marks a role with a single key; InputState::Key returns null for it without
// logging.
struct RoleButton {
    std::string_view name;
    std::array<std::string_view, 2> keys;
};

constexpr std::array<RoleButton, 6> kRoleButtons = {{
    {"Jump", {"Space", ""}},
    {"Fire1", {"Mouse0", "LeftControl"}},
    {"Fire2", {"Mouse1", "LeftAlt"}},
    {"Fire3", {"Mouse2", "LeftShift"}},
    {"Submit", {"Return", "KeypadEnter"}},
    {"Cancel", {"Escape", ""}},
}};

enum class Edge { Held, Down, Up };

// InputState answers an empty or unknown name with null, which reads as not pressed for any edge.
bool Read(const ButtonState* state, Edge edge) {
    if (state == nullptr) return false;
    switch (edge) {
        case Edge::Held:
            return state->Held();
        case Edge::Down:
            return state->Down();
        case Edge::Up:
            return state->Up();
    }
    return false;
}

bool ReadKey(std::string_view key, Edge edge, std::string_view caller) {
    return Read(InputState::Current().Key(key, caller), edge);
}

bool ReadMouse(int button, Edge edge, std::string_view caller) {
    return Read(InputState::Current().MouseButton(button, caller), edge);
}

bool ReadRole(std::string_view button, Edge edge, std::string_view caller) {
    for (const RoleButton& role : kRoleButtons) {
        if (role.name != button) continue;
        const InputState& input = InputState::Current();
        for (std::string_view key : role.keys) {
            // The edge is tested key by key, not for the role as a whole: with Mouse0 already
            // held, pressing LeftControl makes "Fire1" read as pressed again.
            if (Read(input.Key(key, caller), edge)) return true;
        }
        return false;
    }
    if (!button.empty()) InputState::Current().ReportUnknownOnce(caller, "button", button);
    return false;
}

}  // namespace

bool Input::GetKey(std::string_view key) {
    return ReadKey(key, Edge::Held, "Input.GetKey");
}
bool Input::GetKeyDown(std::string_view key) {
    return ReadKey(key, Edge::Down, "Input.GetKeyDown");
}
bool Input::GetKeyUp(std::string_view key) {
    return ReadKey(key, Edge::Up, "Input.GetKeyUp");
}

bool Input::GetMouseButton(int button) {
    return ReadMouse(button, Edge::Held, "Input.GetMouseButton");
}
bool Input::GetMouseButtonDown(int button) {
    return ReadMouse(button, Edge::Down, "Input.GetMouseButtonDown");
}
bool Input::GetMouseButtonUp(int button) {
    return ReadMouse(button, Edge::Up, "Input.GetMouseButtonUp");
}

bool Input::GetButton(std::string_view button) {
    return ReadRole(button, Edge::Held, "Input.GetButton");
}
bool Input::GetButtonDown(std::string_view button) {
    return ReadRole(button, Edge::Down, "Input.GetButtonDown");
}
bool Input::GetButtonUp(std::string_view button) {
    return ReadRole(button, Edge::Up, "Input.GetButtonUp");
}

float Input::GetAxis(std::string_view axis) {
    return InputState::Current().Axis(axis, "Input.GetAxis");
}
float Input::GetAxisRaw(std::string_view axis) {
    return InputState::Current().Axis(axis, "Input.GetAxisRaw");
}

Vec2 Input::MousePosition() {
    return InputState::Current().MousePosition();
}
// Mouse buttons count as well, since they share the key list; touch buttons don't.
bool Input::AnyKey() {
    return InputState::Current().AnyKeyHeld();
}
bool Input::AnyKeyDown() {
    return InputState::Current().AnyKeyDown();
}

}  // namespace varn

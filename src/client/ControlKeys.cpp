/*
 * Finds the key that stands for an on-screen control and the label to print for it on a keyboard
 * or a controller. Refresh rebuilds the touch-to-key list from the scene's input components and
 * then from fixed tables, and ForTouch searches that list. The first key stored for a touch name
 * wins, so the order inside Refresh is the order of precedence. The button, controller and
 * short-name lookups read constant tables and work without a Refresh.
 */
#include "client/ControlKeys.h"

#include <iterator>

#include "missions/WeaponFireInput.h"
#include "packages/character/InputBinding.h"
#include "packages/character/LadderAction.h"
#include "packages/character/ThirdPersonInput.h"
#include "packages/character/TriggerGenericAction.h"
#include "platform/engine/Engine.h"
#include "scenes/GamePlaySceneHeldAid.h"
#include "traversal/gvGrapplingRope.h"
#include "traversal/gvMultiJump.h"
#include "traversal/gvShooterMeleeInput.h"

namespace varn {

namespace {
// The name is what a lookup compares and the key is what it returns; depending on the table, that
// is an engine key or a printed label.
struct NamePair {
    const char* name;
    const char* key;
};

// The touch buttons the car and flight packages read next to their fixed keys and axes
// (docs/packages.md).
constexpr NamePair kPackageTouchKeys[] = {
    {"CarGas", "W"},
    {"CarBrake", "S"},
    {"CarLeft", "A"},
    {"CarRight", "D"},
    {"CarHandbrake", "Space"},
    {"FlightUp", "R"},
    {"FlightDown", "F"},
    {"FlightYawLeft", "Q"},
    {"FlightYawRight", "E"},
    {"FlightForward", "W"},
    {"FlightBack", "S"},
    {"FlightLeft", "A"},
    {"FlightRight", "D"},
    // The hero's melee and gun input read these keys beside the touch buttons of the HUD.
    {"Attack", "Mouse0"},
    {"Kick", "Mouse2"},
    {"Block", "B"},
    {"Fire", "Mouse0"},
    {"Reload", "R"},
};

// Plain buttons that stand for the movement axes.
constexpr NamePair kAxisButtons[] = {
    {"MovePad", "W A S D"},
};

constexpr NamePair kShortNames[] = {
    {"LeftShift", "Shift"}, {"RightShift", "Shift"}, {"LeftControl", "Ctrl"}, {"RightControl", "Ctrl"},
    {"LeftAlt", "Alt"},     {"RightAlt", "Alt"},     {"Mouse0", "LMB"},       {"Mouse1", "RMB"},
    {"Mouse2", "MMB"},      {"Escape", "Esc"},       {"Return", "Enter"},     {"UpArrow", "Up"},
    {"DownArrow", "Down"},  {"LeftArrow", "Left"},   {"RightArrow", "Right"}, {"Backspace", "Bksp"},
};

// The controller's buttons as the input mapping feeds them (InputMapper.h), and the sticks
// for the movement keys.
constexpr NamePair kControllerNames[] = {
    {"Space", "A"},         {"Y", "B"},
    {"Mouse0", "X"},        {"T", "Y"},
    {"Mouse1", "LT"},       {"LeftShift", "LB"},
    {"LeftControl", "RB"},  {"W A S D", "L stick"},
    {"W", "L stick"},       {"A", "L stick"},
    {"S", "L stick"},       {"D", "L stick"},
    {"UpArrow", "D-pad"},   {"DownArrow", "D-pad"},
    {"LeftArrow", "D-pad"}, {"RightArrow", "D-pad"},
    {"Escape", "Start"},
};

// The component type is deduced from the scratch vector, so each caller picks what to search for
// by the vector it declares.
template <class T, class F>
void Visit(const Engine& engine, std::vector<T*>& scratch, F&& each) {
    scratch.clear();
    engine.FindObjectsOfType(scratch, true);
    for (T* component : scratch) each(*component);
}
}  // namespace

// Empty keys are never stored, so an empty answer from ForTouch reliably means the name is still
// free. If the scene has bound "Fire" to "G", the later table entry "Mouse0" is dropped.
void ControlKeys::Add(std::string_view touch, std::string_view key) {
    if (touch.empty() || key.empty() || !ForTouch(touch).empty()) return;
    touchKeys_.emplace_back(std::string(touch), std::string(key));
}

// Clearing the list ends the views that ForTouch handed out earlier, so callers must not keep them
// across a refresh.
void ControlKeys::Refresh(const Engine& engine) {
    touchKeys_.clear();
    auto bind = [this](const InputBinding& binding) {
        // A disabled binding leaves its touch name open to a later source, including the fixed
        // tables.
        if (binding.IsEnabled()) Add(binding.touch, binding.keyboard);
    };
    std::vector<ThirdPersonInput*> inputs;
    Visit(engine, inputs, [&](const ThirdPersonInput& c) {
        for (const InputBinding* b : {&c.sprintInput, &c.crouchInput, &c.strafeInput, &c.jumpInput, &c.rollInput})
            bind(*b);
    });
    std::vector<gvShooterMeleeInput*> shooters;
    Visit(engine, shooters, [&](const gvShooterMeleeInput& c) {
        bind(c.shotInput);
        bind(c.reloadInput);
    });
    std::vector<WeaponFireInput*> vehicleGuns;
    Visit(engine, vehicleGuns, [&](const WeaponFireInput& c) { bind(c.fireInput); });
    std::vector<gvMultiJump*> jumps;
    Visit(engine, jumps, [&](const gvMultiJump& c) { bind(c.jumpInput); });
    std::vector<gvGrapplingRope*> ropes;
    Visit(engine, ropes, [&](const gvGrapplingRope& c) {
        for (const InputBinding* b : {&c.aimInput, &c.throwInput, &c.cancelInput}) bind(*b);
    });
    std::vector<LadderAction*> ladders;
    Visit(engine, ladders, [&](const LadderAction& c) {
        bind(c.enterInput);
        bind(c.exitInput);
    });
    std::vector<TriggerGenericAction*> actions;
    Visit(engine, actions, [&](const TriggerGenericAction& c) { bind(c.actionInput); });
    // Comes after the scene's bindings, so these pairs only fill names that no enabled binding
    // claimed.
    for (const NamePair& pair : kPackageTouchKeys) Add(pair.name, pair.key);
    Add(GamePlaySceneHeldAid::kNitroTouch, GamePlaySceneHeldAid::kNitroKey);
    Add(GamePlaySceneHeldAid::kBrakeAssistTouch, GamePlaySceneHeldAid::kBrakeAssistKey);
}

std::string_view ControlKeys::ForTouch(std::string_view touchName) const {
    for (const auto& [touch, key] : touchKeys_) {
        if (touch == touchName) return key;
    }
    return {};
}

// Takes the scene object's name, not a touch name, and returns an empty view for buttons outside
// the table.
std::string_view ControlKeys::ForButton(std::string_view objectName) const {
    for (const NamePair& pair : kAxisButtons) {
        if (objectName == pair.name) return pair.key;
    }
    return {};
}

// The whole string is compared, so the "W A S D" that ForButton gives for "MovePad" has its own
// entry and becomes "L stick". A key without a controller counterpart gives an empty view.
std::string_view ControlKeys::ControllerName(std::string_view engineKey) {
    for (const NamePair& pair : kControllerNames) {
        if (engineKey == pair.name) return pair.key;
    }
    return {};
}

// An unlisted key comes back unchanged, so the result may point into the argument and must not
// outlive its text.
std::string_view ControlKeys::ShortName(std::string_view engineKey) {
    for (const NamePair& pair : kShortNames) {
        if (engineKey == pair.name) return pair.key;
    }
    // Exactly one character may follow the prefix: "Alpha1" becomes "1", while a bare "Alpha" or a
    // longer name passes through whole.
    if (engineKey.size() == 6 && engineKey.substr(0, 5) == "Alpha") return engineKey.substr(5);
    return engineKey;
}

}  // namespace varn

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varn {

class Engine;

// Which key stands for an on-screen control, so a player on keyboard or controller sees the
// key instead of a large touch button. Touch buttons are found by the name they hold: the
// input bindings of the scene's characters and traversal pieces name a key and a touch
// button side by side; the vehicle packages read fixed keys beside theirs. A few plain
// buttons stand for an axis (the on-foot move pad) and are named here.
class ControlKeys {
public:
    // Reads the scene's bindings (inactive objects included: every hero form has its own).
    void Refresh(const Engine& engine);
    // The key label of a touch button by its input name, or of a plain button by its object
    // name; empty when none is bound.
    std::string_view ForTouch(std::string_view touchName) const;
    std::string_view ForButton(std::string_view objectName) const;
    // "LeftShift" -> "Shift", "Mouse0" -> "LMB", "Alpha1" -> "1": short enough for a key cap.
    static std::string_view ShortName(std::string_view engineKey);
    // The controller button or stick that reaches the game as this key ("Space" -> "A"),
    // as the client maps a controller; empty when the controller has none.
    static std::string_view ControllerName(std::string_view engineKey);

private:
    void Add(std::string_view touch, std::string_view key);

    std::vector<std::pair<std::string, std::string>> touchKeys_;
};

}  // namespace varn

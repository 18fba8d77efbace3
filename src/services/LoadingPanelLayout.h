#pragma once

#include <string_view>

namespace varn {

class SceneObject;
class Slider;
class Text;

// The look shared by the ad loading panels: a dimmed full-screen panel (inactive), a progress
// bar and a label above it. Without a parent the panel is a canvas of its own, drawn on top.
struct LoadingPanelLayout {
    SceneObject* panel = nullptr;
    Slider* bar = nullptr;
    Text* label = nullptr;

    static LoadingPanelLayout Build(std::string_view name, SceneObject* parent, float labelHeight,
                                    std::string_view labelText);
};

}  // namespace varn

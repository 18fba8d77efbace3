#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"
#include "platform/engine/Vec2.h"

namespace varn {

class ButtonEffect;
class Component;
class Engine;
class SceneObject;
class Text;

// The building blocks of the front end's screens: a canvas, panels, labels, buttons bound to a
// component's operation, a loading bar. Positions are in interface units from the centre.
class FrontEndSceneKit {
public:
    explicit FrontEndSceneKit(Engine& engine) : engine_(engine) {}

    SceneObject& Canvas(const char* name = "Canvas");
    SceneObject& Panel(const char* name, SceneObject& parent, Color color, bool active = true);
    SceneObject& Box(const char* name, SceneObject& parent, Vec2 position, Vec2 size, Color color);
    Text& Label(const char* name, SceneObject& parent, std::string_view text, Vec2 position, Vec2 size,
                int fontSize = 30);
    // A button calling `operation` of `target` (with the argument, if any).
    SceneObject& Button(const char* name, SceneObject& parent, std::string_view caption, Vec2 position,
                        const Ref<Component>& target, std::string_view operation, Value argument = {});
    // The same at a size of its own, its caption scaled to it.
    SceneObject& SizedButton(const char* name, SceneObject& parent, std::string_view caption, Vec2 position, Vec2 size,
                             const Ref<Component>& target, std::string_view operation, Value argument = {});
    // A button that shows and hides objects (a panel, a scene's loading screen) through its
    // ButtonEffect, so a scene file holds what it does.
    SceneObject& ActionButton(const char* name, SceneObject& parent, std::string_view caption, Vec2 position,
                              std::vector<ObjectRef> show, std::vector<ObjectRef> hide = {});
    // The button's ButtonEffect, added and bound to its click the first time.
    static ButtonEffect& Effect(SceneObject& button);
    // The two purses in the top corners of a screen, each with its caption; the burst boxes under
    // them start hidden and are where the coin animations come from.
    struct Purses {
        Text& diamonds;
        Text& gold;
        SceneObject& diamondBurst;
        SceneObject& goldBurst;
    };
    Purses PurseLabels(SceneObject& parent);
    // Hidden coins that fly up into a purse the first time the burst is shown.
    SceneObject& CoinBurst(const char* name, SceneObject& parent, Vec2 position, Color color);
    // A hidden loading screen with a time-based percentage that, once shown, loads `scene` (as
    // its back scene when `back`) and lets it in when it has loaded.
    SceneObject& SceneLoading(const char* name, SceneObject& parent, std::string_view caption, std::string scene,
                              bool back);
    // A horizontal bar whose image fills from the left, starting empty.
    SceneObject& Bar(const char* name, SceneObject& parent, Vec2 position, Vec2 size);

    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
};

}  // namespace varn

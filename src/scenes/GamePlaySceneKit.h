#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/render/Mesh.h"

namespace varn {

class Button;
class Component;
class Engine;
class Image;
class Material;
class SceneObject;
class Sprite;
class Text;

// The building blocks the open-world scene is made of: groups, painted primitive shapes
// with or without colliders, trigger volumes, and interface panels, labels and buttons laid
// out from a corner of their parent. Materials and sprites are shared per colour and name for
// the whole run, so loading the scene again builds no new assets.
class GamePlaySceneKit {
public:
    // Where an interface rectangle hangs in its parent: its pivot sits at this point of the
    // parent (0..1 from the bottom-left), moved by the offset in canvas units.
    struct UiPlace {
        Vec2 anchor{0.5f, 0.5f};
        Vec2 offset;
        Vec2 size{100.0f, 100.0f};
    };

    explicit GamePlaySceneKit(Engine& engine) : engine_(engine) {}

    Engine& GetEngine() const { return engine_; }

    // ---- world ----
    // An empty object at a local position and heading (degrees about y).
    SceneObject& Group(std::string_view name, SceneObject* parent = nullptr, Vec3 position = {}, float yaw = 0.0f,
                       bool active = true) const;
    // A painted box of `size` centred at `center` (local): drawn, solid, and floor or wall of
    // the navigation mesh when `navigable`.
    SceneObject& Block(std::string_view name, SceneObject* parent, Vec3 center, Vec3 size, Color color,
                       bool navigable = false) const;
    // A painted shape that only shows (no collider).
    SceneObject& Shape(std::string_view name, SceneObject* parent, PrimitiveMesh mesh, Vec3 center, Vec3 size,
                       Color color) const;
    // An invisible box trigger of `size` centred at `center` (local), tagged.
    SceneObject& Volume(std::string_view name, SceneObject* parent, Vec3 center, Vec3 size, std::string_view tag) const;
    // Adds a box trigger to an existing object (its own volume, e.g. a parked vehicle's).
    static void AddTriggerBox(SceneObject& object, Vec3 center, Vec3 size);

    static std::shared_ptr<Material> Paint(Color color);
    // A one-colour sprite (its texture filled with the colour), shared by name.
    static std::shared_ptr<Sprite> FlatSprite(const std::string& name, Color color);

    // ---- interface ----
    SceneObject& UiCanvas(std::string_view name, int sortingOrder, SceneObject* parent = nullptr) const;
    // A rectangle without graphics (a group of controls).
    SceneObject& UiGroup(std::string_view name, SceneObject& parent, UiPlace place, bool active = true) const;
    // A rectangle filled with a colour.
    Image& Panel(std::string_view name, SceneObject& parent, UiPlace place, Color color, bool active = true) const;
    // A rectangle spanning its whole parent, filled with a colour.
    Image& Cover(std::string_view name, SceneObject& parent, Color color, bool active = true) const;
    Text& Label(std::string_view name, SceneObject& parent, UiPlace place, std::string_view text, int fontSize = 18,
                Color color = Color::White()) const;
    // A button with its caption as the label child "Label".
    Button& UiButton(std::string_view name, SceneObject& parent, UiPlace place, std::string_view caption,
                     Color color = ButtonColor()) const;
    // A button that only carries a caption child when asked (a button whose children the game
    // addresses by index).
    Button& BareButton(std::string_view name, SceneObject& parent, UiPlace place, Color color = ButtonColor()) const;
    // A button that holds the input's touch button `touchName` while pressed.
    SceneObject& HoldButton(std::string_view name, SceneObject& parent, UiPlace place, std::string_view caption,
                            std::string_view touchName) const;
    // Binds a click to an operation (logged by the binding when the operation is unknown).
    static void Bind(Button& button, const Component& target, std::string_view operation, Value argument = {});

    static Color ButtonColor() { return {0.12f, 0.16f, 0.22f, 0.6f}; }

    // Corners and edges of a parent for UiPlace::anchor.
    static constexpr Vec2 kBottomLeft{0.0f, 0.0f};
    static constexpr Vec2 kBottomRight{1.0f, 0.0f};
    static constexpr Vec2 kTopLeft{0.0f, 1.0f};
    static constexpr Vec2 kTopRight{1.0f, 1.0f};
    static constexpr Vec2 kTop{0.5f, 1.0f};
    static constexpr Vec2 kBottom{0.5f, 0.0f};
    static constexpr Vec2 kLeft{0.0f, 0.5f};
    static constexpr Vec2 kRight{1.0f, 0.5f};
    static constexpr Vec2 kCenter{0.5f, 0.5f};

private:
    SceneObject& UiObject(std::string_view name, SceneObject& parent, UiPlace place, bool active) const;

    Engine& engine_;
};

}  // namespace varn

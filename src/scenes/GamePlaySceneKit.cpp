/*
 * Creates objects through the engine, fits them with the components of one kind of building block
 * and returns a reference that the caller can build on. The solid and the merely visible shapes
 * share PlaceShape and Draw. On the interface side UiObject lays out the rectangle, Panel adds an
 * image to it, and the buttons build on Panel; Cover and UiCanvas set up rectangles of their own.
 * The kit keeps only a reference to the engine, which must outlive it.
 */
#include "scenes/GamePlaySceneKit.h"

#include <array>
#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Quat.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"

namespace varn {
namespace {

constexpr int kFlatSpriteSize = 8;

// The size becomes the object's scale, so children are scaled along with it: under a block of size
// (4, 1, 2), a child at local x 0.5 lies 2 units from the block's center.
void PlaceShape(SceneObject& object, Vec3 center, Vec3 size) {
    object.GetTransform().SetLocalPosition(center);
    object.GetTransform().SetLocalScale(size);
}

void Draw(SceneObject& object, PrimitiveMesh mesh, Color color) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.primitive = mesh;
    renderer.SetMaterial(GamePlaySceneKit::Paint(color));
}

}  // namespace

SceneObject& GamePlaySceneKit::Group(std::string_view name, SceneObject* parent, Vec3 position, float yaw,
                                     bool active) const {
    SceneObject& object = engine_.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    if (yaw != 0.0f) object.GetTransform().SetLocalRotation(Quat::Euler(0.0f, yaw, 0.0f));
    if (!active) object.SetActive(false);
    return object;
}

SceneObject& GamePlaySceneKit::Block(std::string_view name, SceneObject* parent, Vec3 center, Vec3 size, Color color,
                                     bool navigable) const {
    SceneObject& object = engine_.CreateObject(name, parent);
    PlaceShape(object, center, size);
    Draw(object, PrimitiveMesh::Cube, color);
    // The collider keeps its default box and gets its extent from the object's scale. Setting
    // `size` on it as well would apply the size twice.
    object.AddComponent<BoxCollider>();
    if (navigable) object.AddComponent<NavMeshSource>();
    return object;
}

SceneObject& GamePlaySceneKit::Shape(std::string_view name, SceneObject* parent, PrimitiveMesh mesh, Vec3 center,
                                     Vec3 size, Color color) const {
    SceneObject& object = engine_.CreateObject(name, parent);
    PlaceShape(object, center, size);
    Draw(object, mesh, color);
    return object;
}

SceneObject& GamePlaySceneKit::Volume(std::string_view name, SceneObject* parent, Vec3 center, Vec3 size,
                                      std::string_view tag) const {
    SceneObject& object = engine_.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(center);
    object.SetTag(tag);
    // The object already sits at `center` and its scale is left alone, so the box stays centred on
    // it and carries the size itself. Passing `center` again would count it twice: (3, 0, 0) would
    // put the box at x 6. Children added to the volume are not stretched by its size.
    AddTriggerBox(object, {}, size);
    return object;
}

void GamePlaySceneKit::AddTriggerBox(SceneObject& object, Vec3 center, Vec3 size) {
    auto& box = object.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = center;
    box.size = size;
}

std::shared_ptr<Material> GamePlaySceneKit::Paint(Color color) {
    return Material::Paint(color);
}

std::shared_ptr<Sprite> GamePlaySceneKit::FlatSprite(const std::string& name, Color color) {
    // Keyed by name alone and kept for the whole run: a known name asked for with another colour
    // returns the first sprite in its first colour. Give each colour its own name.
    static std::map<std::string, std::shared_ptr<Sprite>> sprites;
    auto found = sprites.find(name);
    if (found != sprites.end()) return found->second;
    auto texture = Texture::Create(name, kFlatSpriteSize, kFlatSpriteSize);
    texture->Fill(color);
    auto sprite = Sprite::Create(texture);
    sprites.emplace(name, sprite);
    return sprite;
}

// ---- interface ----------------------------------------------------------------------------

SceneObject& GamePlaySceneKit::UiCanvas(std::string_view name, int sortingOrder, SceneObject* parent) const {
    SceneObject& object = engine_.CreateObject(name, parent);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
}

SceneObject& GamePlaySceneKit::UiObject(std::string_view name, SceneObject& parent, UiPlace place, bool active) const {
    SceneObject& object = engine_.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors are the same point, so the rectangle does not stretch and its size delta is
    // simply its size. The pivot is that point too: at kTopRight, with size 100 by 40 and offset
    // (-10, -10), the right and top edges lie 10 units inside the parent's and the left edge 110.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot(place.anchor);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.offset);
    if (!active) object.SetActive(false);
    return object;
}

SceneObject& GamePlaySceneKit::UiGroup(std::string_view name, SceneObject& parent, UiPlace place, bool active) const {
    return UiObject(name, parent, place, active);
}

Image& GamePlaySceneKit::Panel(std::string_view name, SceneObject& parent, UiPlace place, Color color,
                               bool active) const {
    SceneObject& object = UiObject(name, parent, place, active);
    auto& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

Image& GamePlaySceneKit::Cover(std::string_view name, SceneObject& parent, Color color, bool active) const {
    SceneObject& object = engine_.CreateObject(name, &parent);
    // A stretched rectangle follows its parent at any size, so Cover takes no UiPlace and does not
    // go through UiObject.
    object.AddComponent<RectTransform>().SetStretched();
    auto& image = object.AddComponent<Image>();
    image.color = color;
    if (!active) object.SetActive(false);
    return image;
}

Text& GamePlaySceneKit::Label(std::string_view name, SceneObject& parent, UiPlace place, std::string_view text,
                              int fontSize, Color color) const {
    SceneObject& object = UiObject(name, parent, place, true);
    auto& label = object.AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    // A caption lies over its button at the same size. As a raycast target it would be hit in
    // place of the button's image.
    label.raycastTarget = false;
    return label;
}

Button& GamePlaySceneKit::BareButton(std::string_view name, SceneObject& parent, UiPlace place, Color color) const {
    Image& image = Panel(name, parent, place, color);
    return image.Object().AddComponent<Button>();
}

Button& GamePlaySceneKit::UiButton(std::string_view name, SceneObject& parent, UiPlace place, std::string_view caption,
                                   Color color) const {
    Button& button = BareButton(name, parent, place, color);
    Label("Label", button.Object(), {kCenter, {}, place.size}, caption, 16);
    return button;
}

SceneObject& GamePlaySceneKit::HoldButton(std::string_view name, SceneObject& parent, UiPlace place,
                                          std::string_view caption, std::string_view touchName) const {
    Image& image = Panel(name, parent, place, ButtonColor());
    // This control gets a TouchButton and no Button, so it is read by its name while held and has
    // no click to bind.
    image.Object().AddComponent<TouchButton>().buttonName = std::string(touchName);
    Label("Label", image.Object(), {kCenter, {}, place.size}, caption, 16);
    return image.Object();
}

void GamePlaySceneKit::Bind(Button& button, const Component& target, std::string_view operation, Value argument) {
    button.AddClickBinding(target.Self(), operation, std::move(argument));
}

}  // namespace varn

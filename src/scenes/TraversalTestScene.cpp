/*
 * Lays out a small course for the rope and movement components: static boxes to stand on and hook
 * to, a hero with its camera, and the interface that shows rope count, aim and pickup. Build goes
 * from the world to the hero, then to the camera, which needs the hero, and last to the interface,
 * which needs the canvas. The helpers join components by storing references in their fields, and
 * the crosshair answers aiming through event listeners.
 */
#include "scenes/TraversalTestScene.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "traversal/HeroAnimatorController.h"
#include "traversal/gvGrapplingRopeBasic.h"
#include "traversal/gvGrapplingRopeCollectable.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvMultiJump.h"
#include "traversal/gvScreenCrosshair.h"
#include "traversal/gvSpringRope.h"
#include "traversal/gvThirdPersonCamera.h"
#include "traversal/gvThirdPersonController.h"
#include "traversal/gvThirdPersonInput.h"

namespace varn {
namespace {

// The position is the centre of the box, so the floor at y = -0.5 with height 1 has its top at y =
// 0. No Rigidbody is added, so physics does not move these boxes.
SceneObject& StaticBox(Engine& engine, const char* name, Vec3 position, Vec3 size) {
    SceneObject& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

SceneObject& UiChild(Engine& engine, const char* name, SceneObject& parent, Vec2 position, Vec2 size) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().SetCentered(position, size);
    return object;
}

// Takes the base type of the rope component, so another kind of rope can be wired the same way.
// The line, the sound source and the spring sit together on one child object that moves with the
// hero.
void BuildRope(Engine& engine, SceneObject& hero, gvGrapplingRope& rope) {
    SceneObject& ropeObject = engine.CreateObject("Rope", &hero);
    auto& line = ropeObject.AddComponent<LineRenderer>();
    line.startColor = line.endColor = Color(0.35f, 0.25f, 0.15f, 1.0f);
    ropeObject.AddComponent<AudioSource>();
    rope.springRope = &ropeObject.AddComponent<gvSpringRope>();
    rope.acThrowRope = AudioClip::Create("rope_throw", 0.4f);
    rope.acStartGrappling = AudioClip::Create("rope_pull", 1.2f);
}

SceneObject& BuildHero(Engine& engine) {
    SceneObject& hero = engine.CreateObject("Hero");
    hero.SetTag("Player");
    auto& capsule = hero.AddComponent<CapsuleCollider>();
    // A height of 2 around a centre at y = 1 covers 0 to 2, which puts the hero's origin at the
    // feet, level with the top of the floor.
    capsule.center = {0, 1, 0};
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    hero.AddComponent<Rigidbody>().mass = 70.0f;
    hero.AddComponent<Animator>().SetController(HeroAnimatorController::Build());
    hero.AddComponent<gvThirdPersonController>();
    hero.AddComponent<gvThirdPersonInput>();
    auto& rope = hero.AddComponent<gvGrapplingRopeBasic>();
    hero.AddComponent<gvMultiJump>();
    // Bare marker objects, mirrored in x, at 1.4 above the feet and 0.3 in front of the body's
    // axis. As children they follow the hero's position and rotation.
    engine.CreateObject("RightHand", &hero).GetTransform().SetLocalPosition({0.3f, 1.4f, 0.3f});
    engine.CreateObject("LeftHand", &hero).GetTransform().SetLocalPosition({-0.3f, 1.4f, 0.3f});
    BuildRope(engine, hero, rope);
    return hero;
}

// The rig looks a little upward, so that the rope hooks high on the building.
void BuildCamera(Engine& engine, SceneObject& hero) {
    SceneObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    // Starts behind the hero, who stands at the origin, and faces the building along positive z.
    cameraObject.GetTransform().SetPosition({0, 1.4f, -2.5f});
    auto& camera = cameraObject.AddComponent<Camera>();
    auto& rig = cameraObject.AddComponent<gvThirdPersonCamera>();
    rig.target = hero.Self();
    rig.mouseY = -15.0f;
    // The input component is used without a null check, so BuildHero must have added it before
    // this runs.
    hero.GetComponent<gvThirdPersonInput>()->cameraMain = &camera;
}

void BuildCounter(Engine& engine, SceneObject& canvas) {
    SceneObject& object = UiChild(engine, "RopeCounter", canvas, {540, 300}, {160, 60});
    auto& counter = object.AddComponent<gvGrapplingRopeUI>();
    SceneObject& panel = UiChild(engine, "Panel", object, {0, 0}, {160, 60});
    panel.AddComponent<Image>().color = Color(0, 0, 0, 0.5f);
    auto& amount = UiChild(engine, "Amount", panel, {0, 0}, {150, 50}).AddComponent<Text>();
    amount.fontSize = 28;
    amount.alignment = TextAnchor::MiddleCenter;
    // The background is a child and not the counter's own object, so hiding it leaves the
    // gvGrapplingRopeUI component's object active. The amount text lies inside the panel and
    // disappears with it.
    counter.background = panel.Self();
    counter.amountText = &amount;
}

void BuildCrosshair(Engine& engine, SceneObject& canvas) {
    SceneObject& object = engine.CreateObject("Crosshair", &canvas);
    // Stretched over the whole canvas, which gives the aim marks the full screen to move in.
    object.AddComponent<RectTransform>().SetStretched();
    auto& crosshair = object.AddComponent<gvScreenCrosshair>();
    SceneObject& center = UiChild(engine, "Center", object, {0, 0}, {12, 12});
    center.AddComponent<Image>().color = Color::White();
    // An empty parent for the two marks: moving it moves both, so whichever is shown appears at
    // the same spot.
    SceneObject& target = UiChild(engine, "Target", object, {0, 0}, {40, 40});
    SceneObject& valid = UiChild(engine, "Valid", target, {0, 0}, {40, 40});
    valid.AddComponent<Image>().color = Color(0.2f, 0.9f, 0.3f, 0.8f);
    SceneObject& invalid = UiChild(engine, "Invalid", target, {0, 0}, {40, 40});
    invalid.AddComponent<Image>().color = Color(0.9f, 0.2f, 0.2f, 0.8f);
    crosshair.aimCenter = center.GetComponent<RectTransform>();
    crosshair.aimTarget = target.GetComponent<RectTransform>();
    crosshair.validTarget = valid.Self();
    crosshair.invalidTarget = invalid.Self();
    // The marks show only while aiming; which one shows follows the aim's validity.
    auto showMarks = [validRef = valid.Self(), invalidRef = invalid.Self()](bool showValid, bool showInvalid) {
        // The listeners run after this function has returned, so they hold object references, not
        // the local variables, and skip a mark that no longer exists.
        if (SceneObject* o = validRef.Get()) o->SetActive(showValid);
        if (SceneObject* o = invalidRef.Get()) o->SetActive(showInvalid);
    };
    // Aiming starts with the green mark; the two check events then swap it with the red one, and
    // leaving aim hides both.
    crosshair.onEnableAim.AddListener([showMarks] { showMarks(true, false); });
    crosshair.onDisableAim.AddListener([showMarks] { showMarks(false, false); });
    crosshair.onCheckvalidAim.AddListener([showMarks] { showMarks(true, false); });
    crosshair.onCheckInvalidAim.AddListener([showMarks] { showMarks(false, true); });
    // The starting state equals the one after onDisableAim, since no event has fired yet to set
    // it.
    valid.SetActive(false);
    invalid.SetActive(false);
}

void BuildPickup(Engine& engine, SceneObject& canvas) {
    SceneObject& pickup = engine.CreateObject("RopePickup");
    pickup.GetTransform().SetPosition({4, 0.5f, 0});
    // As a trigger it can be walked into without stopping the hero, 4 units to the side of the
    // start.
    pickup.AddComponent<BoxCollider>().isTrigger = true;
    auto& collectable = pickup.AddComponent<gvGrapplingRopeCollectable>();
    collectable.amount = 2;
    SceneObject& button = UiChild(engine, "CollectButton", canvas, {540, 200}, {160, 60});
    button.AddComponent<Image>().color = Color(0.2f, 0.4f, 0.8f, 0.9f);
    // The click calls the pickup's operation by name, so that name must match the one
    // gvGrapplingRopeCollectable registers.
    button.AddComponent<Button>().AddClickBinding(collectable.Self(), "CollectGrapplingRope");
    UiChild(engine, "Label", button, {0, 0}, {150, 50}).AddComponent<Text>().text = "Collect rope";
}

}  // namespace

void TraversalTestScene::Build(Engine& engine) {
    StaticBox(engine, "Floor", {0, -0.5f, 0}, {200, 1, 200});
    StaticBox(engine, "Building", {0, 3, 16}, {16, 6, 8});  // its face at z = 12, its roof at 6
    // A balcony along the top of the face: where a pull up the face leaves the hero standing.
    StaticBox(engine, "Balcony", {0, 5.75f, 11.5f}, {6, 0.5f, 1});
    SceneObject& hero = BuildHero(engine);
    BuildCamera(engine, hero);
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    BuildCounter(engine, canvas);
    BuildCrosshair(engine, canvas);
    BuildPickup(engine, canvas);
}

}  // namespace varn

/*
 * Builds a small world and a canvas of controls in code, and chooses whether client tests use it
 * or the game's own scenes. ScenesForClientTests prefers the game's list and otherwise offers
 * Build as the only scene. Build sets the fog and ambient light, creates the ClickProbe, then the
 * world, then the interface. The probe has to come before the interface, because the buttons and
 * the slider are bound to it by operation name.
 */
#include "ClientTestScene.h"

#include <memory>

#include "ClickProbe.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "scenes/GameScenes.h"

namespace varn {

namespace {
// Each call makes a material of its own, so changing one object's colour leaves the others alone,
// even among the buildings that share a name.
SceneObject& Solid(Engine& engine, const char* name, PrimitiveMesh shape, Vec3 position, Vec3 scale, Color color) {
    SceneObject& object = engine.CreateObject(name);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.primitive = shape;
    auto material = Material::Create(std::string(name) + "Material");
    material->color = color;
    renderer.SetMaterial(material);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    return object;
}

// Anchors and pivot all sit at the parent's bottom-left corner, so the rectangle's x and y are
// simply the offset of the object's own bottom-left corner.
SceneObject& UiObject(Engine& engine, const char* name, SceneObject& parent, Rect rect) {
    SceneObject& object = engine.CreateObject(name, &parent);
    auto& layout = object.AddComponent<RectTransform>();
    layout.SetAnchors({0, 0}, {0, 0});
    layout.SetPivot({0, 0});
    layout.SetSizeDelta({rect.width, rect.height});
    layout.SetAnchoredPosition({rect.x, rect.y});
    return object;
}

void BuildWorld(Engine& engine) {
    Solid(engine, "Ground", PrimitiveMesh::Plane, {0, 0, 0}, {20, 1, 20}, Color(0.36f, 0.56f, 0.3f));
    Solid(engine, "Road", PrimitiveMesh::Cube, {0, 0.02f, 20}, {200, 0.04f, 10}, Color(0.18f, 0.18f, 0.2f));
    // The road's top is at 0.04 (centre 0.02, height 0.04), and the line spans 0.04 to 0.06, so it
    // lies on the road instead of sharing its surface.
    Solid(engine, "RoadLine", PrimitiveMesh::Cube, {0, 0.05f, 20}, {200, 0.02f, 0.4f}, Color(0.95f, 0.9f, 0.3f));
    const Color buildingColors[] = {
        {0.85f, 0.75f, 0.6f}, {0.6f, 0.65f, 0.75f}, {0.8f, 0.5f, 0.45f}, {0.7f, 0.7f, 0.7f}, {0.55f, 0.7f, 0.6f}};
    for (int i = 0; i < 10; ++i) {
        // The heights run 8, 20, 32, 14, 26 and then repeat, which gives an uneven skyline that is
        // the same in each run.
        const float height = 8.0f + static_cast<float>((i * 7) % 5) * 6.0f;
        // The centres go from -45 to 45 in steps of 10; at 8 wide, neighbours have gaps of 2
        // between them.
        const float x = -45.0f + static_cast<float>(i) * 10.0f;
        Solid(engine, "Building", PrimitiveMesh::Cube, {x, height * 0.5f, 36}, {8, height, 8}, buildingColors[i % 5]);
    }
    // The body spans y 0.2 to 1.4 and x 3 to 5. The wheels are centred on its two sides at x 3 and
    // 5, and at height 0.4 with a size of 0.8 they just touch the ground.
    Solid(engine, "Car", PrimitiveMesh::Cube, {4, 0.8f, 18}, {2, 1.2f, 4.2f}, Color(0.9f, 0.1f, 0.1f));
    for (float dz : {-1.5f, 1.5f}) {
        for (float dx : {-1.0f, 1.0f}) {
            SceneObject& wheel = Solid(engine, "Wheel", PrimitiveMesh::Cylinder, {4 + dx, 0.4f, 18 + dz},
                                       {0.8f, 0.15f, 0.8f}, Color(0.05f, 0.05f, 0.05f));
            // The quarter turn about z lays the cylinder's own y axis, here only 0.15 in scale,
            // across the car.
            wheel.GetTransform().SetEulerAngles({0, 0, 90});
        }
    }
    Solid(engine, "Hero", PrimitiveMesh::Capsule, {0, 1, 10}, {1, 1, 1}, Color(0.2f, 0.3f, 0.95f));

    SceneObject& rope = engine.CreateObject("Rope");
    auto& line = rope.AddComponent<LineRenderer>();
    // The rope starts just above the hero's centre and ends at z 32, the plane of the buildings'
    // front faces (36 less half their depth of 8).
    const Vec3 points[] = {{0, 1.6f, 10}, {3, 9, 22}, {6, 16, 32}};
    line.SetPositions(points, 3);
    line.SetWidth(0.12f);
    line.startColor = line.endColor = Color(0.1f, 0.1f, 0.1f);

    SceneObject& smoke = engine.CreateObject("Smoke");
    smoke.GetTransform().SetPosition({-4, 0.5f, 16});
    smoke.GetTransform().SetEulerAngles({-90, 0, 0});
    auto& particles = smoke.AddComponent<ParticleSystem>();
    particles.startColor = Color(1.0f, 0.6f, 0.2f, 0.8f);
    particles.startSize = 0.6f;
    particles.startSpeed = 1.5f;
    particles.startLifetime = 2.0f;
    particles.emissionRate = 20.0f;

    SceneObject& sun = engine.CreateObject("Sun");
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 1.0f;
    sun.GetTransform().SetEulerAngles({50, -30, 0});

    SceneObject& camera = engine.CreateObject("MainCamera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 6, -2});
    // Looking from z -2 towards 24 puts the hero at 10, the car at 18, the road at 20 and the
    // buildings at 36 one behind the other.
    camera.GetTransform().LookAt({0, 3, 24});
}

void BuildInterface(Engine& engine, ClickProbe& probe) {
    SceneObject& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    SceneObject& phone = UiObject(engine, "MobileBtn", canvasObject, ClientTestScene::kPhoneButtonRect);
    phone.AddComponent<Image>().color = ClientTestScene::kPhoneButtonColor;
    // The string must match an operation registered in ClickProbe.cpp; "Pause" and "Slide" below
    // are bound in the same way.
    phone.AddComponent<Button>().AddClickBinding(probe.Self(), "Tap");

    SceneObject& phonePanel = UiObject(engine, "Phone", canvasObject, ClientTestScene::kPhonePanelRect);
    phonePanel.AddComponent<Image>().color = ClientTestScene::kPhonePanelColor;
    // Tap flips the panel's active state, so starting hidden makes the first tap raise the phone
    // and the second put it away.
    phonePanel.SetActive(false);
    probe.panel = phonePanel.Self();

    SceneObject& jump = UiObject(engine, "JumpBtn", canvasObject, ClientTestScene::kJumpButtonRect);
    jump.AddComponent<Image>().color = Color(0.95f, 0.95f, 0.95f, 0.6f);
    jump.AddComponent<TouchButton>().buttonName = "Jump";

    SceneObject& pause = UiObject(engine, "PauseBtn", canvasObject, ClientTestScene::kPauseButtonRect);
    pause.AddComponent<Image>().color = Color(0.95f, 0.8f, 0.2f);
    pause.AddComponent<Button>().AddClickBinding(probe.Self(), "Pause");

    SceneObject& label = UiObject(engine, "Money", canvasObject, {40, 640, 400, 60});
    auto& text = label.AddComponent<Text>();
    text.text = "<size=40>100</size> gold";
    text.fontSize = 28;
    text.color = Color::White();
    text.raycastTarget = false;

    SceneObject& sliderObject = UiObject(engine, "Volume", canvasObject, {480, 660, 320, 30});
    sliderObject.AddComponent<Image>().color = Color(0, 0, 0, 0.3f);
    auto& slider = sliderObject.AddComponent<Slider>();
    // The value is set before the binding is added, so this call cannot reach Slide and change
    // lastSlider.
    slider.SetValue(0.6f);
    slider.AddValueChangedBinding(probe.Self(), "Slide");
}
}  // namespace

void ClientTestScene::Build(Engine& engine) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color(0.72f, 0.78f, 0.85f));
    RenderSettings::SetFogDensity(0.006f);
    RenderSettings::SetAmbientLight(Color(0.42f, 0.44f, 0.5f));
    SceneObject& manager = engine.CreateObject(kManager);
    ClickProbe& probe = manager.AddComponent<ClickProbe>();
    BuildWorld(engine);
    BuildInterface(engine, probe);
}

// isOpenWorld is written on both paths, so a caller can tell which scenes it got whatever the flag
// held before.
BuildList ClientTestScene::ScenesForClientTests(bool& isOpenWorld) {
    BuildList game = BuildGameScenes();
    isOpenWorld = game.IndexOf("Varn_GamePlay") >= 0;
    if (isOpenWorld) return game;
    BuildList own;
    own.Add(0, kName, &ClientTestScene::Build);
    return own;
}

}  // namespace varn

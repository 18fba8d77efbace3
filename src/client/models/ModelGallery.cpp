#include "client/models/ModelGallery.h"

#include <algorithm>
#include <cmath>

#include "client/models/ModelDirector.h"
#include "client/models/ModelGalleryWalker.h"
#include "client/models/ModelLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelTag.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "scenes/GamePlaySceneLayout.h"

namespace varn {

namespace {
// Derived from the public 0 to 255 values, so code that compares pixels and the scene share one
// definition.
constexpr Color kBackground{ModelGallery::kBackgroundRgb[0] / 255.0f, ModelGallery::kBackgroundRgb[1] / 255.0f,
                            ModelGallery::kBackgroundRgb[2] / 255.0f, 1.0f};
// How fast a walking model is moved along its heading, in metres per second.
constexpr float kWalkSpeed = 2.0f;

// The paint the game gives each kind's stand-in (the form's, the catalogue car's colour).
Color PaintOf(const std::string& kind) {
    using namespace gameplay_layout;
    for (std::size_t i = 0; i < kFormNames.size(); ++i) {
        if (kind == kFormNames[i]) return kFormColors[i];
    }
    // Matches kCarColors by position, so both must keep the same order.
    static const char* const kCars[] = {"CarVintage",   "CarHyper",  "CarRoadster", "CarMuscle",
                                        "CarLimousine", "CarSaloon", "CarSpecial"};
    for (std::size_t i = 0; i < kCarColors.size(); ++i) {
        if (kind == kCars[i]) return kCarColors[i];
    }
    if (kind == "Helicopter") return {0.85f, 0.2f, 0.15f, 1.0f};
    if (kind == "Jet") return {0.7f, 0.72f, 0.76f, 1.0f};
    if (kind == "Train") return {0.15f, 0.35f, 0.2f, 1.0f};
    if (kind == "Motorbike") return {0.1f, 0.7f, 0.9f, 1.0f};
    if (kind == "Bicycle") return {0.1f, 0.75f, 0.35f, 1.0f};
    if (kind == "Dinosaur") return {0.25f, 0.55f, 0.25f, 1.0f};
    if (kind == "Dog") return {0.6f, 0.4f, 0.2f, 1.0f};
    if (kind == "Enemy") return {0.35f, 0.05f, 0.08f, 1.0f};
    // Everything without an entry above gets this blue, the same colour the director gives a
    // traffic car's driver.
    return {0.3f, 0.45f, 0.7f, 1.0f};
}

// Who rides each ridden kind (as the game tags the figure), and where the game seats them
// (the driver's seat of a car, the saddle of a bike); no kind when the kind is not ridden.
struct Seat {
    const char* kind = nullptr;
    const char* variant = "";
    const char* seat = "";
    // Relative to the ridden object, whose child the figure becomes.
    Vec3 at;
};

Seat SeatOf(const std::string& kind) {
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix "Car".
    if (kind.rfind("Car", 0) == 0) return {"Hero", "Real", ModelTag::kSeated, {-0.4f, 0.25f, 0.2f}};
    if (kind == "Motorbike") return {"Rider", "", ModelTag::kAstride, {0.0f, 0.6f, -0.2f}};
    if (kind == "Bicycle") return {"Rider", "", ModelTag::kAstride, {0.0f, 0.55f, -0.2f}};
    if (kind == "Dinosaur") return {"Rider", "Dino", ModelTag::kAstride, {0.0f, 2.6f, -0.2f}};
    return {};
}

SceneObject& StandIn(Engine& engine, const char* name, SceneObject& root, Color color) {
    SceneObject& part = engine.CreateObject(name, &root);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.primitive = PrimitiveMesh::Cube;
    auto paint = Material::Create("GalleryPaint");
    paint->color = color;
    renderer.SetMaterial(paint);
    return part;
}

void Build(Engine& engine, const std::string& kind, bool walking, bool ridden) {
    const ModelLibrary& library = ModelLibrary::Shared();
    const ModelDirector director = ModelDirector::ForGame();
    // The rule points into the director's table, so the director must live until the end of this
    // function. A kind no rule draws leaves the scene empty.
    const ModelDirector::Rule* rule = director.FirstRuleFor(library.Find(kind));
    if (rule == nullptr) return;
    const ProceduralModel& model = library.Get(rule->model);
    // One flat colour all round: a silhouette is every pixel of another colour.
    static const std::shared_ptr<Material> sky = [] {
        auto material = Material::Create("GallerySky", "Skybox");
        auto texture = Texture::Create("GallerySky", 1, 1);
        texture->SetPixel(0, 0, kBackground);
        material->mainTexture = texture;
        material->color = Color::White();
        return material;
    }();
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(false);
    RenderSettings::SetAmbientLight({0.5f, 0.52f, 0.58f, 1.0f});

    SceneObject& root = engine.CreateObject(kind);
    StandIn(engine, "Body", root, PaintOf(kind));
    ModelTag::Set(root, rule->kind, rule->variant, {"Body"}, rule->seat);
    if (walking) root.AddComponent<ModelGalleryWalker>().speed = kWalkSpeed;
    if (const Seat seat = SeatOf(kind); ridden && seat.kind != nullptr) {
        // A child of the model, so it rides along when the root walks. Its own tag sits nearer to
        // the torso than the root's and is found first.
        SceneObject& figure = engine.CreateObject("Rider", &root);
        figure.GetTransform().SetLocalPosition(seat.at);
        StandIn(engine, "Torso", figure, PaintOf("Real"));
        ModelTag::Set(figure, seat.kind, seat.variant, {"Torso"}, seat.seat);
    }

    // The camera keeps its distance from the model, which walks towards it.
    const float size = std::max(model.radius * rule->scale, 0.8f);
    const float height = (model.hipY + rule->lift) * rule->scale;
    // A walking model is framed 2 m ahead of its start, where it arrives after one second at 2
    // m/s. The height is at least 35% of the size, so low models are not viewed at ground level.
    const Vec3 target{0.0f, std::max(height, size * 0.35f), walking ? kWalkSpeed * 1.0f : 0.0f};
    // All three offsets grow with the size, so large and small models fill a similar part of the
    // picture: the eye is about 2.45 sizes away.
    const Vec3 eye = target + Vec3{size * 1.35f, size * 0.75f, size * 1.9f};
    SceneObject& cameraObject = engine.CreateObject("GalleryCamera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = kBackground;
    camera.fieldOfView = 40.0f;
    camera.farClipPlane = 500.0f;
    cameraObject.GetTransform().SetPosition(eye);
    cameraObject.GetTransform().SetRotation(Quat::LookRotation(target - eye));

    SceneObject& sun = engine.CreateObject("GallerySun");
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    RenderSettings::SetSun(&light);
}
}  // namespace

// Asks the director about each model in the library, in library order, and leaves out those that
// no rule draws.
std::vector<std::string> ModelGallery::Kinds() {
    const ModelLibrary& library = ModelLibrary::Shared();
    const ModelDirector director = ModelDirector::ForGame();
    std::vector<std::string> kinds;
    for (std::size_t i = 0; i < library.Size(); ++i) {
        if (director.FirstRuleFor(static_cast<int>(i)) != nullptr)
            kinds.push_back(library.Get(static_cast<int>(i)).name);
    }
    return kinds;
}

BuildList ModelGallery::Scenes() {
    BuildList scenes;
    int index = 0;
    for (const std::string& kind : Kinds()) {
        const std::string name = std::string(kPrefix) + kind;
        // The kind is captured by value, because the list it comes from is gone by the time a
        // scene is built.
        scenes.Add(index++, name, [kind](Engine& engine) { Build(engine, kind, false, false); });
        scenes.Add(index++, name + ":walk", [kind](Engine& engine) { Build(engine, kind, true, false); });
        if (SeatOf(kind).kind != nullptr) {
            // The ridden scene walks too. A model with a seat thus takes three consecutive
            // indices, and one without takes two.
            scenes.Add(index++, name + ":ridden", [kind](Engine& engine) { Build(engine, kind, true, true); });
        }
    }
    return scenes;
}

}  // namespace varn

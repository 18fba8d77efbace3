/*
 * Builds the scene in which the traversal tests run and supplies their short actions. BuildHero
 * calls the Make and Wire functions in a fixed order: scenery, body, input and rope, then the
 * rope's parts, then camera and HUD, all before start-up runs. The members they fill are plain
 * pointers to objects owned by the engine and stay null until then. Input goes into the current
 * InputState and takes effect in the frames that Run advances.
 */
#include "HeroFixture.h"

#include <algorithm>

#include "common/Advance.h"
#include "packages/character/CharacterAnimatorParameters.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "traversal/HeroAnimatorController.h"
#include "traversal/gvGrapplingRopeBasic.h"

namespace varn::test {
namespace {

// The parameters of the hero's controller without its states: nothing calls the rope back.
std::shared_ptr<const AnimatorController> ParametersOnly() {
    // GrapplingRopeMove is included because the rope cross-fades to it by name when a pull starts.
    // Without throw events, the throw lasts until a test makes the two calls.
    AnimatorControllerBuilder builder("HeroParameters");
    CharacterAnimatorParameters::Declare(builder);
    builder.Int("GrapplingRopeState")
        .Bool("IgnoreFalling")
        .Layer("Base Layer")
        .State("Idle", 1.0f, true)
        .State("GrapplingRopeMove", 1.0f, true);
    return builder.Build();
}

// The RectTransform goes on first, so callers can add UI components or set the layout straight
// away.
SceneObject& UiChild(Engine& engine, const char* name, SceneObject& parent) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

}  // namespace

// Compares whole entries: "collected 1" is counted under that text and not under "collected".
int EventLog::Count(const std::string& entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
}

// Messages of earlier tests would otherwise satisfy a Log::Contains check in this one.
HeroTest::HeroTest() {
    Log::Clear();
}

// The position is the centre of the box, not a corner. A box centred at z = 12 with depth 2 has
// its near face at 11.
SceneObject& HeroTest::StaticBox(const char* name, Vec3 position, Vec3 size, int layer) {
    SceneObject& object = engine.CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

void HeroTest::MakeScenery(const Options& options) {
    // Centred half a unit down with a height of 1, the floor has its top at y = 0, where the
    // hero's feet are.
    if (options.floor) StaticBox("Floor", {0, -0.5f, 0}, {200, 1, 200});
}

SceneObject& HeroTest::MakeHeroBody(const Options& options) {
    SceneObject& body = engine.CreateObject("Hero");
    body.SetTag("Player");
    body.GetTransform().SetPosition(options.position);
    CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
    // Centre 1 and height 2 put the capsule's lower end at the object's origin, so the hero's
    // position is that of the feet.
    capsule.center = {0, 1, 0};
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    body.AddComponent<Rigidbody>().mass = 70.0f;
    Animator& animator = body.AddComponent<Animator>();
    animator.SetController(options.heroAnimator ? HeroAnimatorController::Build() : ParametersOnly());
    controller = &body.AddComponent<gvThirdPersonController>();
    // The rope looks for this child at start-up, so the name is part of the setup.
    SceneObject& hand = engine.CreateObject("RightHand", &body);
    hand.GetTransform().SetLocalPosition({0.3f, 1.4f, 0.3f});
    engine.CreateObject("LeftHand", &body).GetTransform().SetLocalPosition({-0.3f, 1.4f, 0.3f});
    hero = &body;
    return body;
}

// Needs `rope` to be set, so BuildHero adds the rope component first. The hand and the audio
// source are not assigned here; the rope has to find them itself.
void HeroTest::WireRope(SceneObject& body) {
    SceneObject& ropeObject = engine.CreateObject("Rope", &body);
    ropeLine = &ropeObject.AddComponent<LineRenderer>();
    ropeObject.AddComponent<AudioSource>();
    springRope = &ropeObject.AddComponent<gvSpringRope>();
    rope->springRope = springRope;
    rope->acThrowRope = AudioClip::Create("rope_throw", 0.4f);
    rope->acStartGrappling = AudioClip::Create("rope_pull", 1.0f);
}

void HeroTest::MakeCameraAndHud() {
    SceneObject& camera = engine.CreateObject("Camera");
    camera.SetTag("MainCamera");
    // Three units behind the hero at height 1.6. The rotation is left alone, so the aim ray runs
    // parallel to the z axis.
    camera.GetTransform().SetPosition({0, 1.6f, -3});
    camera.AddComponent<Camera>();
    cameraObject = &camera;

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& counterObject = UiChild(engine, "RopeCounter", canvas);
    counter = &counterObject.AddComponent<gvGrapplingRopeUI>();
    counterPanel = &UiChild(engine, "Panel", counterObject);
    counterText = &UiChild(engine, "Amount", *counterPanel).AddComponent<Text>();
    counter->background = counterPanel->Self();
    counter->amountText = counterText;

    SceneObject& crosshairObject = UiChild(engine, "Crosshair", canvas);
    crosshairObject.GetComponent<RectTransform>()->SetStretched();
    crosshair = &crosshairObject.AddComponent<gvScreenCrosshair>();
    SceneObject& center = UiChild(engine, "Center", crosshairObject);
    center.GetComponent<RectTransform>()->SetCentered({0, 0}, {24, 24});
    SceneObject& target = UiChild(engine, "Target", crosshairObject);
    // Starts away from the centre mark, so the two positions differ until something moves the
    // target mark.
    target.GetComponent<RectTransform>()->SetCentered({40, 10}, {48, 48});
    crosshair->aimCenter = center.GetComponent<RectTransform>();
    crosshair->aimTarget = target.GetComponent<RectTransform>();
}

// 50 steps are one second of game time.
void HeroTest::Run(int steps) {
    AdvanceFrames(engine, steps, kStep);
}

void HeroTest::Press(const char* key) {
    InputState::Current().SetKey(key, true);
}

void HeroTest::Release(const char* key) {
    InputState::Current().SetKey(key, false);
}

// Both changes happen before a frame runs, so the tests rely on the next frame still seeing the
// press. A tap without a following Run has no effect yet.
void HeroTest::Tap(const char* key) {
    Press(key);
    Release(key);
}

// Expects an idle rope in toggle mode: if the hero were already aiming, the tap of T would end the
// aim instead. With no valid target the rope stays in its aim.
void HeroTest::AimAndThrow() {
    Tap("T");
    Run(2);
    Tap("Mouse0");
    Run(1);
}

// ThrowRope writes the aim point into targetPosition, so the test's own target must be set after
// it. ReadyToGrappleRope then reads it and fixes the pull's length, so it must be set before that
// call.
void HeroTest::StartPullTo(Vec3 ropeTarget) {
    rope->ThrowRope();
    springRope->targetPosition = ropeTarget;
    rope->ReadyToGrappleRope();
}

// Call it once, after BuildHero: a second call would log each event twice. The captured name is a
// bare pointer, which suits the string literals used here.
void HeroTest::RecordEvents() {
    auto record = [this](const char* name) { return [this, name] { events.entries.push_back(name); }; };
    rope->OnStartAction.AddListener(record("start"));
    rope->OnCancelAction.AddListener(record("cancel"));
    rope->OnFinishAction.AddListener(record("finish"));
    rope->OnRopeEmpty.AddListener(record("empty"));
    rope->OnRopeCollected.AddListener([this](int n) { events.entries.push_back("collected " + std::to_string(n)); });
    // Stays null when the options leave the multi-jump out.
    if (multiJump != nullptr) {
        multiJump->OnMultiJump.AddListener([this](int n) { events.entries.push_back("jump " + std::to_string(n)); });
    }
}

Vec3 HeroTest::HeroPosition() const {
    return hero->GetTransform().Position();
}

}  // namespace varn::test

/*
 * Builds the playable hero forms and the objects that depend on them. For each form BuildHeroes
 * makes a body and then a camera rig, because the rig wires its camera into the body's input. The
 * results go into parallel world lists, so one form number picks the model, the camera and the
 * spawn position. Bodies and rigs are created switched off, and nothing here turns them on. The
 * seated figures, the thrown-out driver and the trigger components are kept in scene members for
 * the vehicle side.
 */
#include <memory>
#include <string>

#include "packages/character/CameraState.h"
#include "packages/character/ParachuteController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ModelTag.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneControllers.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/GamePlaySceneSeatedLook.h"
#include "traversal/HeroAnimatorController.h"
#include "traversal/gvGrapplingRopeBasic.h"
#include "traversal/gvMultiJump.h"
#include "traversal/gvShooterMeleeInput.h"
#include "traversal/gvSpringRope.h"
#include "traversal/gvThirdPersonCamera.h"
#include "traversal/gvThirdPersonController.h"
#include "traversal/gvThirdPersonInput.h"
#include "vehicles/Varn_CarEnExit.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"

namespace varn {

using namespace gameplay_layout;

namespace {

// Used for the idle hand of the first form; the figures take their colours from kFormColors.
constexpr Color kSkin{0.9f, 0.75f, 0.6f, 1.0f};
constexpr Color kParachute{0.95f, 0.3f, 0.6f, 1.0f};

// Builds a standing figure from three shapes with its feet near the parent's origin. Heights and
// sizes follow the scale: at 0.8 the torso's centre drops from 0.95 to 0.76. The names Torso, Head
// and Eyes are repeated in the ModelTag lists of the callers, so a renamed shape has to be renamed
// there too.
void AddFigure(GamePlaySceneKit& kit, SceneObject& parent, Color color, float scale) {
    kit.Shape("Torso", &parent, PrimitiveMesh::Capsule, {0.0f, 0.95f * scale, 0.0f}, Vec3{0.8f, 0.85f, 0.8f} * scale,
              color);
    kit.Shape("Head", &parent, PrimitiveMesh::Sphere, {0.0f, 1.85f * scale, 0.05f}, Vec3{0.55f, 0.55f, 0.55f} * scale,
              color);
    kit.Shape("Eyes", &parent, PrimitiveMesh::Cube, {0.0f, 1.9f * scale, 0.3f * scale}, Vec3{0.4f, 0.1f, 0.05f} * scale,
              Color::Black());
}

}  // namespace

void GamePlayScene::BuildHeroes() {
    for (int form = 0; form < kForms; ++form) {
        SceneObject& body = BuildHeroBody(form);
        SceneObject& rig = BuildHeroRig(form, body);
        world_->HeroModel.push_back(body.Self());
        world_->HeroCamera.push_back(rig.Self());
        // The camera and the spawn position are found by name and used at once, so BuildHeroRig
        // and BuildHeroBody must go on making children called "Camera" and "SpawnPos".
        world_->HeroCameraChild.push_back(rig.FindChild("Camera")->Self());
        world_->Spawnpos.push_back(body.FindChild("SpawnPos")->Self());
    }
    // The shooting levels swap the first form's idle hand for the gun hand.
    SceneObject& first = *world_->HeroModel.front().Get();
    // The idle hand starts visible and the gun hand hidden, so the two never show together at the
    // start. Both hang on form 0 only.
    world_->shottinghand1 =
        kit_.Shape("HandIdle", &first, PrimitiveMesh::Sphere, {0.45f, 1.1f, 0.2f}, {0.25f, 0.25f, 0.25f}, kSkin).Self();
    SceneObject& gunHand = kit_.Group("HandGun", &first, {0.45f, 1.1f, 0.3f});
    kit_.Shape("Gun", &gunHand, PrimitiveMesh::Cube, {0.0f, 0.0f, 0.2f}, {0.12f, 0.18f, 0.5f}, Color::Black());
    gunHand.SetActive(false);
    world_->shottinghand2 = gunHand.Self();
    // The body's ModelTag was set in BuildHeroBody, before this hand existed, so the part has to
    // be added to it now.
    first.GetComponent<ModelTag>()->AddPart("HandIdle");
    BuildSeatFigures();
    BuildSpawnPoints();
}

// A hero form: the traversal package's controller, input, rope and multi-jump on the
// character package's body, the parachute, and the trigger component that offers rides.
SceneObject& GamePlayScene::BuildHeroBody(int form) {
    const auto f = static_cast<std::size_t>(form);
    SceneObject& body = kit_.Group(kFormNames[f], nullptr, kHeroStart, 0.0f, false);
    body.SetTag("Player");
    auto& capsule = body.AddComponent<CapsuleCollider>();
    // With a height of 2 and its centre at 1, the capsule reaches from 0 to 2, which puts the
    // body's origin at the feet.
    capsule.center = {0.0f, 1.0f, 0.0f};
    capsule.radius = 0.45f;
    capsule.height = 2.0f;
    body.AddComponent<Rigidbody>().mass = 70.0f;
    body.AddComponent<Animator>().SetController(GamePlaySceneControllers::Hero());
    body.AddComponent<gvThirdPersonController>();

    // BuildHeroRig fetches this component as gvThirdPersonInput and fills in its camera, so it has
    // to be on the body before the rig is built. The touch names tie each action to an on-screen
    // control and have to match that control's name.
    auto& input = body.AddComponent<gvShooterMeleeInput>();
    input.sprintInput.touch = "Sprint";
    input.crouchInput.touch = "Crouch";
    input.strafeInput.touch = "Strafe";
    input.rollInput.touch = "Roll";
    // The gun answers the on-screen shooting controls as well as the mouse and the R key.
    input.shotInput.touch = "Fire";
    input.reloadInput.touch = "Reload";
    auto& jump = body.AddComponent<gvMultiJump>();
    jump.jumpInput.touch = "Jump";

    SceneObject& hand = kit_.Group("RightHand", &body, {0.35f, 1.35f, 0.3f});
    kit_.Group("LeftHand", &body, {-0.35f, 1.35f, 0.3f});
    auto& rope = body.AddComponent<gvGrapplingRopeBasic>();
    rope.aimInput.touch = "RopeAim";
    rope.throwInput.touch = "RopeThrow";
    rope.cancelInput.touch = "RopeCancel";
    rope.rightHandTransform = hand.Self();
    rope.acThrowRope = AudioClip::Create("rope_throw", 0.4f);
    rope.acStartGrappling = AudioClip::Create("rope_pull", 1.0f);
    // The rope has a child object of its own, with the line and the sound source added before the
    // gvSpringRope that shares the object. This also keeps the rope's sound source apart from the
    // one on the body that plays the sleep sound.
    SceneObject& ropeLine = kit_.Group("Rope", &body);
    ropeLine.AddComponent<LineRenderer>();
    ropeLine.AddComponent<AudioSource>();
    rope.springRope = &ropeLine.AddComponent<gvSpringRope>();

    auto& parachute = body.AddComponent<ParachuteController>();
    SceneObject& canopy =
        kit_.Shape("Parachute", &body, PrimitiveMesh::Sphere, {0.0f, 4.0f, 0.0f}, {4.0f, 1.2f, 4.0f}, kParachute);
    canopy.SetActive(false);
    parachute.parachuteModel = canopy.Self();

    // Added in form order, so the position in triggers_ is the form's number. These are plain
    // pointers and stay valid only as long as the bodies exist.
    triggers_.push_back(&body.AddComponent<Varn_TrigerManager>());
    // The home's sleep sound plays on the body.
    auto& snore = body.AddComponent<AudioSource>();
    snore.clip = AudioClip::Create("sfx_sleep", 3.0f);
    snore.loop = true;

    SceneObject& model = kit_.Group("Model", &body);
    AddFigure(kit_, model, kFormColors[f], 1.0f);
    ModelTag::Set(body, "Hero", kFormNames[f], {"Torso", "Head", "Eyes"});
    kit_.Group("SpawnPos", &body);
    return body;
}

// Framed further back than the package's defaults: the city, not the back of the hero.
void GamePlayScene::SetHeroCameraStates(gvThirdPersonCamera& camera) {
    // The assignment replaces the whole list, so a state left out here is not available to the
    // camera at all.
    camera.states = {
        CameraState("Default", 5.0f, 2.0f, 0.0f, 60.0f),         CameraState("Crouch", 4.5f, 1.5f, 0.0f, 60.0f),
        CameraState("Strafing", 4.0f, 1.9f, 0.6f, 55.0f),        CameraState("Aiming", 2.6f, 1.8f, 0.7f, 45.0f),
        CameraState("CrouchingAiming", 2.4f, 1.3f, 0.7f, 45.0f), CameraState("GrapplingRope", 6.5f, 2.2f, 0.0f, 70.0f),
    };
}

// The form's camera rig: the camera on its first child follows the body from behind; the
// form's own on-screen controls hang under the rig too, so they show with its camera.
SceneObject& GamePlayScene::BuildHeroRig(int form, SceneObject& body) {
    const auto f = static_cast<std::size_t>(form);
    SceneObject& rig = kit_.Group(std::string("HeroCamera") + kFormNames[f], nullptr, {}, 0.0f, false);
    // The rig stands at the origin, so this position is also the one in the world: 2 above the
    // hero's start and 4 behind it.
    SceneObject& cameraObject = kit_.Group("Camera", &rig, kHeroStart + Vec3{0.0f, 2.0f, -4.0f});
    // Every rig's camera carries this tag, so having two rigs on at once would leave two main
    // cameras in the scene.
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    auto& follow = cameraObject.AddComponent<gvThirdPersonCamera>();
    follow.target = body.Self();
    SetHeroCameraStates(follow);
    // BuildHeroBody adds no plain gvThirdPersonInput; what is found here is its
    // gvShooterMeleeInput. It receives plain pointers, so the rig must live as long as the body
    // uses them.
    auto* input = body.GetComponent<gvThirdPersonInput>();
    input->cameraMain = &camera;
    input->tpCamera = &follow;
    return rig;
}

// The seated copies of the five forms, shared by every car's seat, and the traffic driver
// who is thrown out of a taken-over car.
void GamePlayScene::BuildSeatFigures() {
    std::vector<ObjectRef> figures;
    for (int form = 0; form < kForms; ++form) {
        const auto f = static_cast<std::size_t>(form);
        SceneObject& figure = kit_.Group(std::string("Seated") + kFormNames[f], nullptr, {}, 0.0f, false);
        figure.AddComponent<Animator>().SetController(GamePlaySceneControllers::SeatedFigure());
        figure.AddComponent<AudioSource>().clip = AudioClip::Create("sfx_car_exit", 1.0f);
        // The shapes hang under a Look child and not on the figure itself, so
        // GamePlaySceneSeatedLook can work on them separately from the object that holds the
        // animator and the sound.
        SceneObject& look = kit_.Group("Look", &figure);
        AddFigure(kit_, look, kFormColors[f], 0.8f);
        ModelTag::Set(figure, "Hero", kFormNames[f], {"Torso", "Head", "Eyes"}, ModelTag::kSeated);
        figure.AddComponent<GamePlaySceneSeatedLook>().look = look.Self();
        // Added in form order, so a form's number also finds its seated copy.
        figures.push_back(figure.Self());
    }
    SceneObject& driver = kit_.Group("SnatchedDriver", nullptr, {}, 0.0f, false);
    AddFigure(kit_, driver, {0.3f, 0.35f, 0.6f, 1.0f}, 0.9f);
    ModelTag::Set(driver, "Person", "Driver", {"Torso", "Head", "Eyes"});
    seatFigures_ = figures;
    snatchedDriver_ = driver.Self();
}

void GamePlayScene::BuildSpawnPoints() {
    SceneObject& spawns = kit_.Group("HeroSpawns");
    for (std::size_t i = 0; i < kHeroSpawns.size(); ++i) {
        // Added in the order of kHeroSpawns, so an index means the same place in both lists.
        world_->HeroPos.push_back(kit_.Group("HeroPos" + std::to_string(i), &spawns, kHeroSpawns[i]).Self());
    }
}

}  // namespace varn

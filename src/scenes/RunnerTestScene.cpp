/*
 * Builds a fixed set of objects whose names, positions and links scenarios can rely on. The
 * manager comes first because the later steps either store references in its fields or bind
 * buttons to its operations. Each helper creates one group of objects and, apart from the speaker,
 * hooks it up to the manager before returning.
 */
#include "scenes/RunnerTestScene.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/RunnerManager.h"
#include "scenes/RunnerProbe.h"

namespace varn {
namespace {

RunnerProbe& AddProbe(SceneObject& object, const char* label) {
    auto& probe = object.AddComponent<RunnerProbe>();
    probe.label = label;
    return probe;
}

SceneObject& AddUiObject(Engine& engine, const char* name, SceneObject& parent) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

Text& AddLabel(SceneObject& object, const char* text) {
    auto& label = object.AddComponent<Text>();
    label.text = text;
    return label;
}

// Fills both runner.boxes and runner.target, so it needs a manager whose box list is still empty
// if the indices are to match the box names.
void BuildShelf(Engine& engine, RunnerManager& runner) {
    SceneObject& shelf = engine.CreateObject("Shelf");
    shelf.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        SceneObject& box = engine.CreateObject("Box" + std::to_string(i), &shelf);
        // Local to the shelf at x = 10, so Box0, Box1 and Box2 stand at (10, 1, 0), (10, 2, 0) and
        // (10, 3, 0) in the world.
        box.GetTransform().SetLocalPosition({0.0f, static_cast<float>(i + 1), 0.0f});
        runner.boxes.push_back(box.Self());
    }
    // Children are picked by creation order: 2 is Box2 and 1 is Box1. Box2 stays in runner.boxes
    // though inactive, and Box1 is the object that HideTargetLater will switch off.
    shelf.Child(2)->SetActive(false);
    runner.target = shelf.Child(1)->Self();
}

void BuildInterface(Engine& engine, RunnerManager& runner) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& panel = AddUiObject(engine, "Panel", canvas);

    SceneObject& count = AddUiObject(engine, "CountButton", panel);
    // Bound by operation name, so a click goes through the registered "Tick" and raises the
    // counter by one.
    count.AddComponent<Button>().AddClickBinding(runner.Self(), "Tick");
    AddLabel(count, "Count");

    SceneObject& locked = AddUiObject(engine, "LockedButton", panel);
    auto& lockedButton = locked.AddComponent<Button>();
    // Has the same binding as the count button, so the counter would reveal a click that got
    // through in spite of this flag.
    lockedButton.interactable = false;
    lockedButton.AddClickBinding(runner.Self(), "Tick");
    AddLabel(locked, "Locked");

    SceneObject& score = AddUiObject(engine, "Score", canvas);
    // Starts empty; the manager's LateUpdate fills it with "0" on its first pass.
    runner.score = &AddLabel(score, "");
}

void BuildDancer(Engine& engine, RunnerManager& runner) {
    // Each condition and duration belongs to the transition named just before it, so the order of
    // the chain matters. A speed of 0.8 leads from Idle to Run and 0.2 leads back, while exactly
    // 0.5 meets neither condition and keeps the current state. Jumping can interrupt any state.
    auto controller = AnimatorControllerBuilder("Dancer")
                          .Float("Speed")
                          .Bool("Jumping")
                          .Layer("Base Layer")
                          .State("Idle", 1.0f, true)
                          .State("Run", 0.8f, true)
                          .State("Jump", 0.5f, false)
                          .Transition("Idle", "Run")
                          .Greater("Speed", 0.5f)
                          .FixedDuration(0.25f)
                          .Transition("Run", "Idle")
                          .Less("Speed", 0.5f)
                          .FixedDuration(0.25f)
                          .AnyStateTransition("Jump")
                          .If("Jumping")
                          .FixedDuration(0.1f)
                          .Build();
    SceneObject& dancer = engine.CreateObject("Dancer");
    auto& animator = dancer.AddComponent<Animator>();
    animator.SetController(controller);
    runner.dancer = &animator;
}

void BuildSpeaker(Engine& engine) {
    SceneObject& speaker = engine.CreateObject("Speaker");
    auto& source = speaker.AddComponent<AudioSource>();
    source.clip = AudioClip::Create("beep", 0.5f);
}

}  // namespace

void RunnerTestScene::Build(Engine& engine) {
    SceneObject& manager = engine.CreateObject("Manager");
    auto& runner = manager.AddComponent<RunnerManager>();

    SceneObject& crate = engine.CreateObject("Crate");
    crate.SetTag("Cargo");
    crate.SetLayer(3);
    crate.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    RunnerProbe& crateProbe = AddProbe(crate, "crate");
    crate.AddComponent<BoxCollider>();

    SceneObject& gate = engine.CreateObject("Gate");
    gate.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    AddProbe(gate, "gate");
    // A trigger reports overlaps to the probe through the trigger callbacks, whereas the solid
    // crate reports collisions.
    gate.AddComponent<BoxCollider>().isTrigger = true;

    SceneObject& hidden = engine.CreateObject("Hidden");
    RunnerProbe& hiddenProbe = AddProbe(hidden, "hidden");
    hidden.SetActive(false);

    runner.probe = &crateProbe;
    // Pairs an active probe with one on an inactive object. The gate's probe is left out and has
    // to be reached through its object.
    runner.probes = {&crateProbe, &hiddenProbe};
    BuildShelf(engine, runner);
    BuildInterface(engine, runner);
    BuildDancer(engine, runner);
    BuildSpeaker(engine);
}

}  // namespace varn

#include "scenes/AnimalSelectionScene.h"
#include "platform/render/ModelTag.h"

#include <string>

#include "animalmode/MorvaBoots.h"
#include "animalmode/MorvaPlayerSelection.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/GamePlaySceneKit.h"

namespace varn {
namespace {

using Place = GamePlaySceneKit::UiPlace;

constexpr Color kCreatureColors[5] = {{0.85f, 0.85f, 0.9f, 1},
                                      {0.45f, 0.3f, 0.2f, 1},
                                      {0.35f, 0.25f, 0.15f, 1},
                                      {0.95f, 0.55f, 0.1f, 1},
                                      {0.85f, 0.7f, 0.35f, 1}};

// Each creature has a display slot in the selection panel (what the selection shows, hides and
// hangs its buttons on, so they are drawn with the interface) whose companion is the creature's
// model on the stage: the model shows and hides with its slot.
void BuildCreatures(const GamePlaySceneKit& kit, MorvaPlayerSelection& selection, SceneObject& panel) {
    SceneObject& stage = kit.Group("Stage", nullptr, {0, 0, 6});
    for (int c = 0; c < 5; ++c) {
        const std::string kind(AnimalSelectionScene::kCreatureKinds[c]);
        // Turned three-quarters to the camera, so the head and the flank both show.
        SceneObject& model = kit.Group("Model" + kind, &stage, {}, 145.0f, false);
        model.SetTag("Creature" + kind);
        kit.Shape("Body", &model, PrimitiveMesh::Capsule, {0, 1, 0}, {1, 1.6f, 1}, kCreatureColors[c])
            .GetTransform()
            .SetLocalRotation(Quat::Euler(90, 0, 0));
        kit.Shape("Head", &model, PrimitiveMesh::Sphere, {0, 1.4f, 1.1f}, {0.7f, 0.7f, 0.7f}, kCreatureColors[c]);
        ModelTag::Set(model, "StageCreature", kind, {"Body", "Head"});
        // Only the tiger wears boots; the second boot follows the first.
        if (c == 3) {
            SceneObject& boot2 = kit.Shape("Boot2", &model, PrimitiveMesh::Cube, {0.3f, 0.1f, 0.6f}, {0.3f, 0.2f, 0.3f},
                                           {0.1f, 0.1f, 0.1f, 1});
            SceneObject& boot1 = kit.Shape("Boot1", &model, PrimitiveMesh::Cube, {-0.3f, 0.1f, 0.6f},
                                           {0.3f, 0.2f, 0.3f}, {0.1f, 0.1f, 0.1f, 1});
            boot1.AddComponent<MorvaBoots>().Boot_2 = boot2.Self();
        }
        SceneObject& slot = kit.UiGroup("Display" + kind, panel, {{0.5f, 0.5f}, {}, {1280, 720}}, false);
        slot.AddComponent<MorvaBoots>().Boot_2 = model.Self();
        kit.Label("Name", slot, {{0.5f, 0.5f}, {0, 230}, {400, 60}}, kind, 34);
        selection.SelectedPlayer.push_back(slot.Self());
        SceneObject& pos = kit.UiGroup("ButtonPos", slot, {{1, 0}, {-140, 200}, {220, 80}});
        selection.ButtonPos.push_back(pos.Self());
    }
    selection.Players.push_back(stage.Self());
}

void BuildPanels(const GamePlaySceneKit& kit, MorvaPlayerSelection& selection, SceneObject& canvas) {
    SceneObject& panel = kit.UiGroup("CharacterSelection", canvas, {{0.5f, 0.5f}, {}, {1280, 720}});
    selection.characterSelection = panel.Self();
    kit.Label("Title", panel, {GamePlaySceneKit::kTop, {0, -50}, {800, 60}}, "Choose your creature", 40);
    BuildCreatures(kit, selection, panel);
    for (int c = 0; c < 5; ++c) {
        const std::string kind(AnimalSelectionScene::kCreatureKinds[c]);
        Button& pick = kit.UiButton("Pick" + kind, panel, {{0.5f, 0.0f}, {-400.0f + 200.0f * c, 80}, {180, 70}}, kind);
        GamePlaySceneKit::Bind(pick, selection, "CharacterSelection", Value(c));
    }
    Button& next = kit.UiButton("NextBtn", panel, {{1, 0}, {-140, 200}, {220, 80}}, "Continue", {0.2f, 0.6f, 0.3f, 1});
    GamePlaySceneKit::Bind(next, selection, "PlayerSelectionNext");
    selection.NextBtn = next.Object().Self();
    Button& unlock =
        kit.UiButton("RewardedBtn", panel, {{1, 0}, {-140, 200}, {220, 80}}, "Unlock", {0.7f, 0.5f, 0.1f, 1});
    GamePlaySceneKit::Bind(unlock, selection, "PlayerUnlockByVideo");
    unlock.Object().SetActive(false);
    selection.RewardedBtn = unlock.Object().Self();
    Button& back = kit.UiButton("BackBtn", panel, {GamePlaySceneKit::kTopLeft, {100, -50}, {160, 60}}, "Back");
    GamePlaySceneKit::Bind(back, selection, "PlayerSelectionBack");

    Image& loading = kit.Cover("LoadingSelection", canvas, {0.05f, 0.05f, 0.08f, 1}, false);
    kit.Label("Text", loading.Object(), {{0.5f, 0.5f}, {}, {600, 80}}, "Loading...", 44);
    selection.loadingSelection = loading.Object().Self();
}

}  // namespace

void AnimalSelectionScene::Build(Engine& engine) {
    GamePlaySceneKit kit(engine);
    SceneObject& camera = kit.Group("MainCamera", nullptr, {0, 1.5f, 0});
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();
    // The selection reads the models and buttons when it becomes active: build it inactive and
    // switch it on once everything it points to exists.
    SceneObject& root = engine.CreateObject("PlayerSelection");
    root.SetActive(false);
    auto& selection = root.AddComponent<MorvaPlayerSelection>();
    BuildPanels(kit, selection, kit.UiCanvas("SelectionCanvas", 0));
    root.SetActive(true);
}

}  // namespace varn

/*
 * Builds a camera and a canvas whose cover holds the title, bar and percentage, then adds the
 * AnimalLoadingPanel that drives them.
 */
#include "scenes/AnimalLoadingScene.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AnimalLoadingPanel.h"
#include "scenes/GamePlaySceneKit.h"

namespace varn {

void AnimalLoadingScene::Build(Engine& engine) {
    GamePlaySceneKit kit(engine);
    SceneObject& camera = kit.Group("MainCamera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();
    SceneObject& canvas = kit.UiCanvas("LoadingCanvas", 0);
    Image& cover = kit.Cover("LoadingPanel", canvas, {0.05f, 0.08f, 0.05f, 1});
    kit.Label("Title", cover.Object(), {{0.5f, 0.6f}, {}, {800, 80}}, "Into the wild...", 44);
    Image& bar = kit.Panel("Bar", cover.Object(), {{0.5f, 0.4f}, {}, {600, 30}}, {0.3f, 0.7f, 0.3f, 1});
    // The fill amount needs a Filled image to show; at 0.25 the bar covers 150 of its 600 units.
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    Text& percentage = kit.Label("Percentage", cover.Object(), {{0.5f, 0.3f}, {}, {200, 50}}, "0%", 30);
    auto& panel = cover.Object().AddComponent<AnimalLoadingPanel>();
    // The panel skips empty references, so without these links the level would still load while
    // the display stayed at 0%.
    panel.bar = Ref<Image>(&bar);
    panel.percentage = Ref<Text>(&percentage);
}

}  // namespace varn

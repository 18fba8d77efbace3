#include "scenes/MainMenuScene.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/FirebaseHandler.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"

namespace varn {

void MainMenuScene::Build(Engine& engine) {
    engine.CreateObject("Analytics").AddComponent<FirebaseHandler>();
    engine.CreateObject("RewardedAds").AddComponent<RewardedVideoAdz>();

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& background = engine.CreateObject("Background", &canvas);
    background.AddComponent<RectTransform>().SetStretched();
    background.AddComponent<Image>().color = Color(0.1f, 0.12f, 0.2f, 1.0f);

    SceneObject& title = engine.CreateObject("Title", &canvas);
    title.AddComponent<RectTransform>().SetCentered({0, 180}, {900, 140});
    Text& titleText = title.AddComponent<Text>();
    titleText.text = "VARN";
    titleText.fontSize = 96;
    titleText.alignment = TextAnchor::MiddleCenter;
    titleText.color = Color::White();
    titleText.raycastTarget = false;

    SceneObject& play = engine.CreateObject("PlayButton", &canvas);
    play.AddComponent<RectTransform>().SetCentered({0, -40}, {360, 100});
    play.AddComponent<Image>().color = Color(0.2f, 0.6f, 0.3f, 1.0f);
    // The open world is another scene's business; the menu only names it.
    play.AddComponent<Button>().AddClickListener([] { Engine::Current().LoadScene(kGameplayScene); });
    SceneObject& label = engine.CreateObject("Label", &play);
    label.AddComponent<RectTransform>().SetStretched();
    Text& caption = label.AddComponent<Text>();
    caption.text = "Play";
    caption.fontSize = 44;
    caption.alignment = TextAnchor::MiddleCenter;
    caption.color = Color::White();
    caption.raycastTarget = false;

    RewardedLoadingAds::CreatePanel(&canvas, /*game=*/false);
}

}  // namespace varn

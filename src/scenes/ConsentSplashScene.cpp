/*
 * Builds the consent and splash screen: the service objects first, then one controller, and under
 * a canvas the splash and two versions of the consent panel. Every button is bound by name to an
 * operation of that controller, so the controller has to exist before the panels. In return the
 * controller is given references to the percentage label and to the three screens. The Add helpers
 * give each element its rectangle and its look.
 */
#include "scenes/ConsentSplashScene.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsConsentFirstController.h"
#include "services/AdsManager.h"
#include "services/FirebaseEventHandler.h"
#include "services/FirebaseHandler.h"
#include "services/RemoteConfigurationSetting.h"
#include "services/ServicesConfig.h"

namespace varn {
namespace {

// The stretched rectangle makes the panel cover its parent, and the image gives it its background
// colour.
SceneObject& AddPanel(Engine& engine, const char* name, SceneObject& parent, Color color) {
    SceneObject& panel = engine.CreateObject(name, &parent);
    panel.AddComponent<RectTransform>().SetStretched();
    panel.AddComponent<Image>().color = color;
    return panel;
}

Text& AddLabel(Engine& engine, const char* name, SceneObject& parent, const char* text, Vec2 position, Vec2 size,
               int fontSize) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().SetCentered(position, size);
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::White();
    // Labels take no pointer hits, so a caption lying over its button leaves the tap to the
    // button.
    label.raycastTarget = false;
    return label;
}

// The click binding holds the operation's name as text, so it must match one the controller's
// class registers. The caption label is as large as the button, 320 by 80, and centred on it.
void AddButton(Engine& engine, const char* name, SceneObject& parent, const char* caption, Vec2 position,
               AdsConsentFirstController& controller, const char* operation) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().SetCentered(position, {320, 80});
    object.AddComponent<Image>().color = Color(0.2f, 0.45f, 0.85f, 1.0f);
    object.AddComponent<Button>().AddClickBinding(controller.Self(), operation);
    AddLabel(engine, "Label", object, caption, {0, 0}, {320, 80}, 28);
}

// One of the two consent panels: the box unticked (tapping it ticks) or ticked (with OK).
SceneObject& BuildConsentPanel(Engine& engine, SceneObject& canvas, AdsConsentFirstController& controller,
                               bool ticked) {
    SceneObject& panel =
        AddPanel(engine, ticked ? "ConsentTicked" : "ConsentUnticked", canvas, Color(0.08f, 0.08f, 0.12f, 1.0f));
    AddLabel(engine, "Message", panel,
             "We use advertising to keep the game free. Agree to personalised ads, or say no thanks: the game "
             "plays the same either way.",
             {0, 150}, {1000, 160}, 30);
    // Both versions share one layout: the box's caption and operation depend on `ticked`, and so
    // does the button at y -120, which is OK when ticked and No thanks otherwise.
    AddButton(engine, "TickBox", panel, ticked ? "[x] I agree" : "[ ] I agree", {0, 0}, controller,
              ticked ? "On_Untickbutton" : "On_tickbutton");
    if (ticked) AddButton(engine, "OkButton", panel, "OK", {0, -120}, controller, "Okbutton");
    if (!ticked) AddButton(engine, "DeclineButton", panel, "No thanks", {0, -120}, controller, "Declinebutton");
    AddButton(engine, "PrivacyButton", panel, "Privacy policy", {0, -240}, controller, "PrivacyOpen");
    return panel;
}

SceneObject& BuildSplash(Engine& engine, SceneObject& canvas, AdsConsentFirstController& controller) {
    SceneObject& splash = AddPanel(engine, "UserSplash", canvas, Color::Black());
    AddLabel(engine, "Title", splash, "VARN", {0, 120}, {800, 160}, 96);
    // The controller keeps this label so that it can update the figure, which reads 0% until then.
    controller.percentageText = Ref<Text>(AddLabel(engine, "Percentage", splash, "0%", {0, -60}, {400, 80}, 40));
    AddButton(engine, "MoreAppsButton", splash, "More games", {0, -220}, controller, "MoreApps");
    return splash;
}

void BuildServices(Engine& engine) {
    engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    engine.CreateObject("RemoteConfiguration").AddComponent<RemoteConfigurationSetting>();
    SceneObject& analytics = engine.CreateObject("Analytics");
    analytics.AddComponent<FirebaseHandler>();
    analytics.AddComponent<FirebaseEventHandler>();
}

}  // namespace

void ConsentSplashScene::Build(Engine& engine) {
    // The services come first, so their components are already in the scene when the controller is
    // added.
    BuildServices(engine);

    SceneObject& screen = engine.CreateObject("ConsentScreen");
    auto& controller = screen.AddComponent<AdsConsentFirstController>();
    const ServicesConfig::Links& links = ServicesConfig::Current().links;
    controller.PrivacyLink = links.privacyPolicy;
    controller.MoreAppsLink = links.storeDeveloperPage;

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& splash = BuildSplash(engine, canvas, controller);
    SceneObject& unticked = BuildConsentPanel(engine, canvas, controller, false);
    SceneObject& ticked = BuildConsentPanel(engine, canvas, controller, true);
    // Both consent panels cover the same area, so only the unticked one is left on at the start.
    ticked.SetActive(false);
    controller.consentad_untickpanel = ObjectRef(unticked);
    controller.consenttad_tickpanel = ObjectRef(ticked);
    controller.UserSplash = ObjectRef(splash);
}

}  // namespace varn

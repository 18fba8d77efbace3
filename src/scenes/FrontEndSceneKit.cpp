/*
 * Assembles interface objects for the front end's scenes, from a bare canvas up to purses with
 * coin bursts and a complete loading screen. Box is the base of the buttons, bars and coins: it
 * gives an object a centred rectangle and an image, and the button builders add a click binding
 * and a caption. Builders return references to what the engine created, so callers can go on
 * wiring it. The kit holds only a reference to the engine, which must outlive it.
 */
#include "scenes/FrontEndSceneKit.h"

#include <algorithm>

#include "frontend/CoinsAnimation.h"
#include "frontend/Varn_LoadingScene.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonEffect.h"

namespace varn {
namespace {
const Vec2 kButtonSize{300, 80};
const Color kButtonColor(0.2f, 0.45f, 0.85f, 1.0f);
}  // namespace

SceneObject& FrontEndSceneKit::Canvas(const char* name) {
    SceneObject& canvas = engine_.CreateObject(name);
    canvas.AddComponent<RectTransform>();
    // Qualified with varn:: because inside this class Canvas names the method; the Button
    // component is written the same way below.
    canvas.AddComponent<varn::Canvas>();
    return canvas;
}

FrontEndSceneKit::Purses FrontEndSceneKit::PurseLabels(SceneObject& parent) {
    // Inside the 1280 x 720 screen, clear of a centred title.
    constexpr float kX = 480.0f;
    // Text 240 wide centred at 480 runs from 360 to 600, within the screen's half width of 640.
    Label("DimondCaption", parent, "Cash", {-kX, 320}, {240, 40}, 24);
    Label("GoldCaption", parent, "Gold", {kX, 320}, {240, 40}, 24);
    Text& diamonds = Label("Dimond", parent, "0", {-kX, 280}, {240, 50}, 34);
    Text& gold = Label("Gold", parent, "0", {kX, 280}, {240, 50}, 34);
    // Each burst sits at y 220, exactly 60 below its figure at 280. That is the rise set in
    // CoinBurst, so moving one means moving the other.
    SceneObject& diamondBurst = CoinBurst("DiamondBurst", parent, {-kX, 220}, Color(0.4f, 0.8f, 1.0f, 1.0f));
    SceneObject& goldBurst = CoinBurst("GoldBurst", parent, {kX, 220}, Color(1.0f, 0.8f, 0.2f, 1.0f));
    return {diamonds, gold, diamondBurst, goldBurst};
}

// A handful of coins under a purse that, the first time the burst is shown, pop up and fly into
// the purse's figure 60 units above.
SceneObject& FrontEndSceneKit::CoinBurst(const char* name, SceneObject& parent, Vec2 position, Color color) {
    constexpr int kCoins = 8;
    SceneObject& burst = Box(name, parent, position, {60, 60}, Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Switched off before CoinsAnimation is added, so the coins are in place and the fields set by
    // the time the burst is first shown.
    burst.SetActive(false);
    burst.GetComponent<Image>()->raycastTarget = false;
    for (int coin = 0; coin < kCoins; ++coin) {
        // Eight coins spread from x -70 to 70 in steps of 20, the odd ones 10 lower: coin 3 lands
        // at (-10, -10).
        const float x = -70.0f + 20.0f * static_cast<float>(coin);
        SceneObject& image = Box("Coin", burst, {x, -10.0f * static_cast<float>(coin % 2)}, {22, 22}, color);
        image.GetComponent<Image>()->raycastTarget = false;
        image.GetTransform().SetLocalScale({0, 0, 0});
        image.GetTransform().SetLocalEulerAngles({0, 0, 45});
    }
    auto& animation = burst.AddComponent<CoinsAnimation>();
    animation.CoinParent = ObjectRef(burst);
    animation.x = 0;
    animation.y = 60;
    return burst;
}

SceneObject& FrontEndSceneKit::Panel(const char* name, SceneObject& parent, Color color, bool active) {
    SceneObject& panel = engine_.CreateObject(name, &parent);
    panel.AddComponent<RectTransform>().SetStretched();
    panel.AddComponent<Image>().color = color;
    panel.SetActive(active);
    return panel;
}

SceneObject& FrontEndSceneKit::Box(const char* name, SceneObject& parent, Vec2 position, Vec2 size, Color color) {
    SceneObject& box = engine_.CreateObject(name, &parent);
    box.AddComponent<RectTransform>().SetCentered(position, size);
    box.AddComponent<Image>().color = color;
    return box;
}

Text& FrontEndSceneKit::Label(const char* name, SceneObject& parent, std::string_view text, Vec2 position, Vec2 size,
                              int fontSize) {
    SceneObject& object = engine_.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().SetCentered(position, size);
    Text& label = object.AddComponent<Text>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::White();
    label.raycastTarget = false;
    return label;
}

SceneObject& FrontEndSceneKit::Button(const char* name, SceneObject& parent, std::string_view caption, Vec2 position,
                                      const Ref<Component>& target, std::string_view operation, Value argument) {
    SceneObject& button = Box(name, parent, position, kButtonSize, kButtonColor);
    button.AddComponent<varn::Button>().AddClickBinding(target, operation, std::move(argument));
    Label("Label", button, caption, {0, 0}, kButtonSize, 28);
    return button;
}

SceneObject& FrontEndSceneKit::SizedButton(const char* name, SceneObject& parent, std::string_view caption,
                                           Vec2 position, Vec2 size, const Ref<Component>& target,
                                           std::string_view operation, Value argument) {
    SceneObject& button = Box(name, parent, position, size, kButtonColor);
    button.AddComponent<varn::Button>().AddClickBinding(target, operation, std::move(argument));
    // The caption takes 45% of the button's height, capped at 28 and cut to a whole number: a
    // height of 50 gives 22, while 80 would give 36 and is held to 28.
    const int fontSize = static_cast<int>(std::min(28.0f, size.y * 0.45f));
    Label("Label", button, caption, {0, 0}, size, fontSize);
    return button;
}

SceneObject& FrontEndSceneKit::ActionButton(const char* name, SceneObject& parent, std::string_view caption,
                                            Vec2 position, std::vector<ObjectRef> show, std::vector<ObjectRef> hide) {
    SceneObject& button = Box(name, parent, position, kButtonSize, kButtonColor);
    button.AddComponent<varn::Button>();
    // Effect binds Apply to the click only if the object already has a Button, so the Button is
    // added first.
    ButtonEffect& effect = Effect(button);
    effect.show = std::move(show);
    effect.hide = std::move(hide);
    Label("Label", button, caption, {0, 0}, kButtonSize, 28);
    return button;
}

SceneObject& FrontEndSceneKit::SceneLoading(const char* name, SceneObject& parent, std::string_view caption,
                                            std::string scene, bool back) {
    // The panel is hidden from the outset, so the loader has its scene name, bar and percentage
    // label before it is shown. Only one of the two scene names is filled, the one `back` selects.
    SceneObject& panel = Panel(name, parent, Color::Black(), false);
    auto& loader = panel.AddComponent<Varn_LoadingScene>();
    loader.back = back;
    (back ? loader.BackScene : loader.GameScene) = std::move(scene);
    Label("Caption", panel, caption, {0, 100}, {800, 80}, 48);
    loader.loadingBar = ObjectRef(Bar("LoadingBar", panel, {0, 0}, {800, 40}));
    loader.percentageText = Ref<Text>(Label("Percentage", panel, "0%", {0, -80}, {300, 60}, 35));
    return panel;
}

SceneObject& FrontEndSceneKit::Bar(const char* name, SceneObject& parent, Vec2 position, Vec2 size) {
    // The dark back is a sibling of the bar, not its child, so hiding or moving the returned bar
    // leaves the back where it is.
    Box("BarBack", parent, position, size, Color(0.15f, 0.15f, 0.2f, 1.0f));
    SceneObject& bar = Box(name, parent, position, size, Color(0.3f, 0.8f, 0.4f, 1.0f));
    Image& image = *bar.GetComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.SetFillAmount(0.0f);
    return bar;
}

// Later calls return the effect made by the first, so Apply is bound once and a click runs it
// once. If the object has no Button at the first call nothing is bound, and a later call does not
// make up for it.
ButtonEffect& FrontEndSceneKit::Effect(SceneObject& button) {
    if (ButtonEffect* effect = button.GetComponent<ButtonEffect>()) return *effect;
    ButtonEffect& effect = button.AddComponent<ButtonEffect>();
    if (varn::Button* control = button.GetComponent<varn::Button>()) control->AddClickBinding(effect.Self(), "Apply");
    return effect;
}

}  // namespace varn

/*
 * Creates the object tree of a loading panel and hands back the parts its owner has to wire up.
 * The CreatePanel methods of InterstitialMatching and RewardedLoadingAds add their own component
 * to the returned panel.
 */
#include "services/LoadingPanelLayout.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varn {

LoadingPanelLayout LoadingPanelLayout::Build(std::string_view name, SceneObject* parent, float labelHeight,
                                             std::string_view labelText) {
    Engine& engine = Engine::Current();
    SceneObject& panel = engine.CreateObject(name, parent);
    // Switched off before any component is added, so that a caller's component is not enabled
    // until the panel is opened.
    panel.SetActive(false);
    panel.AddComponent<RectTransform>().SetStretched();
    if (parent == nullptr) panel.AddComponent<Canvas>().sortingOrder = 100;
    panel.AddComponent<Image>().color = Color(0, 0, 0, 0.8f);

    SceneObject& bar = engine.CreateObject("Bar", &panel);
    // The bar spans -80 to -40 vertically. A label of height 120 centred at 20 starts at -40, so a
    // taller one would overlap the bar.
    bar.AddComponent<RectTransform>().SetCentered({0, -60}, {600, 40});
    Slider& slider = bar.AddComponent<Slider>();

    SceneObject& label = engine.CreateObject("LoadingText", &panel);
    label.AddComponent<RectTransform>().SetCentered({0, 20}, {600, labelHeight});
    Text& text = label.AddComponent<Text>();
    text.text = std::string(labelText);
    text.fontSize = 36;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::White();
    return {&panel, &slider, &text};
}

}  // namespace varn

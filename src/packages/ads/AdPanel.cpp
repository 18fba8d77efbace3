/*
 * Builds the ad panel from scene objects under one root: a stretched backdrop, a centred caption
 * and a corner button with its own label. Only the root is remembered, and destroying it is how
 * the panel is taken down. A click on the button just runs the caller's callback, so the caller
 * has to call Close itself.
 */
#include "packages/ads/AdPanel.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {

SceneObject& AddChild(Engine& engine, SceneObject& parent, const char* name) {
    SceneObject& child = engine.CreateObject(name, &parent);
    child.AddComponent<RectTransform>();
    return child;
}

}  // namespace

void AdPanel::Open(Engine& engine, const std::string& caption, std::function<void()> onClose) {
    // Must come before the new root is made, since root_ holds a single panel and overwriting it
    // would leave the old one on screen.
    Close(engine);
    SceneObject& root = engine.CreateObject(kObjectName);
    engine.MarkPersistent(root);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;

    SceneObject& backdrop = AddChild(engine, root, "Backdrop");
    backdrop.GetComponent<RectTransform>()->SetStretched();
    backdrop.AddComponent<Image>().color = Color::Black();

    SceneObject& label = AddChild(engine, root, "Caption");
    label.GetComponent<RectTransform>()->SetCentered({0, 0}, {900, 120});
    Text& text = label.AddComponent<Text>();
    text.text = caption;
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::White();
    text.raycastTarget = false;

    SceneObject& close = AddChild(engine, root, "Close");
    RectTransform& closeRect = *close.GetComponent<RectTransform>();
    // Anchor and pivot share the (1, 1) corner, so the -24 offset leaves a margin and the 96-unit
    // button spans 24 to 120 units from both edges.
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetPivot({1, 1});
    closeRect.SetSizeDelta({96, 96});
    closeRect.SetAnchoredPosition({-24, -24});
    close.AddComponent<Image>().color = Color::Gray();
    close.AddComponent<Button>().AddClickListener(std::move(onClose));
    SceneObject& cross = AddChild(engine, close, "Label");
    cross.GetComponent<RectTransform>()->SetStretched();
    Text& crossText = cross.AddComponent<Text>();
    crossText.text.assign(1, 'X');  // GCC 12 warns falsely (-Wrestrict) on assigning a one-letter literal
    crossText.fontSize = 48;
    crossText.alignment = TextAnchor::MiddleCenter;
    crossText.color = Color::White();
    // The label covers the whole button, so it must not take the clicks meant for it.
    crossText.raycastTarget = false;

    root_ = ObjectRef(root);
}

void AdPanel::Close(Engine& engine) {
    if (SceneObject* root = root_.Get()) engine.Destroy(*root);
    root_ = nullptr;
}

}  // namespace varn

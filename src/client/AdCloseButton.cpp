#include "client/AdCloseButton.h"

#include <algorithm>

#include "packages/ads/AdPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiService.h"

namespace varn {

namespace {
constexpr int kCorners = 4;
// Anchor (and pivot) of each corner, and the way the margin points from it.
constexpr Vec2 kCornerAnchors[kCorners] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
constexpr Vec2 kCornerInward[kCorners] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
// Controls closer than this (screen pixels) count as under the button.
constexpr float kClearance = 8.0f;

bool InSubtree(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width + kClearance && b.x < a.x + a.width + kClearance && a.y < b.y + b.height + kClearance &&
           b.y < a.y + a.height + kClearance;
}

Rect CornerRect(int corner, Vec2 screen, Vec2 size, float margin) {
    const Vec2 anchor = kCornerAnchors[corner];
    const float x = anchor.x > 0.5f ? screen.x - margin - size.x : margin;
    const float y = anchor.y > 0.5f ? screen.y - margin - size.y : margin;
    return {x, y, size.x, size.y};
}
}  // namespace

void AdCloseButton::PutInCorner(RectTransform& layout, int corner) {
    layout.SetAnchors(kCornerAnchors[corner], kCornerAnchors[corner]);
    layout.SetPivot(kCornerAnchors[corner]);
    layout.SetAnchoredPosition(kCornerInward[corner] * kMargin);
}

Rect AdCloseButton::Place(Engine& engine) {
    // The panel is a root of its own (it outlives scene loads): no need to search the scene.
    SceneObject* panel = nullptr;
    for (SceneObject* root : engine.Roots()) {
        if (root->ActiveInHierarchy() && root->Name() == AdPanel::kObjectName) panel = root;
    }
    SceneObject* close = panel != nullptr ? panel->FindChild("Close") : nullptr;
    RectTransform* layout = close != nullptr ? close->GetComponent<RectTransform>() : nullptr;
    if (layout == nullptr || !close->ActiveInHierarchy()) return {};
    UiService& ui = engine.Service<UiService>();
    others_.clear();
    ui.VisitGraphics([&](const UiService::DrawItem& item) {
        const SceneObject& object = item.graphic.Object();
        if (InSubtree(object, *panel)) return;
        if (object.GetComponent<Button>() == nullptr && object.GetComponent<TouchButton>() == nullptr) return;
        others_.push_back(item.screenRect);
    });
    const Rect now = layout->ScreenRect();
    const Vec2 size{now.width, now.height};
    // The margin in pixels, scaled as the button is.
    const float margin = layout->SizeDelta().x > 0.0f ? kMargin * now.width / layout->SizeDelta().x : kMargin;
    const Vec2 screen = ui.ScreenSize();
    auto under = [&](const Rect& spot) {
        return std::count_if(others_.begin(), others_.end(), [&](const Rect& r) { return Overlaps(spot, r); });
    };
    if (under(now) == 0) return now;
    int best = 0;
    long bestCount = -1;
    for (int corner = 0; corner < kCorners; ++corner) {
        const long count = under(CornerRect(corner, screen, size, margin));
        if (bestCount < 0 || count < bestCount) {
            best = corner;
            bestCount = count;
        }
        if (count == 0) break;
    }
    PutInCorner(*layout, best);
    return layout->ScreenRect();
}

}  // namespace varn

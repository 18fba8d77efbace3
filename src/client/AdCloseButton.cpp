/*
 * Moves an ad's close button to where it covers the fewest of the game's controls. Place finds the
 * panel among the engine's roots, gathers the drawn rectangles of the controls outside it, and
 * tries a fixed list of spots on the real layout, counting overlaps at each. It needs the
 * interface laid out and the controls presented beforehand, as it reads both.
 */
#include "client/AdCloseButton.h"

#include <algorithm>
#include <iterator>

#include "client/ControlPresentation.h"
#include "packages/ads/AdPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace varn {

namespace {
// Controls closer than this (screen pixels) count as under the button.
constexpr float kClearance = 4.0f;

// The root counts as part of its own subtree.
bool InSubtree(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}

// Grows the test by kClearance on each side: a gap of 3 pixels counts as an overlap, a gap of 4
// does not.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width + kClearance && b.x < a.x + a.width + kClearance && a.y < b.y + b.height + kClearance &&
           b.y < a.y + a.height + kClearance;
}
}  // namespace

Rect AdCloseButton::Place(Engine& engine, const ControlPresentation& controls) {
    // The panel is a root of its own (it outlives scene loads): no need to search the scene.
    SceneObject* panel = nullptr;
    for (SceneObject* root : engine.Roots()) {
        if (root->ActiveInHierarchy() && root->Name() == AdPanel::kObjectName) panel = root;
    }
    SceneObject* close = panel != nullptr ? panel->FindChild("Close") : nullptr;
    RectTransform* layout = close != nullptr ? close->GetComponent<RectTransform>() : nullptr;
    // layout is null as well when the panel or its child is missing, so close is followed only
    // when it exists.
    if (layout == nullptr || !close->ActiveInHierarchy()) return {};
    others_.clear();
    for (const ControlPresentation::Control& control : controls.Controls()) {
        // Under the ad the game's controls are covered; what counts is where they are drawn
        // once it is gone.
        if (control.ownStyle == ControlPresentation::Style::Hidden || InSubtree(*control.object, *panel)) continue;
        others_.push_back(control.drawn);
    }
    const Rect now = layout->ScreenRect();
    auto under = [&](const Rect& spot) {
        return std::count_if(others_.begin(), others_.end(), [&](const Rect& r) { return Overlaps(spot, r); });
    };
    // A button that is already clear stays put, including at a spot chosen in an earlier frame, so
    // it does not jump about.
    if (under(now) == 0) return now;

    const Spot spots[] = {
        {{1, 1}, {-kMargin, -kMargin}},
        {{0, 1}, {kMargin, -kMargin}},
        {{0, 0}, {kMargin, kMargin}},
        {{1, 0}, {-kMargin, kMargin}},
        {{1, 1}, {-kNarrowMargin, -kNarrowMargin}},
        {{0, 1}, {kNarrowMargin, -kNarrowMargin}},
        {{0, 0}, {kNarrowMargin, kNarrowMargin}},
        {{1, 0}, {-kNarrowMargin, kNarrowMargin}},
        {{1, 0.5f}, {-kMargin, 0}},
        {{0, 0.5f}, {kMargin, 0}},
        {{0.5f, 0}, {0, kMargin}},
    };
    const Vec2 keepAnchor = layout->AnchorMin(), keepPivot = layout->Pivot();
    const Vec2 keepOffset = layout->AnchoredPosition();
    int best = -1;
    long bestCount = under(now);
    // Each spot is applied for real, because ScreenRect gives pixels only for the layout as it
    // stands.
    for (int i = 0; i < static_cast<int>(std::size(spots)); ++i) {
        layout->SetAnchors(spots[i].anchor, spots[i].anchor);
        layout->SetPivot(spots[i].anchor);
        layout->SetAnchoredPosition(spots[i].offset);
        const long count = under(layout->ScreenRect());
        // Strictly fewer, so ties go to the current place or the earlier spot: with 2 now and
        // spots of 2, 1, 1, the second is taken.
        if (count < bestCount) {
            best = i;
            bestCount = count;
        }
        if (count == 0) break;
    }
    // The layout still has the last spot tried, so the chosen place or the old one must be written
    // back.
    if (best < 0) {
        layout->SetAnchors(keepAnchor, keepAnchor);
        layout->SetPivot(keepPivot);
        layout->SetAnchoredPosition(keepOffset);
    } else {
        layout->SetAnchors(spots[best].anchor, spots[best].anchor);
        layout->SetPivot(spots[best].anchor);
        layout->SetAnchoredPosition(spots[best].offset);
    }
    return layout->ScreenRect();
}

}  // namespace varn

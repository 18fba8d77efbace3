/*
 * Works out which interface controls a pointer can press and whether the scene reads movement
 * input. Collect filters the drawn graphics by visibility, hit test and handler; Summarise
 * condenses that list and adds HasMovement, so Collect has to run first for the same screen.
 * FindPause searches the graphics on its own and does not depend on the list.
 */
#include "app/ScreenControls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiService.h"

namespace varn {
namespace {

// The components that turn the movement axes into motion.
constexpr std::array<std::string_view, 3> kMovementReaders = {"ThirdPersonInput", "CarController",
                                                              "HelicopterController"};

// Only `text` is lowered, so `word` must be given in lower case. It matches inside longer names
// too: `resume` is found in `BtnResume` at offset 3, the last one tried.
bool ContainsWordIgnoringCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < word.size() && match; ++j) {
            match = std::tolower(static_cast<unsigned char>(text[i + j])) == word[j];
        }
        if (match) return true;
    }
    return false;
}

bool MentionsPause(std::string_view text) {
    return ContainsWordIgnoringCase(text, "pause") || ContainsWordIgnoringCase(text, "resume") ||
           ContainsWordIgnoringCase(text, "continue");
}

// The click operations are a second chance for a button whose object name says nothing; with no
// bindings either, the answer is false.
bool IsPauseButton(const Button& button) {
    if (MentionsPause(button.Object().Name())) return true;
    const auto& bindings = button.ClickBindings().All();
    return std::any_of(bindings.begin(), bindings.end(),
                       [](const Binding& binding) { return MentionsPause(binding.operation); });
}

// A control a press at `graphic` reaches: the first object from the graphic up that takes a
// press or a click, usable when it is a selectable control.
bool ReachesUsableControl(Graphic& graphic) {
    SceneObject* handler = UiService::FindHandlerObject(&graphic.Object(), PointerEventKind::Click);
    // Asked only when nothing up the chain takes a click, so a click handler further up wins over
    // a press handler nearer the graphic.
    if (handler == nullptr) handler = UiService::FindHandlerObject(&graphic.Object(), PointerEventKind::Down);
    if (handler == nullptr) return false;
    const Selectable* selectable = handler->GetComponent<Selectable>();
    // A handler without a Selectable has no usable state to check and counts as reachable.
    return selectable == nullptr || selectable->IsUsable();
}

}  // namespace

void ScreenControls::Collect(UiService& ui, std::vector<Control>& out) {
    out.clear();
    ui.VisitGraphics([&](const UiService::DrawItem& item) {
        if (!item.graphic.raycastTarget) return;
        // The hit test probes the centre of the part left after clipping: a button 100 wide with
        // 40 showing is probed 20 from the visible edge. Less than a pixel either way is skipped.
        const Rect visible = Rect::Intersection(item.screenRect, item.clip);
        if (visible.width < 1.0f || visible.height < 1.0f) return;
        if (ui.HitTest(visible.Center()) != &item.graphic || !ReachesUsableControl(item.graphic)) return;
        const Button* button = item.graphic.Object().GetComponent<Button>();
        out.push_back({visible, button != nullptr && IsPauseButton(*button)});
    });
}

Button* ScreenControls::FindPause(UiService& ui) {
    Button* found = nullptr;
    ui.VisitGraphics([&](const UiService::DrawItem& item) {
        Button* button = item.graphic.Object().GetComponent<Button>();
        // Each match replaces the one before, so the last one drawn, which lies on top, is
        // returned.
        if (button != nullptr && button->IsClickable() && IsPauseButton(*button)) found = button;
    });
    return found;
}

bool ScreenControls::HasMovement(const Engine& engine) {
    // From the engine's index of components: the soak asks on every frame.
    return std::any_of(kMovementReaders.begin(), kMovementReaders.end(), [&](std::string_view name) {
        const TypeInfo* reader = TypeRegistry::Find(name);
        // A name the registry does not know is passed over, and a component that is disabled or
        // inactive does not count.
        return reader != nullptr &&
               engine.AnyComponent(*reader, [](const Component& component) { return component.IsActiveAndEnabled(); });
    });
}

ScreenControls::Summary ScreenControls::Summarise(const Engine& engine, const std::vector<Control>& controls) {
    Summary summary;
    summary.controls = controls.size();
    summary.pause = std::any_of(controls.begin(), controls.end(), [](const Control& c) { return c.pause; });
    summary.movement = HasMovement(engine);
    return summary;
}

}  // namespace varn

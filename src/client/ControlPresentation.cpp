/*
 * Decides, for each drawn frame, which on-screen controls are shown and whether each keeps its
 * scene look, becomes a key chip or carries a badge. Update collects the controls in draw order,
 * gives each a style and a drawn rectangle, and then runs passes that hide some of them and move
 * the chips. These passes share controls_ and depend on their order. UpdateMarkers places the
 * off-screen markers around the result, so it needs Update first, and the lookups for drawing and
 * presses read the same lists. The lists hold plain pointers and string views into the scene, so
 * they describe only the frame they were built for.
 */
#include "client/ControlPresentation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/PauseControl.h"
#include "missions/Varn_MissionTriger.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiService.h"
#include "scenes/GamePlaySceneKeyPrompt.h"

namespace varn {

namespace {
// Added once to the wider of key and caption, before the chip width is clamped.
constexpr float kChipPadding = 12.0f;

bool IsControl(const SceneObject& object) {
    return object.GetComponent<TouchButton>() != nullptr || object.GetComponent<Button>() != nullptr;
}

// The nearest object from here up that is a control; canvases end the search.
const SceneObject* OwnerControl(const SceneObject& object) {
    // The control test comes before the canvas test, so an object that is both counts as a
    // control.
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (IsControl(*at)) return at;
        if (at->GetComponent<Canvas>() != nullptr) return nullptr;
    }
    return nullptr;
}

bool IsAncestor(const SceneObject& ancestor, const SceneObject& object) {
    for (const SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

// Both sides must be positive: rectangles apart on both axes give two negative numbers, whose
// product would look like an overlap. Two 10 by 10 squares shifted 8 along x share 2 * 10 = 20;
// ones that only touch share 0.
float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The name of the value beside a plain icon: its next sibling, when that is a text.
std::string_view IconCaption(const Graphic& graphic) {
    const SceneObject& object = graphic.Object();
    const std::string& name = object.Name();
    constexpr std::string_view kSuffix = "Icon";
    // The name must be longer than the suffix, so "CoinIcon" passes and a bare "Icon" does not.
    if (name.size() <= kSuffix.size() || std::string_view(name).substr(name.size() - kSuffix.size()) != kSuffix)
        return {};
    const auto* image = dynamic_cast<const Image*>(&graphic);
    const SceneObject* parent = object.Parent();
    if (image == nullptr || image->sprite != nullptr || object.ChildCount() > 0 || parent == nullptr) return {};
    // Stops one short of the last child so that Child(i + 1) exists; an icon that is the last
    // child gets no caption.
    for (int i = 0; i + 1 < parent->ChildCount(); ++i) {
        if (parent->Child(i) != &object) continue;
        const SceneObject* next = parent->Child(i + 1);
        return next->GetComponent<Text>() != nullptr ? std::string_view(next->Name()) : std::string_view();
    }
    return {};
}

// The control's own text wins over a text below it, and the object name serves only when there is
// no text component at all. A text that is present but empty gives an empty caption, which
// HideCovered leaves out of its same-caption test.
std::string_view CaptionOf(const SceneObject& control) {
    if (const Text* own = control.GetComponent<Text>()) return own->text;
    const Text* text = control.GetComponentInChildren<Text>();
    return text != nullptr ? std::string_view(text->text) : std::string_view(control.Name());
}
}  // namespace

std::string_view ControlPresentation::LabelOf(std::string_view key) const {
    if (key.empty()) return {};
    if (controllerInUse_) {
        // A key the controller has no button for falls through to its keyboard name, so a bound
        // key still gets a label with a controller in hand.
        if (const std::string_view button = ControlKeys::ControllerName(key); !button.empty()) return button;
    }
    return ControlKeys::ShortName(key);
}

ControlPresentation::Mode ControlPresentation::CycleMode() {
    mode_ = mode_ == Mode::Compact ? Mode::Hidden : mode_ == Mode::Hidden ? Mode::Full : Mode::Compact;
    return mode_;
}

const char* ControlPresentation::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Compact:
            return "Touch controls: small, with their keys (F2)";
        case Mode::Hidden:
            return "Touch controls with keys: hidden (F2)";
        case Mode::Full:
            return "Touch controls: full size (F2)";
    }
    return "";
}

void ControlPresentation::Update(Engine& engine, Measure measure) {
    const int scene = engine.ActiveSceneIndex();
    if (scene != keysScene_ || engine.Roots().size() != keysRoots_) {
        // Bindings change with the scene; persistent roots (an ad's panel) may come and go.
        keys_.Refresh(engine);
        keysScene_ = scene;
        keysRoots_ = engine.Roots().size();
    }
    // Has to come first: it rebuilds controls_ for the loops below and hands activity_ the modal
    // panel before Read runs.
    Collect(engine);
    // The pause control is the topmost clickable pause button, as the pause key finds it.
    const SceneObject* pauseObject = nullptr;
    // Runs to the end without a break: the controls are in draw order, so the last match is the
    // topmost.
    for (const Control& control : controls_) {
        const Button* button = control.object->GetComponent<Button>();
        if (button != nullptr && button->IsClickable() && PauseControl::IsPauseButton(*button))
            pauseObject = control.object;
    }
    activity_.Read(engine);
    for (Control& control : controls_) Restyle(control, pauseObject, measure);
    HideOtherActivities();
    // Taken after the activity pass and before the covering pass, so ownStyle is Hidden for
    // another activity's control but not for one that is merely covered, over the limit or in the
    // centre.
    for (Control& control : controls_) control.ownStyle = control.style;
    HideCovered();
    const Vec2 screen = engine.Service<UiService>().ScreenSize();
    const bool keyboard = !touchInUse_ && mode_ != Mode::Full;
    // Before the stacking, so that a chip dropped here leaves no gap in a column. On touch or in
    // full mode Restyle makes no chips, and this does nothing.
    KeepToLimit();
    if (keyboard) StackChipsAtEdges(screen);
    // After the stacking, because it judges the chips by the places they were moved to.
    if (keyboard) KeepOutOfCentre(screen);
}

void ControlPresentation::HideOtherActivities() {
    // Overrides whatever Restyle chose, badges included. Collect starts the controls afresh in
    // each Update, so a control hidden here comes back as soon as the activity shows it.
    for (Control& control : controls_) {
        if (!activity_.Shows(*control.object)) control.style = Style::Hidden;
    }
}

Rect ControlPresentation::CentreThird(Vec2 screen) {
    // On a 1920 by 1080 screen this is x 640 to 1280 and y 360 to 720.
    return {screen.x / 3.0f, screen.y / 3.0f, screen.x / 3.0f, screen.y / 3.0f};
}

// Chips go to the bottom corners, the left half's to the left and the right half's to the
// right, bottom up in columns of kChipRows, each column beside the last towards the middle:
// the thumbs' places on a pad, and never where the hero and the aim are.
void ControlPresentation::StackChipsAtEdges(Vec2 screen) {
    // In a menu the chips stay centred on the controls they stand for, where Restyle put them.
    if (activity_.Base() == ControlActivity::kMenu) return;
    struct Column {
        float x = 0.0f;
        float width = 0.0f;
        int rows = 0;
    };
    Column left{kEdgeMargin, 0.0f, 0};
    Column right{screen.x - kEdgeMargin, 0.0f, 0};
    for (Control& control : controls_) {
        if (control.style != Style::Chip) continue;
        // The side comes from the control's scene place, not from the chip; a control centred
        // exactly on the middle goes right.
        const bool onLeft = control.rect.Center().x < screen.x * 0.5f;
        Column& column = onLeft ? left : right;
        // The sixth chip of a side opens a new column, moved by the widest chip of the full one
        // plus the gap. With a widest chip of 100, the left side goes from x 20 to 128, and the
        // right side on a 1920 screen from 1900 to 1792.
        if (column.rows == kChipRows) {
            column.x += onLeft ? column.width + kChipGap : -(column.width + kChipGap);
            column.width = 0.0f;
            column.rows = 0;
        }
        const float w = control.drawn.width, h = control.drawn.height;
        // For the right side column.x is the column's right edge, so its chips line up on the
        // right and grow towards the middle.
        const float x = onLeft ? column.x : column.x - w;
        // Rows are a full kChipHeight apart even when a chip is lower, which keeps both sides
        // level: row 2 starts at 20 + 2 * 52 = 124.
        const float y = kEdgeMargin + static_cast<float>(column.rows) * (kChipHeight + kChipGap);
        control.drawn = {x, y, w, h};
        column.width = std::max(column.width, w);
        ++column.rows;
    }
}

int ControlPresentation::DrawnCount() const {
    int drawn = 0;
    for (const Control& control : controls_) drawn += control.style != Style::Hidden ? 1 : 0;
    return drawn;
}

int ControlPresentation::ChipCount() const {
    int chips = 0;
    for (const Control& control : controls_) chips += control.style == Style::Chip && !control.key.empty() ? 1 : 0;
    return chips;
}

// Over the limit, the chips whose keys do the same go, the least wanted first; a prompt, a
// panel's button or anything only a click reaches stays.
void ControlPresentation::KeepToLimit() {
    int drawn = ChipCount();
    // Each pass hides one chip, so 15 key chips take three passes to reach 12.
    while (drawn > kMaxChips) {
        Control* worst = nullptr;
        int worstRank = -1;
        for (Control& control : controls_) {
            if (control.style != Style::Chip || control.key.empty()) continue;
            const TouchButton* touch = control.object->GetComponent<TouchButton>();
            const std::string_view name = touch != nullptr ? std::string_view(touch->buttonName) : control.caption;
            // The activity's rank decides and the draw order only breaks ties, the later drawn
            // going first: rank 2 with order 7 gives 2007 and goes before rank 1 with order 40,
            // which gives 1040. This holds while there are fewer than 1000 controls.
            const int rank = activity_.Rank(name) * 1000 + control.order;
            if (rank > worstRank) {
                worst = &control;
                worstRank = rank;
            }
        }
        // Nothing ranked above the starting -1, so there is no chip to hide and the loop could not
        // make progress.
        if (worst == nullptr) return;
        worst->style = Style::Hidden;
        --drawn;
    }
}

void ControlPresentation::KeepOutOfCentre(Vec2 screen) {
    if (activity_.Base() == ControlActivity::kMenu) return;
    // Stacked chips can still reach the centre on a small screen. At 1280 by 720 it starts at x
    // 427 and y 240, while the fifth chip of a column spans y 228 to 272, so it goes if it also
    // extends past x 427.
    const Rect centre = CentreThird(screen);
    for (Control& control : controls_) {
        if (control.style == Style::Chip && !control.key.empty() && OverlapArea(control.drawn, centre) > 0.0f)
            control.style = Style::Hidden;
    }
}

bool ControlPresentation::Suppressed(const SceneObject& object) const {
    const SceneObject* modal = activity_.ModalPanel();
    if (modal == nullptr) return false;
    // The panel itself and all below it are drawn; everything else is suppressed, including the
    // objects the panel hangs under.
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == modal) return false;
    }
    return true;
}

void ControlPresentation::Collect(Engine& engine) {
    // From here until byObject_ is rebuilt below, its pointers refer to the old controls, so
    // nothing in between may call ControlOf.
    controls_.clear();
    iconLabels_.clear();
    const SceneObject* modal = nullptr;
    engine.Service<UiService>().VisitGraphics([this, &modal](const UiService::DrawItem& item) {
        // The last modal panel drawn is the one in front.
        // A panel without a picture of its own (the ad's canvas) is known by its graphics.
        for (const SceneObject* at = &item.graphic.Object(); at != nullptr; at = at->Parent()) {
            // The nearest modal panel above the graphic is taken, and a later graphic's panel
            // replaces it.
            if (!ControlActivity::IsModalPanel(*at)) continue;
            modal = at;
            break;
        }
        const SceneObject* owner = OwnerControl(item.graphic.Object());
        if (owner == nullptr) {
            // Icons are looked for only outside controls; a graphic inside one belongs to that
            // control.
            if (const std::string_view caption = IconCaption(item.graphic); !caption.empty())
                iconLabels_.push_back({&item.graphic.Object(), caption});
            return;
        }
        // A control with several graphics is entered once, at the first of them drawn, and that
        // sets its place in the order.
        for (const Control& known : controls_) {
            if (known.object == owner) return;
        }
        Control& control = controls_.emplace_back();
        control.object = owner;
        const RectTransform* layout = owner->GetComponent<RectTransform>();
        // When the first graphic drawn is a child, its rectangle may be only part of the control,
        // so the control's own layout is used. A control without a layout has to make do with the
        // graphic's.
        control.rect = &item.graphic.Object() == owner || layout == nullptr ? item.screenRect : layout->ScreenRect();
        control.drawn = control.rect;
        control.order = static_cast<int>(controls_.size());
    });
    activity_.SetModalPanel(modal);
    byObject_.clear();
    // Done only once the list is complete, since adding to controls_ can move its elements. The
    // pointers see later style changes, because the passes change the controls in place.
    for (const Control& control : controls_) byObject_.push_back(&control);
    // Sorted by object address, the order ControlOf's binary search relies on.
    std::sort(byObject_.begin(), byObject_.end(),
              [](const Control* a, const Control* b) { return a->object < b->object; });
}

// The key is looked for in a fixed order: a touch button's binding, a prompt's own key, then a
// binding by object name. The first kind that applies ends the search, so a touch button without a
// binding stays keyless whatever its object is called.
void ControlPresentation::Restyle(Control& control, const SceneObject* pauseObject, Measure measure) const {
    const SceneObject& object = *control.object;
    control.caption = CaptionOf(object);
    control.style = Style::Normal;
    control.label = {};
    bool touchControl = false;
    bool usable = true;
    if (const TouchButton* touch = object.GetComponent<TouchButton>()) {
        touchControl = true;
        usable = touch->Enabled();
        control.key = keys_.ForTouch(touch->buttonName);
    } else if (const GamePlaySceneKeyPrompt* prompt = object.GetComponent<GamePlaySceneKeyPrompt>();
               prompt != nullptr && !prompt->key.empty()) {
        // A prompt stays as the scene draws it, its key on a badge: it is what the player
        // came for, so neither the hidden mode nor the limit takes it away.
        control.key = prompt->key;
        // With this flag off the object is handled like a touch control, so it can become a chip
        // or be hidden. With it on, the early return below skips the pause, mode and chip steps.
        if (!prompt->prompt) {
            touchControl = true;
            const Button* button = object.GetComponent<Button>();
            usable = button == nullptr || button->IsUsable();
        } else {
            if (!touchInUse_ && mode_ != Mode::Full) {
                control.label = LabelOf(control.key);
                control.style = Style::Badge;
            }
            return;
        }
    } else if (const std::string_view key = keys_.ForButton(object.Name()); !key.empty()) {
        touchControl = true;
        const Button* button = object.GetComponent<Button>();
        // Without a Button component there is nothing to say it is unusable, so it counts as
        // usable.
        usable = button == nullptr || button->IsUsable();
        control.key = key;
    } else {
        control.key = {};
    }
    // A hold button that does nothing now is clutter, whatever its set.
    if (touchControl && !usable) {
        // Comes before the keyboard test, so it applies on a touch screen and in full mode too.
        control.style = Style::Hidden;
        return;
    }
    const bool keyboard = !touchInUse_ && mode_ != Mode::Full;
    // Tested before touchControl because the pause button may be a plain button without a binding.
    // Returning here also keeps it up in the hidden mode.
    if (&object == pauseObject && keyboard) {
        control.key = "Escape";
        control.label = LabelOf(control.key);
        control.style = Style::Badge;
        return;
    }
    if (!touchControl || !keyboard) return;
    // Keyless touch buttons stay as chips: they can only be clicked, so they stay up.
    if (mode_ == Mode::Hidden && !control.key.empty()) {
        control.style = Style::Hidden;
        return;
    }
    control.label = LabelOf(control.key);
    const std::string_view key = control.label;
    const float keyWidth = key.empty() ? 0.0f : measure(key) + 10.0f;
    // Wide enough for the longer of key and caption, within 44 to 160 pixels. A key of 30 and a
    // caption of 70 give max(40, 70) + 12 = 82; a caption of 200 is held to 160.
    const float width = std::clamp(std::max(keyWidth, measure(control.caption)) + kChipPadding, 44.0f, 160.0f);
    // A chip is never taller than the control it replaces.
    const float height = std::min(kChipHeight, control.rect.height);
    const Vec2 centre = control.rect.Center();
    control.drawn = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    control.style = Style::Chip;
}

void ControlPresentation::HideCovered() {
    // Goes from the bottom up and compares each control only with those drawn after it, so an
    // upper control is judged by the style it has before its own turn.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Control& lower = controls_[i];
        if (lower.style == Style::Hidden) continue;
        const float lowerArea = lower.drawn.width * lower.drawn.height;
        for (std::size_t j = i + 1; j < controls_.size(); ++j) {
            const Control& upper = controls_[j];
            if (upper.style == Style::Hidden) continue;
            // A control inside another (a list row's own button) is part of it, not over it.
            if (IsAncestor(*lower.object, *upper.object) || IsAncestor(*upper.object, *lower.object)) continue;
            // Measured against the smaller of the two, so a small button on a large one counts as
            // covering it. For chips of 100 by 44 and 60 by 44 the limit is 264 square pixels: an
            // overlap 5 wide (220) is let pass, one 7 wide (308) hides the lower.
            const float smaller = std::min(lowerArea, upper.drawn.width * upper.drawn.height);
            // Two controls with one caption are one action offered twice (a set left up from
            // another activity): the one drawn above is the one that counts.
            const bool sameAction = !lower.caption.empty() && lower.caption == upper.caption;
            // Controls with the same caption need not overlap at all for the lower one to go.
            if (sameAction || OverlapArea(lower.drawn, upper.drawn) > kCoveredShare * smaller) {
                lower.style = Style::Hidden;
                break;
            }
        }
    }
}

// Uses the drawn rectangles, so the place a chip was moved away from counts as free, as does that
// of a hidden control.
bool ControlPresentation::Clear(const Rect& area, const Rect& reserved) const {
    if (OverlapArea(area, reserved) > 0.0f) return false;
    for (const Control& control : controls_) {
        if (control.style != Style::Hidden && OverlapArea(area, control.drawn) > 0.0f) return false;
    }
    return true;
}

void ControlPresentation::UpdateMarkers(const Rect& reserved, Measure measure) {
    markers_.clear();
    OffscreenIndicator* indicator = OffscreenIndicator::instance.Get();
    // The list is already cleared, so without an active indicator MarkerOf finds nothing.
    if (indicator == nullptr || !indicator->Object().ActiveInHierarchy()) return;
    const auto& arrows = indicator->Arrows();
    // Images and arrows are paired by index, and the shorter list sets the end.
    for (std::size_t i = 0; i < indicator->arrowImages.size() && i < arrows.size(); ++i) {
        const SceneObject* image = indicator->arrowImages[i].Get();
        // An image skipped here gets no marker at all, unlike a blocked one, which gets a marker
        // with shown off.
        if (image == nullptr || !image->ActiveInHierarchy()) continue;
        const SceneObject* target = arrows[i].target.Get();
        Marker& marker = markers_.emplace_back();
        marker.image = image;
        marker.angleDegrees = arrows[i].edge.angleDegrees;
        marker.distance = arrows[i].distance;
        // An arrow whose target is gone counts as an ordinary target, not as a mission start.
        marker.mission = target != nullptr && target->GetComponent<Varn_MissionTriger>() != nullptr;
        const RectTransform* layout = image->GetComponent<RectTransform>();
        const Rect at = layout != nullptr ? layout->ScreenRect() : Rect{};
        marker.shown = Clear(at, reserved);
        if (!marker.shown) continue;
        // The distance is rounded to whole metres, 87.6 giving "Mission 88 m", and snprintf cuts
        // the text to fit the array.
        std::snprintf(marker.label, sizeof marker.label, "%s %.0f m", marker.mission ? "Mission" : "Target",
                      static_cast<double>(marker.distance));
        // Beyond the arrow's tail, towards the middle of the screen.
        const float angle = marker.angleDegrees * MathUtil::kPi / 180.0f;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        const float width = measure(marker.label) * 0.8f + 6.0f, height = 16.0f;
        // Half the label's extent along the arrow's direction is added, so its box clears the
        // arrow at any angle. A label 76 by 16 moves 22 + 38 = 60 for an arrow pointing sideways
        // and 22 + 8 = 30 for one pointing up or down.
        const float shift = kMarkerReach + 0.5f * (std::fabs(dir.x) * width + std::fabs(dir.y) * height);
        const Vec2 centre = at.Center() - dir * shift;
        marker.labelRect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    }
    // Of the start points only the nearest is marked (the map shows the others), and none
    // while a mission runs or a panel is up: then only the mission's own target is.
    Marker* nearestStart = nullptr;
    for (Marker& marker : markers_) {
        if (!marker.mission || !marker.shown) continue;
        if (nearestStart == nullptr || marker.distance < nearestStart->distance) nearestStart = &marker;
    }
    const bool busy = activity_.InMission() || activity_.Base() == ControlActivity::kMenu;
    for (Marker& marker : markers_) {
        if (marker.mission && (busy || &marker != nearestStart)) marker.shown = false;
        if (!marker.mission && activity_.Base() == ControlActivity::kMenu) marker.shown = false;
    }
    // One label, on the nearest marker whose label has room.
    Marker* nearest = nullptr;
    for (Marker& marker : markers_) {
        // A nearest marker without room for its label passes it on: with 40 m blocked and 90 m
        // free, the 90 m one is labelled.
        if (!marker.shown || !Clear(marker.labelRect, reserved)) continue;
        if (nearest == nullptr || marker.distance < nearest->distance) nearest = &marker;
    }
    if (nearest != nullptr) nearest->labelled = true;
}

// Climbs from the object and looks each ancestor up by address, so the innermost control wins. It
// stops at a canvas just as OwnerControl does, which keeps lookups in line with how the controls
// were collected.
const ControlPresentation::Control* ControlPresentation::ControlOf(const SceneObject& object) const {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        const auto found = std::lower_bound(byObject_.begin(), byObject_.end(), at,
                                            [](const Control* c, const SceneObject* o) { return c->object < o; });
        if (found != byObject_.end() && (*found)->object == at) return *found;
        if (at->GetComponent<Canvas>() != nullptr) return nullptr;
    }
    return nullptr;
}

const ControlPresentation::Marker* ControlPresentation::MarkerOf(const SceneObject& object) const {
    for (const Marker& marker : markers_) {
        if (marker.image == &object) return &marker;
    }
    return nullptr;
}

const ControlPresentation::IconLabel* ControlPresentation::IconLabelOf(const SceneObject& object) const {
    for (const IconLabel& label : iconLabels_) {
        if (label.image == &object) return &label;
    }
    return nullptr;
}

const ControlPresentation::Control* ControlPresentation::ChipAt(Vec2 screen) const {
    // The topmost first, as the pointer would find it.
    for (auto at = controls_.rbegin(); at != controls_.rend(); ++at) {
        // Tests the drawn place, which after stacking can be far from the control's own rectangle.
        if (at->style == Style::Chip && at->drawn.Contains(screen)) return &*at;
    }
    return nullptr;
}

bool ControlPresentation::TakesPress(const Graphic* hit, Vec2 screen) const {
    if (hit == nullptr) return false;
    const Control* control = ControlOf(hit->Object());
    // A graphic that belongs to no control, such as a panel's background, still keeps the press
    // from the game.
    if (control == nullptr) return true;
    if (control->style == Style::Hidden) return false;
    // The hit graphic may be larger than the chip drawn for it, so the point itself has to lie on
    // the chip.
    if (control->style == Style::Chip) return control->drawn.Contains(screen);
    return true;
}

}  // namespace varn

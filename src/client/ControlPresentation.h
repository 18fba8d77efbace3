#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/ControlActivity.h"
#include "client/ControlKeys.h"
#include "platform/render/Rect.h"

namespace varn {

class Engine;
class Graphic;
class SceneObject;

// How the client shows the scene's on-screen controls. The scene is laid out for a touch
// screen; on keyboard or controller its touch buttons that have a key are drawn as small
// chips showing the key (or not at all), and the pause control carries its key on a badge.
// Whatever the scene's own control sets are, only controls that are active and usable and
// that no other control drawn above covers are shown: a covered control cannot be pressed
// where it is drawn, so it belongs to another activity or another panel. Presses follow
// what is drawn: a press on a hidden control, or beside a chip, is the game's.
class ControlPresentation {
public:
    enum class Mode { Compact, Hidden, Full };
    enum class Style { Normal, Chip, Badge, Hidden };
    // Share of the smaller of two controls that may overlap before the lower one goes.
    static constexpr float kCoveredShare = 0.1f;
    static constexpr float kChipHeight = 44.0f;
    // At most this many key chips on screen at once, whatever the activity; the least wanted
    // go first when there are more (their keys still work). Prompts, badges and the buttons
    // only a click reaches are not chips and stay.
    static constexpr int kMaxChips = 12;
    static constexpr float kEdgeMargin = 20.0f;
    static constexpr float kChipGap = 8.0f;
    // Chips stack at most this high from the bottom corners.
    static constexpr int kChipRows = 5;

    struct Control {
        const SceneObject* object = nullptr;
        Rect rect;               // screen pixels, bottom-left origin
        Rect drawn;              // where it is drawn: the chip for chips
        std::string_view key;    // the engine's key name
        std::string_view label;  // what the chip or badge shows for it
        std::string_view caption;
        Style style = Style::Normal;
        // The style before other controls were taken into account: whether it would show,
        // and so take presses, with nothing over it.
        Style ownStyle = Style::Normal;
        int order = 0;  // draw order; later is above
    };

    // An off-screen marker image of the scene and what it points to.
    struct Marker {
        const SceneObject* image = nullptr;
        float angleDegrees = 0.0f;
        float distance = 0.0f;
        bool mission = false;
        // Markers under a control or the client's map are not drawn (the map shows what
        // they point at); only the nearest drawn one says what and how far.
        bool shown = true;
        bool labelled = false;
        char label[32] = {};
        Rect labelRect;  // screen pixels, bottom-left origin
    };

    // A plain coloured icon (an image named "...Icon" without a picture or text) beside a
    // value: the value's name says what the icon stands for.
    struct IconLabel {
        const SceneObject* image = nullptr;
        std::string_view caption;
    };

    using Measure = float (*)(std::string_view text);

    void SetMode(Mode mode) { mode_ = mode; }
    Mode GetMode() const { return mode_; }
    // Compact -> Hidden -> Full -> Compact (F2).
    Mode CycleMode();
    static const char* ModeName(Mode mode);
    // On a touch screen the scene's own layout is the one to use.
    void SetTouchInUse(bool touch) { touchInUse_ = touch; }
    // With a controller in hand, chips name its buttons where it has one for the key.
    void SetControllerInUse(bool controller) { controllerInUse_ = controller; }

    // Once per drawn frame, with the interface laid out for the screen. `measure` gives the
    // width in pixels of a chip's text.
    void Update(Engine& engine, Measure measure);
    // Then the off-screen markers, kept off the controls and off `reserved` (the part of the
    // screen the client draws on itself, its map).
    void UpdateMarkers(const Rect& reserved, Measure measure);
    // How far beyond the marker's arrow its label sits.
    static constexpr float kMarkerReach = 22.0f;

    // The control whose subtree holds this object, or null.
    const Control* ControlOf(const SceneObject& object) const;
    const Marker* MarkerOf(const SceneObject& object) const;
    const IconLabel* IconLabelOf(const SceneObject& object) const;
    // The chip drawn at the point, if any.
    const Control* ChipAt(Vec2 screen) const;
    // Whether a press on `hit` at the point belongs to the interface.
    bool TakesPress(const Graphic* hit, Vec2 screen) const;
    const std::vector<Control>& Controls() const { return controls_; }
    // The drawn ones (not hidden), and of them the key chips.
    int DrawnCount() const;
    int ChipCount() const;
    const ControlActivity& Activity() const { return activity_; }
    // The middle third of the screen both ways, where the hero and the aim are: no control
    // is drawn there while the hero plays.
    static Rect CentreThird(Vec2 screen);
    // Whether the interface object is drawn at all: under a modal panel only the panel is.
    bool Suppressed(const SceneObject& object) const;
    const std::vector<Marker>& Markers() const { return markers_; }
    const std::vector<IconLabel>& IconLabels() const { return iconLabels_; }
    const ControlKeys& Keys() const { return keys_; }

private:
    void Collect(Engine& engine);
    void Restyle(Control& control, const SceneObject* pauseObject, Measure measure) const;
    void HideCovered();
    void HideOtherActivities();
    void StackChipsAtEdges(Vec2 screen);
    void KeepToLimit();
    void KeepOutOfCentre(Vec2 screen);
    bool Clear(const Rect& area, const Rect& reserved) const;
    std::string_view LabelOf(std::string_view key) const;

    Mode mode_ = Mode::Compact;
    bool touchInUse_ = false;
    bool controllerInUse_ = false;
    ControlKeys keys_;
    ControlActivity activity_;
    int keysScene_ = -2;
    std::size_t keysRoots_ = 0;
    std::vector<Control> controls_;
    std::vector<const Control*> byObject_;
    std::vector<Marker> markers_;
    std::vector<IconLabel> iconLabels_;
};

}  // namespace varn

/*
 * Feeds presses, moves, releases and drags at screen positions into the UI and checks which
 * component answers and what state is left behind. A box placed at {0, 0} is centred on (640,
 * 360), and y grows upwards, so most points can be worked out from the box sizes. Button and
 * trigger results are read from recorded calls or counters straight after the event. Touch buttons
 * and sticks feed per-frame input, so their tests step the engine before reading it. The scroll
 * tests share a fixture in which a button sits inside scrollable content, so one press can become
 * either a click or a drag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchButtons.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventTrigger.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchStick.h"

namespace varn::test {
namespace {

using Calls = std::vector<std::string>;

// A game component that takes pointer presses directly: the held-button-to-direction
// kind of control.
class DirectionPad : public Component, public PointerHandler {
public:
    // Copied into pressed on a press. Pressed goes back to 0 on release, so a direction of 0 could
    // not be told from an idle pad.
    int direction = 1;
    int pressed = 0;
    std::vector<std::string> events;

    // The mask names just Down and Up, the two events overridden below. An event kind added to
    // this class needs its bit here as well.
    unsigned HandledPointerEvents() const override {
        return PointerBit(PointerEventKind::Down) | PointerBit(PointerEventKind::Up);
    }
    void OnPointerDown(const PointerEvent& e) override {
        pressed = direction;
        events.push_back("down " + std::to_string(e.pointerId));
    }
    void OnPointerUp(const PointerEvent& e) override {
        pressed = 0;
        events.push_back("up " + std::to_string(e.pointerId));
    }
};

// A scroll view whose drags can be switched off: it passes the start of a drag on only
// when allowed, and nothing else.
class SwitchableScrollView : public ScrollRect {
public:
    bool useDrag = true;
    // Skipping the base call leaves the drag unbegun. Later drag events still reach ScrollRect,
    // which has to ignore them without a begun drag.
    void OnBeginDrag(const PointerEvent& event) override {
        if (useDrag) ScrollRect::OnBeginDrag(event);
    }
};

class PointerTest : public UiTest {};

TEST_F(PointerTest, AClickOnALabelReachesTheButtonBehindIt) {
    SceneObject& play = Box("Play", {0, 0}, {200, 60});
    Button& button = play.AddComponent<Button>();
    // The label covers the middle 100 x 30 of the button, so a click at (640, 360) falls on both.
    // The text handles no click, and the button, its parent, gets it.
    Box("Label", {0, 0}, {100, 30}, &play, false).AddComponent<Text>().text = "PLAY";
    Recorder& manager = MakeRecorder();
    button.AddClickBinding(manager, "SelectCar", Value(2));

    Ui().Click({640, 360});
    EXPECT_EQ(manager.calls, (Calls{"SelectCar 2"}));

    Ui().PointerDown(0, {640, 360});
    EXPECT_TRUE(button.IsPressed());
    // The button spans x 540 to 740 and y 330 to 390, so (20, 20) is well outside. The release
    // must still clear the pressed state even though it makes no click.
    Ui().PointerUp(0, {20, 20});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(manager.calls.size(), 1u) << "released away from the button: no click";

    button.interactable = false;
    Ui().Click({640, 360});
    EXPECT_EQ(manager.calls.size(), 1u);
}

TEST_F(PointerTest, AnUnusableButtonStillKeepsClicksFromTheObjectsBehindIt) {
    SceneObject& panel = Box("Panel", {0, 0}, {400, 400});
    PointerEventTrigger& closer = panel.AddComponent<PointerEventTrigger>();
    Recorder& manager = MakeRecorder();
    closer.AddBinding(PointerEventKind::Click, manager, "Hit");
    Button& button = Box("Buy", {0, 0}, {100, 40}, &panel).AddComponent<Button>();
    button.interactable = false;

    Ui().Click({640, 360});
    EXPECT_TRUE(manager.calls.empty());
    // Buy spans x 590 to 690 and the panel 440 to 840. At x 790 the click misses the button and
    // hits the panel alone, which shows that the trigger works and the first click was really held
    // back.
    Ui().Click({640 + 150, 360});
    EXPECT_EQ(manager.calls, (Calls{"Hit"}));
}

TEST_F(PointerTest, PointerEventTriggersTakeOnlyWhatIsBound) {
    SceneObject& holder = Box("Holder", {0, 0}, {300, 300});
    Button& behind = holder.AddComponent<Button>();
    int clicks = 0;
    behind.AddClickListener([&] { ++clicks; });
    SceneObject& pad = Box("Accelerate", {0, 0}, {100, 100}, &holder);
    PointerEventTrigger& trigger = pad.AddComponent<PointerEventTrigger>();
    Recorder& car = MakeRecorder("Car");
    ASSERT_TRUE(trigger.AddBinding(PointerEventKind::Down, car, "SelectCar", Value(1)));
    ASSERT_TRUE(trigger.AddBinding(PointerEventKind::Up, car, "SelectCar", Value(0)));
    // A binding is checked when it is added: an operation the target lacks gives false and a log
    // line naming the object, the target and the operation. The two earlier bindings stay in
    // force.
    EXPECT_FALSE(trigger.AddBinding(PointerEventKind::Up, car, "Brake"));
    EXPECT_TRUE(Log::Contains("PointerEventTrigger on 'Accelerate': 'Recorder' has no operation 'Brake'"));

    Ui().PointerDown(3, {640, 360});
    EXPECT_EQ(car.car, 1);
    Ui().PointerUp(3, {640, 360});
    EXPECT_EQ(car.calls, (Calls{"SelectCar 1", "SelectCar 0"}));
    EXPECT_EQ(clicks, 1) << "the click was not bound, so it went on to the button";
}

TEST_F(PointerTest, GameComponentsCanTakePointerEventsThemselves) {
    SceneObject& left = Box("Left", {-100, 0}, {80, 80});
    SceneObject& right = Box("Right", {100, 0}, {80, 80});
    DirectionPad& leftPad = left.AddComponent<DirectionPad>();
    DirectionPad& rightPad = right.AddComponent<DirectionPad>();
    leftPad.direction = -1;

    // The pads are centred at x 540 and 740, one finger on each. Every pointer id keeps its own
    // pressed object, so what finger 0 does must leave the right pad alone.
    Ui().PointerDown(0, {540, 360});
    Ui().PointerDown(1, {740, 360});
    EXPECT_EQ(leftPad.pressed, -1);
    EXPECT_EQ(rightPad.pressed, 1);
    Ui().PointerMove(0, {100, 100});  // sliding off does not release
    EXPECT_EQ(leftPad.pressed, -1);
    // The release comes far from the pad and still goes to the object that took the press. Without
    // that, the pad would stay at -1.
    Ui().PointerUp(0, {100, 100});
    EXPECT_EQ(leftPad.pressed, 0);
    EXPECT_EQ(rightPad.pressed, 1);
    EXPECT_FALSE(Ui().IsPointerDown(0));
    EXPECT_TRUE(Ui().IsPointerDown(1));

    // A second press with an id that is still down first ends the old one: the right pad gets the
    // missing "up 1", then the left pad takes the new press.
    Ui().PointerDown(1, {540, 360});  // the release of finger 1 was lost
    EXPECT_EQ(rightPad.events, (Calls{"down 1", "up 1"}));
    EXPECT_EQ(leftPad.events, (Calls{"down 0", "up 0", "down 1"}));
}

TEST_F(PointerTest, TouchButtonsHoldTheirInputButtonWhilePressed) {
    SceneObject& jump = Box("JumpButton", {0, 0}, {100, 100});
    jump.AddComponent<TouchButton>().buttonName = "X";
    // Down and Up are true for one frame only, so each group of events is followed by one step and
    // one reading.
    auto frame = [&] { engine.Step(1.0f / 60); };
    auto reads = [] {
        return std::string(TouchButtons::Get("X") ? "H" : "-") + (TouchButtons::GetDown("X") ? "D" : "-") +
               (TouchButtons::GetUp("X") ? "U" : "-");
    };
    std::vector<std::string> seen;
    Ui().PointerDown(0, {640, 360});
    frame();
    seen.push_back(reads());
    Ui().PointerDown(1, {650, 360});  // a second finger on the same button
    // Finger 1 is already on the button when finger 0 lifts, so the button stays held with no new
    // Down or Up: "H--". The Up comes when the last finger leaves.
    Ui().PointerUp(0, {640, 360});
    frame();
    seen.push_back(reads());
    Ui().PointerUp(1, {650, 360});
    frame();
    seen.push_back(reads());
    Ui().PointerDown(0, {640, 360});
    frame();
    seen.push_back(reads());
    jump.SetActive(false);  // hidden while held: released
    frame();
    seen.push_back(reads());
    EXPECT_EQ(seen, (Calls{"HD-", "H--", "--U", "HD-", "--U"}));
}

TEST(TouchStickValue, FollowsTheDragUpToTheRimAndNoFurther) {
    struct Case {
        Vec2 offset;
        float radius;
        Vec2 expected;
    };
    // The offset is divided by the radius and its length is capped at 1. For {300, 400} the length
    // is 500, so the result is 300/500 and 400/500. Capping x and y separately would give {1, 1}
    // and turn the direction.
    const std::vector<Case> cases = {
        {{0, 0}, 100, {0, 0}},            // the centre
        {{50, 0}, 100, {0.5f, 0}},        // half way right
        {{0, -100}, 100, {0, -1}},        // the rim, straight down
        {{60, 80}, 100, {0.6f, 0.8f}},    // the rim on a slant
        {{0, 250}, 100, {0, 1}},          // past the rim: full tilt, not more
        {{300, 400}, 100, {0.6f, 0.8f}},  // past it on a slant: the direction kept
        {{30, 40}, 0, {0, 0}},            // no radius, no tilt
    };
    for (const Case& c : cases) {
        const Vec2 value = TouchStick::StickValue(c.offset, c.radius);
        EXPECT_NEAR(value.x, c.expected.x, 1e-5f) << c.offset.x << ", " << c.offset.y << " r " << c.radius;
        EXPECT_NEAR(value.y, c.expected.y, 1e-5f) << c.offset.x << ", " << c.offset.y << " r " << c.radius;
    }
}

// A pad of 200 x 200 pixels at the screen's middle: its radius is 100 pixels.
TEST_F(PointerTest, ATouchStickFeedsTheMovementAxesWhileDraggedAndStopsOnRelease) {
    SceneObject& pad = Box("MovePad", {0, 0}, {200, 200});
    pad.AddComponent<TouchStick>();
    auto frame = [&] { engine.Step(1.0f / 60); };
    auto axes = [] { return Vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")); };
    const Vec2 middle = CenterOf(pad);

    Ui().PointerDown(0, middle + Vec2(20, 20));  // pressed off centre: the press is the stick's centre
    frame();
    EXPECT_EQ(axes(), Vec2(0, 0));
    // The press was at +20, so this is a drag of 50 to the right: 50 / 100 gives 0.5. Measured
    // from the pad's middle it would be 0.7.
    Ui().PointerMove(0, middle + Vec2(70, 20));
    frame();
    EXPECT_NEAR(axes().x, 0.5f, 1e-5f);
    EXPECT_NEAR(axes().y, 0.0f, 1e-5f);
    Ui().PointerMove(0, middle + Vec2(20, 420));  // far off the pad, straight up
    frame();
    EXPECT_NEAR(axes().x, 0.0f, 1e-5f);
    EXPECT_NEAR(axes().y, 1.0f, 1e-5f);
    engine.Service<InputState>().SetKey("D", true);  // the keys still add in, within the axis' range
    frame();
    EXPECT_NEAR(axes().x, 1.0f, 1e-5f);
    // The key goes up before the finger does, so the zero checked next depends on the stick's
    // release alone.
    engine.Service<InputState>().SetKey("D", false);
    Ui().PointerUp(0, middle + Vec2(20, 420));
    frame();
    EXPECT_EQ(axes(), Vec2(0, 0));

    Ui().PointerDown(0, middle);
    // This press was at the middle, so the offset is (-60, -80), of length 100: exactly on the
    // rim, and neither part is scaled down.
    Ui().PointerMove(0, middle + Vec2(-60, -80));
    frame();
    EXPECT_NEAR(axes().x, -0.6f, 1e-5f);
    EXPECT_NEAR(axes().y, -0.8f, 1e-5f);
    pad.SetActive(false);  // hidden while held: let go
    frame();
    EXPECT_EQ(axes(), Vec2(0, 0));
}

// A view 200 high over content 600 high, with the button on an item inside the content, so it
// moves along when the content scrolls. The members are references set in declaration order, and
// each box needs its parent made first, so keep that order when adding one.
class ScrollTest : public UiTest {
protected:
    ScrollTest()
        : view(Box("ShopView", {0, 0}, {300, 200})),
          scroll(view.AddComponent<SwitchableScrollView>()),
          content(Box("Content", {0, 0}, {300, 600}, &view)),
          item(Box("Item", {0, 0}, {100, 50}, &content)),
          buy(item.AddComponent<Button>()) {
        scroll.content = Ref<RectTransform>(content.GetComponent<RectTransform>());
        scroll.horizontal = false;
        scroll.AddBeginDragListener([this] { ++dragsBegun; });
        buy.AddClickListener([this] { ++clicks; });
    }

    float ContentY() { return content.GetComponent<RectTransform>()->AnchoredPosition().y; }

    SceneObject& view;
    SwitchableScrollView& scroll;
    SceneObject& content;
    SceneObject& item;
    Button& buy;
    int dragsBegun = 0;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingFromAButtonScrollsInsteadOfClicking) {
    Ui().PointerDown(0, {640, 360});
    EXPECT_TRUE(buy.IsPressed());
    Ui().PointerMove(0, {645, 365});
    EXPECT_EQ(dragsBegun, 0) << "below the drag threshold";
    // The drag is now 20 across and 50 up from the press. The content moves the full 50, including
    // the 5 spent below the threshold, and the sideways part is dropped because horizontal is off.
    Ui().PointerMove(0, {660, 410});
    EXPECT_EQ(dragsBegun, 1);
    EXPECT_FALSE(buy.IsPressed()) << "the press went to the drag";
    EXPECT_FLOAT_EQ(ContentY(), 50.0f) << "vertical only";
    Ui().PointerUp(0, {660, 410});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll.IsDragging());

    // The item moved up 50 with the content, so its centre is looked up afresh. The old point
    // (640, 360) now lies below the 50 high button.
    Ui().Click(CenterOf(item));
    EXPECT_EQ(clicks, 1) << "a click without moving still clicks";
}

TEST_F(ScrollTest, ClampedContentAlwaysCoversTheView) {
    Ui().Drag({640, 360}, {640, 1000}, 4);
    // The limit is (600 - 200) / 2 = 200. At that offset the content spans y 260 to 860, and its
    // lower edge just meets the view's.
    EXPECT_FLOAT_EQ(ContentY(), 200.0f) << "content 600 high over a view 200 high moves at most 200 each way";
    Ui().Drag({640, 360}, {640, -1000}, 4);
    EXPECT_FLOAT_EQ(ContentY(), -200.0f);
    scroll.movementType = ScrollMovement::Unrestricted;
    Ui().Drag({640, 360}, {640, 1000}, 2);
    // Starts from the -200 left by the previous drag and adds the whole 640 of this one, with no
    // limit applied.
    EXPECT_FLOAT_EQ(ContentY(), 440.0f);
}

TEST_F(ScrollTest, ADerivedViewCanRefuseTheStartOfADrag) {
    scroll.useDrag = false;
    Ui().Drag({640, 360}, {640, 460}, 3);
    EXPECT_EQ(dragsBegun, 0);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "without a begun drag the view does not move";
    EXPECT_EQ(clicks, 0);

    scroll.useDrag = true;
    // Calls the view directly instead of going through Ui(), and must give the same result as a
    // real drag: one begin and a move of 460 - 360 = 100.
    scroll.SimulateDrag({640, 360}, {640, 460});
    EXPECT_EQ(dragsBegun, 1);
    EXPECT_FLOAT_EQ(ContentY(), 100.0f);
}

}  // namespace
}  // namespace varn::test

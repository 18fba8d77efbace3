/*
 * Checks two screen widgets in small scenes without a hero: a rope counter with its panel and
 * text, and a crosshair made of a centre mark and a target mark. The fixtures build the scene and
 * connect the references in their constructors, and the tests then call the components directly.
 * Both widgets remember their last state and react only to a change, so the order of calls within
 * a test matters. Crosshair events are collected by name in one list, which shows both their
 * number and their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvScreenCrosshair.h"

namespace varn {
namespace {

// Projected positions carry rounding errors, so each axis may differ by less than 0.001. Values
// that are merely copied are compared exactly instead.
bool Near(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

class RopeCounterTest : public ::testing::Test {
protected:
    RopeCounterTest() {
        // The panel and text are assigned only after the counter has been added, yet the counter
        // must take its first visibility from the panel. Building between BeginBuild and EndBuild
        // allows for that order.
        engine.BeginBuild();
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        SceneObject& counterObject = engine.CreateObject("RopeCounter", &canvas);
        counter = &counterObject.AddComponent<gvGrapplingRopeUI>();
        panel = &engine.CreateObject("Panel", &counterObject);
        label = &engine.CreateObject("Amount", panel).AddComponent<Text>();
        counter->background = panel->Self();
        counter->amountText = label;
        engine.EndBuild();
    }
    Engine engine;
    gvGrapplingRopeUI* counter = nullptr;
    SceneObject* panel = nullptr;
    Text* label = nullptr;
};

TEST_F(RopeCounterTest, ShowsCurrentOverMaximum) {
    counter->UpdateAmount(0, 10);
    EXPECT_EQ("0/10", label->text);
    counter->UpdateAmount(3, 10);
    EXPECT_EQ("3/10", label->text);
    // A current amount above the maximum is shown as it is, not clamped.
    counter->UpdateAmount(12, 5);
    EXPECT_EQ("12/5", label->text);
}

TEST_F(RopeCounterTest, OnlyAChangeOfVisibilityTouchesThePanel) {
    EXPECT_TRUE(counter->isActivated);  // the panel was active when the counter was created
    counter->SetActive(false);
    EXPECT_FALSE(panel->ActiveSelf());
    counter->SetActive(true);
    EXPECT_TRUE(panel->ActiveSelf());
    panel->SetActive(false);  // hidden by someone else
    // The counter still believes it is visible, so this call is no change and leaves the panel
    // hidden. Comparing with the panel's real state instead of the remembered one would show it
    // again.
    counter->SetActive(true);
    EXPECT_FALSE(panel->ActiveSelf());
}

// With no panel to read, the counter starts as not activated. Its flag still follows SetActive,
// although there is nothing to show or hide.
TEST(RopeCounterSetupTest, ACounterWithoutItsPanelOrTextIsHarmless) {
    Engine engine;
    auto& counter = engine.CreateObject("Bare").AddComponent<gvGrapplingRopeUI>();
    EXPECT_FALSE(counter.isActivated);
    counter.SetActive(true);
    counter.UpdateAmount(1, 2);
    EXPECT_TRUE(counter.isActivated);
}

// A crosshair filling a 1280 x 720 canvas, with a camera at the origin looking along +z.
class CrosshairTest : public ::testing::Test {
protected:
    CrosshairTest() {
        engine.BeginBuild();
        SceneObject& cameraObject = engine.CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Camera>();
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        SceneObject& object = engine.CreateObject("Crosshair", &canvas);
        object.AddComponent<RectTransform>().SetStretched();
        crosshair = &object.AddComponent<gvScreenCrosshair>();
        center = &Mark(object, "Center", {0, 0}, {24, 24});
        // Starts away from the centre so that a test can tell a mark that was moved to (0, 0) from
        // one left alone.
        target = &Mark(object, "Target", {100, 50}, {48, 48});
        crosshair->aimCenter = center;
        crosshair->aimTarget = target;
        crosshair->onEnableAim.AddListener([this] { heard.push_back("enable"); });
        crosshair->onDisableAim.AddListener([this] { heard.push_back("disable"); });
        crosshair->onCheckvalidAim.AddListener([this] { heard.push_back("valid"); });
        crosshair->onCheckInvalidAim.AddListener([this] { heard.push_back("invalid"); });
        engine.EndBuild();
        // Must run before any test resizes a mark: the sizes recorded here, 24 and 48, are the
        // ones the crosshair later goes back to.
        engine.Step(0.02f);  // start-up: the marks' sizes
        crosshair->Init(ComponentRef());
    }
    RectTransform& Mark(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
        auto& rect = engine.CreateObject(name, &parent).AddComponent<RectTransform>();
        rect.SetCentered(position, size);
        return rect;
    }

    Engine engine;
    gvScreenCrosshair* crosshair = nullptr;
    RectTransform* center = nullptr;
    RectTransform* target = nullptr;
    std::vector<std::string> heard;
};

TEST_F(CrosshairTest, StartUpAndInitPrepareTheMarks) {
    EXPECT_EQ(Vec2(24, 24), crosshair->sizeDeltaCenter);
    EXPECT_EQ(Vec2(48, 48), crosshair->sizeDeltaTarget);
    // The crosshair uses its own stretched rectangle as its canvas, not the one on the Canvas
    // object.
    EXPECT_EQ(crosshair->Object().GetComponent<RectTransform>(), crosshair->canvas.Get());
    EXPECT_EQ(Camera::Main(), crosshair->mainCamera.Get());
    // Starting out valid means that a first "valid" report is no change and fires nothing.
    EXPECT_TRUE(crosshair->isValid);
}

TEST_F(CrosshairTest, TheAimModeEventsFireOnChangesOnly) {
    crosshair->SetActiveAim(true);
    crosshair->SetActiveAim(true);
    crosshair->SetActiveAim(false);
    crosshair->SetActiveAim(false);
    EXPECT_EQ((std::vector<std::string>{"enable", "disable"}), heard);
}

// Begins with false because the aim already counts as valid after Init; beginning with true would
// add no entry.
TEST_F(CrosshairTest, TheValidityEventsFireOnChangesOnly) {
    crosshair->SetAimToCenter(false);
    crosshair->SetAimToCenter(false);
    crosshair->SetAimToCenter(true);
    crosshair->SetAimToCenter(true);
    EXPECT_EQ((std::vector<std::string>{"invalid", "valid"}), heard);
}

// The second "invalid" can only fire if switching aim on has set the validity back to true. That
// reset is silent: no "valid" appears between "enable" and the last entry. Without it, the final
// call would be no change and the list would end at "enable".
TEST_F(CrosshairTest, SwitchingAimOnCountsTheAimAsValidAgain) {
    crosshair->SetActiveAim(true);
    crosshair->SetAimToCenter(false);
    crosshair->SetActiveAim(false);
    crosshair->SetActiveAim(true);
    crosshair->SetAimToCenter(false);
    EXPECT_EQ((std::vector<std::string>{"enable", "invalid", "disable", "enable", "invalid"}), heard);
}

TEST_F(CrosshairTest, CentreModePutsTheTargetMarkOnTheCentreAtItsOwnSize) {
    // A size that was never recorded, so the 48 expected below proves that the size is restored
    // and not just left alone.
    target->SetSizeDelta({90, 90});
    crosshair->SetAimToCenter(true);
    EXPECT_EQ(center->AnchoredPosition(), target->AnchoredPosition());
    EXPECT_EQ(Vec2(48, 48), target->SizeDelta());
}

TEST_F(CrosshairTest, WorldPointModePlacesTheMarksWhereThePointShows) {
    // With this flag set the centre mark goes to the projected point along with the target mark,
    // which is why both are checked.
    crosshair->aimCenterToTarget = true;
    crosshair->SetAimToWordPosition({0, 0, 10}, true);  // straight ahead: the screen centre
    EXPECT_TRUE(Near(Vec2(0, 0), target->AnchoredPosition()));
    EXPECT_TRUE(Near(Vec2(0, 0), center->AnchoredPosition()));
    crosshair->SetAimToWordPosition({1, 0, 10}, true);  // to the right of the centre
    EXPECT_GT(target->AnchoredPosition().x, 0.0f);
    // The aim was valid from the start and every point was passed as valid, so no event is due.
    EXPECT_TRUE(heard.empty());
}

TEST_F(CrosshairTest, AnInvalidWorldPointLeavesTheMarksWhereTheyAre) {
    // The point would project to (0, 0), so a target mark still at (100, 50) shows that the
    // position was not used.
    crosshair->SetAimToWordPosition({0, 0, 10}, false);
    EXPECT_EQ(Vec2(100, 50), target->AnchoredPosition());
    crosshair->SetAimToWordPosition({0, 0, 10}, false);
    EXPECT_EQ((std::vector<std::string>{"invalid"}), heard);
    // Becoming valid again fires the event and moves the mark in the same call.
    crosshair->SetAimToWordPosition({0, 0, 10}, true);
    EXPECT_EQ((std::vector<std::string>{"invalid", "valid"}), heard);
    EXPECT_TRUE(Near(Vec2(0, 0), target->AnchoredPosition()));
}

// The sizes are those given in the fixture, so placing the marks on a world point must not rescale
// them by itself.
TEST_F(CrosshairTest, WithoutMovementTheMarksKeepTheirSize) {
    crosshair->SetAimToWordPosition({0, 0, 10}, true);
    EXPECT_TRUE(Near(Vec2(48, 48), target->SizeDelta()));
    EXPECT_TRUE(Near(Vec2(24, 24), center->SizeDelta()));
}

}  // namespace
}  // namespace varn

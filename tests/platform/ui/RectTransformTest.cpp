/*
 * Checks the layout arithmetic that places rectangles on a canvas of 1280 by 720. Anchors pick a
 * point or span in the parent, the anchored position offsets the pivot from it, and the size delta
 * is added to the anchored span. Further tests carry the result through parent scale, plain
 * objects in between and screen scale. The last ones check that the ordinary transform and the
 * layout stay in step, whichever is written.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace varn::test {
namespace {

// Compares each side with a small tolerance, since scaled layouts are not exact in floating point.
// The label names the case that failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class RectTransformTest : public UiTest {
protected:
    // The object must have a rectangle transform, because the result is dereferenced without a
    // check.
    RectTransform& Rt(SceneObject& o) { return *o.GetComponent<RectTransform>(); }
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceARectangleOnTheCanvas) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // In the inset case the size is 1280 - 40 by 720 - 60, or 1240 by 660. The pivot sits at (640
    // - 10, 360 - 10) = (630, 350), and taking off half the size gives the corner (10, 20).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 25}, {100, 50}, {550, 360, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {"pivot apart from the anchor", {0, 0}, {0, 0}, {1, 1}, {100, 50}, {100, 50}, {0, 0, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 20, 1240, 660}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
    };
    SceneObject& o = Box("o", {0, 0}, {10, 10});
    RectTransform& rt = Rt(o);
    // One object serves all cases, so each case sets all four inputs and nothing carries over from
    // the one before.
    for (const Case& c : cases) {
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.position);
        ExpectRect(rt.WorldRect(), c.expected, c.what);
        ExpectRect(rt.WorldRect({1280, 720}), c.expected, c.what);
    }
    // The arguments are the insets from left, bottom, right and top: 1280 - 10 - 30 = 1240 and 720
    // - 20 - 40 = 660.
    rt.SetStretched(10, 20, 30, 40);
    ExpectRect(rt.WorldRect(), {10, 20, 1240, 660}, "SetStretched");
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsScaledRectangle) {
    SceneObject& panel = Box("Panel", {100, 0}, {400, 200});
    SceneObject& icon = Box("Icon", {0, 0}, {50, 50}, &panel);
    RectTransform& rt = Rt(icon);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({10, 10});
    ExpectRect(Rt(panel).WorldRect(), {540, 260, 400, 200}, "panel");
    ExpectRect(rt.WorldRect(), {550, 270, 50, 50}, "icon in the panel's corner");

    // The panel grows about its centre (740, 360), so its corner moves to (340, 160). The icon's
    // offset of 10 doubles as well, which puts it at (360, 180).
    panel.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(Rt(panel).WorldRect(), {340, 160, 800, 400}, "panel scaled about its pivot");
    ExpectRect(rt.WorldRect(), {360, 180, 100, 100}, "icon scaled with it");
    EXPECT_EQ(rt.Size(), Vec2(50, 50)) << "its own size is unscaled";

    // A plain object in between passes the panel's rectangle on, moved by its transform.
    panel.GetTransform().SetLocalScale({1, 1, 1});
    SceneObject& group = engine.CreateObject("Group", &panel);
    group.GetTransform().SetLocalPosition({30, 0, 0});
    // Passing false keeps the icon's own layout values instead of its place in the world, so it
    // moves with the group: 540 + 30 + 10 = 580.
    icon.SetParent(&group, false);
    ExpectRect(rt.WorldRect(), {580, 270, 50, 50}, "under a plain group");
}

TEST_F(RectTransformTest, TheCanvasScalesWithTheScreen) {
    SceneObject& box = Box("Box", {0, 0}, {100, 100});
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width and 1 the height. At 1280 by 1440 those ratios are 1 and 2, and a
    // match of 0.5 gives their geometric mean, the square root of 2.
    const Case cases[] = {
        {{1280, 720}, 0.0f, 1.0f},  {{2560, 1440}, 0.0f, 2.0f}, {{640, 360}, 1.0f, 0.5f},
        {{1280, 1440}, 0.0f, 1.0f}, {{1280, 1440}, 1.0f, 2.0f}, {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        Ui().SetScreenSize(c.screen);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_NEAR(canvas.Size().x, c.screen.x / c.scale, 1e-2f);
        const Rect screenRect = Rt(box).ScreenRect();
        EXPECT_NEAR(screenRect.width, 100 * c.scale, 1e-3f);
        // The box is centred on the canvas, so it must stay at the middle of the screen at any
        // scale.
        EXPECT_NEAR(screenRect.Center().x, c.screen.x / 2, 1e-2f);
    }
    // In this mode the factor is used as given, whatever the screen size and match are.
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 1.5f;
    EXPECT_EQ(canvas.ScaleFactor(), 1.5f);

    // One dimension of zero is enough for the size to be reported.
    Ui().SetScreenSize({0, 720});
    EXPECT_TRUE(Log::Contains("UiService: screen size 0.000000 x 720.000000 is not positive"));
}

TEST_F(RectTransformTest, TheTransformMirrorsTheLayoutBothWays) {
    SceneObject& coin = Box("Coin", {0, 0}, {40, 40});
    RectTransform& rt = Rt(coin);
    rt.SetAnchoredPosition({30, 40});
    EXPECT_EQ(coin.GetTransform().LocalPosition(), Vec3(30, 40, 0));

    rt.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(30, 40)) << "changing anchors keeps the anchored position";
    // The local position is measured from the canvas centre: the bottom-left anchor is at (-640,
    // -360), and adding (30, 40) gives (-610, -320).
    EXPECT_EQ(coin.GetTransform().LocalPosition(), Vec3(-610, -320, 0));

    // A saved world pose put back (after a tween moved the anchored position) wins.
    const Vec3 saved = coin.GetTransform().Position();
    rt.SetAnchoredPosition({500, 300});
    coin.GetTransform().SetPosition(saved);
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(30, 40));
    ExpectRect(rt.WorldRect(), {10, 20, 40, 40}, "back where it was");

    // Writing the transform updates the anchored position by the inverse sum, -600 + 640 = 40 and
    // -300 + 360 = 60. Depth has no place in the layout and is kept as written.
    coin.GetTransform().SetLocalPosition({-600, -300, 5});
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(40, 60));
    EXPECT_EQ(coin.GetTransform().LocalPosition().z, 5.0f);
}

TEST_F(RectTransformTest, AFullScreenObjectIsAsLargeAsItsCanvas) {
    SceneObject& crosshair = Box("Crosshair", {0, 0}, {0, 0}, nullptr, false);
    // With no insets given, the rectangle takes the full size of the canvas in spite of the zero
    // size it was created with.
    Rt(crosshair).SetStretched();
    EXPECT_EQ(Rt(crosshair).Size(), Vec2(1280, 720));
    EXPECT_EQ(Rt(canvasObject).Size(), Vec2(1280, 720)) << "the canvas's own object is the whole canvas";
    EXPECT_EQ(Rt(crosshair).RootCanvas(), &canvas);
}

}  // namespace
}  // namespace varn::test

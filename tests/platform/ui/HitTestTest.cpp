/*
 * Checks which graphic a screen point lands on and in what order graphics are drawn. Boxes are
 * laid out around the canvas centre, which is (640, 360) on the 1280 by 720 test screen, and hit
 * tests are compared by object name. Drawing visits graphics from back to front, so the last one
 * drawn at a point is the first candidate for a hit. Masks, canvas order and canvas scale are then
 * varied to see that hits follow them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace varn::test {
namespace {

class HitTestTest : public UiTest {
protected:
    // A null result means that nothing caught the point; it becomes a fixed word so that misses
    // compare like names.
    std::string HitName(Vec2 point) {
        Graphic* hit = Ui().HitTest(point);
        return hit != nullptr ? hit->Object().Name() : "(none)";
    }

    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        Ui().VisitGraphics([&](const UiService::DrawItem& item) { names.push_back(item.graphic.Object().Name()); });
        return names;
    }
};

TEST_F(HitTestTest, TheTopmostCatchingGraphicIsHit) {
    SceneObject& back = Box("Back", {0, 0}, {400, 400});
    SceneObject& front = Box("Front", {0, 0}, {100, 100}, &back);
    Box("Later", {300, 0}, {300, 100});
    const Vec2 center{640, 360};
    EXPECT_EQ(HitName(center), "Front") << "children are drawn over their parents";
    EXPECT_EQ(HitName({640 + 100, 360}), "Back");
    // Back spans x 440 to 840 and Later spans 790 to 1090, so both cover x 830 and the sibling
    // order decides.
    EXPECT_EQ(HitName({640 + 190, 360}), "Later") << "later siblings are drawn over earlier ones";
    EXPECT_EQ(HitName({10, 10}), "(none)");

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    Image& frontImage = *front.GetComponent<Image>();
    const Case passThrough[] = {
        {"not a raycast target", [&] { frontImage.raycastTarget = false; }, [&] { frontImage.raycastTarget = true; }},
        {"graphic disabled", [&] { frontImage.SetEnabled(false); }, [&] { frontImage.SetEnabled(true); }},
        {"object hidden", [&] { front.SetActive(false); }, [&] { front.SetActive(true); }},
    };
    // Each change is undone and the hit on Front confirmed again, so one case cannot hide the
    // effect of the next.
    for (const Case& c : passThrough) {
        c.change();
        EXPECT_EQ(HitName(center), "Back") << c.what;
        c.undo();
        EXPECT_EQ(HitName(center), "Front") << c.what;
    }
    back.SetActive(false);
    EXPECT_EQ(HitName(center), "(none)") << "hiding a parent hides its children";
}

TEST_F(HitTestTest, CanvasesStackBySortingOrderThenSceneOrder) {
    Box("OnFirst", {0, 0}, {100, 100});
    SceneObject& secondCanvas = engine.CreateObject("Popup");
    Canvas& popup = secondCanvas.AddComponent<Canvas>();
    Box("OnSecond", {0, 0}, {100, 100}, &secondCanvas);
    EXPECT_EQ(HitName({640, 360}), "OnSecond");
    // With equal sorting orders the canvas created later was on top. A lower order moves it
    // underneath, and it is then drawn first.
    popup.sortingOrder = -1;
    EXPECT_EQ(HitName({640, 360}), "OnFirst");
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"OnSecond", "OnFirst"}));
    canvas.SetEnabled(false);
    EXPECT_EQ(HitName({640, 360}), "OnSecond") << "a disabled canvas hides its interface";
}

TEST_F(HitTestTest, MasksClipWhatLiesUnderThem) {
    SceneObject& viewport = Box("Viewport", {0, 0}, {200, 100});
    viewport.AddComponent<RectMask>();
    // The mask still clips although its own image no longer catches hits.
    viewport.GetComponent<Image>()->raycastTarget = false;
    Box("Inside", {0, 0}, {50, 50}, &viewport);
    // This box spans y 535 to 585, above the mask's top edge at 410, so a point at its centre hits
    // nothing.
    Box("Outside", {0, 200}, {50, 50}, &viewport);
    EXPECT_EQ(HitName({640, 360}), "Inside");
    EXPECT_EQ(HitName({640, 560}), "(none)");
    Rect clip;
    // The clipped box is still visited; its draw item carries the mask's rectangle, and the
    // drawing side is left to cut it.
    Ui().VisitGraphics([&](const UiService::DrawItem& item) {
        if (item.graphic.Object().Name() == "Outside") clip = item.clip;
    });
    EXPECT_EQ(clip, Rect(540, 310, 200, 100)) << "the client clips drawing to the same rectangle";
}

TEST_F(HitTestTest, HitsFollowTheCanvasScale) {
    Box("Corner", {-590, -310}, {100, 100});  // bottom-left 0..100 in canvas units
    // Doubling the screen doubles the scale, so the corner box now covers 0 to 200 pixels. Pixel
    // 150 is canvas unit 75, inside; pixel 250 is 125, outside.
    Ui().SetScreenSize({2560, 1440});
    EXPECT_EQ(HitName({150, 150}), "Corner");
    EXPECT_EQ(HitName({250, 150}), "(none)");
}

}  // namespace
}  // namespace varn::test

// What the client shows of the scene's on-screen controls on a desktop: touch buttons with
// a key as small chips showing it (or hidden), controls that are inactive, unusable or
// covered not drawn at all, and presses that follow what is drawn.
#include <gtest/gtest.h>

#include "ClientGlFixture.h"
#include "client/ControlPresentation.h"
#include "client/UiPointerRouter.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchButtons.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiService.h"

namespace varn {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};

// The car package reads its gas pedal as key W beside the touch button "CarGas".
constexpr Rect kGasRect{100, 100, 200, 200};

// Allows about 20 steps of 255 in each channel and ignores alpha.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

// Each test adds its controls to a canvas over a black backdrop, closes the build with EndBuild,
// and calls Frame before it examines pixels or the presentation's list.
class ControlPresentationTest : public ClientGlFixture {
protected:
    void SetUp() override {
        ClientGlFixture::SetUp();
        // The build stays open when SetUp ends, so that a test can add its own controls; the test
        // must call EndBuild before its first Frame.
        engine_.BeginBuild();
        SceneObject& canvas = engine_.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas_ = &canvas;
        SceneObject& backdrop = engine_.CreateObject("Backdrop", canvas_);
        backdrop.AddComponent<RectTransform>().SetStretched();
        Image& image = backdrop.AddComponent<Image>();
        image.color = Color(0, 0, 0, 1);
        // The backdrop covers the whole screen, so as a raycast target it could take the presses
        // that tests expect to pass beside the controls.
        image.raycastTarget = false;
    }

    SceneObject& Control(const char* name, Rect rect, Color color, SceneObject* parent = nullptr) {
        SceneObject& object = engine_.CreateObject(name, parent != nullptr ? parent : canvas_);
        auto& layout = object.AddComponent<RectTransform>();
        // With anchors and pivot all at the bottom-left corner, the rectangle's x and y are plain
        // offsets from the canvas corner, the same origin that At reads from.
        layout.SetAnchors({0, 0}, {0, 0});
        layout.SetPivot({0, 0});
        layout.SetSizeDelta({rect.width, rect.height});
        layout.SetAnchoredPosition({rect.x, rect.y});
        object.AddComponent<Image>().color = color;
        return object;
    }

    SceneObject& HoldButton(const char* name, const char* touch, Rect rect, Color color) {
        SceneObject& object = Control(name, rect, color);
        object.AddComponent<TouchButton>().buttonName = touch;
        SceneObject& label = engine_.CreateObject("Label", &object);
        label.AddComponent<RectTransform>().SetStretched();
        Text& text = label.AddComponent<Text>();
        text.text = name;
        // The label covers the whole button, so it is kept out of raycasts and a press reaches the
        // button beneath it.
        text.raycastTarget = false;
        return object;
    }

    void Frame() {
        // The step comes first so that the layout and controls are current when they are drawn; At
        // and BrightPixels then read this picture until the next Frame.
        Run(engine_, 1);
        Draw(engine_, rgba_);
    }
    Color At(Vec2 p) const { return PixelAt(rgba_, static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels in the rectangle as bright as text on a dark chip.
    int BrightPixels(const Rect& r) const {
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Color c = PixelAt(rgba_, x, y);
                // All three channels must be bright. Each control colour used here has a channel
                // at zero, so a plain control face adds nothing and only pale text is counted.
                if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++count;
            }
        }
        return count;
    }
    // Gives the first control with the name, or null when the presentation does not list it. Two
    // controls may share a name, as the "Fire" pair does, and then the list has to be walked
    // instead.
    const ControlPresentation::Control* Find(const char* name) const {
        for (const ControlPresentation::Control& c : view_->Controls().Controls()) {
            if (c.object->Name() == name) return &c;
        }
        return nullptr;
    }

    Engine engine_;
    SceneObject* canvas_ = nullptr;
    std::vector<std::uint8_t> rgba_;
};

TEST_F(ControlPresentationTest, ABoundTouchButtonIsASmallChipShowingItsKeyAndOnlyTheChipTakesPresses) {
    HoldButton("Gas", "CarGas", kGasRect, kRed);
    engine_.EndBuild();
    Frame();

    const ControlPresentation::Control* gas = Find("Gas");
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->style, ControlPresentation::Style::Chip);
    EXPECT_EQ(gas->key, "W");
    // At most a quarter of the touch button's area: 200 x 200 x 0.25 = 10000 square pixels.
    EXPECT_LT(gas->drawn.width * gas->drawn.height, kGasRect.width * kGasRect.height * 0.25f);
    // The chip goes to the bottom corner on its side of the screen.
    const Vec2 screen = engine_.Service<UiService>().ScreenSize();
    EXPECT_NEAR(gas->drawn.y, ControlPresentation::kEdgeMargin, 0.5f);
    // The gas button's centre is at x 200, left of the middle of a 1280-wide screen, so the second
    // branch is the one checked; the first serves if kGasRect is moved to the right half.
    if (kGasRect.Center().x > screen.x * 0.5f) {
        EXPECT_NEAR(gas->drawn.x + gas->drawn.width, screen.x - ControlPresentation::kEdgeMargin, 0.5f);
    } else {
        EXPECT_NEAR(gas->drawn.x, ControlPresentation::kEdgeMargin, 0.5f);
    }
    EXPECT_FALSE(Near(At({kGasRect.x + 5, kGasRect.y + 5}), kRed)) << "the large touch button is not drawn";
    EXPECT_GT(BrightPixels(gas->drawn), 20) << "the key and caption are written on the chip";

    UiPointerRouter router(engine_.Service<UiService>());
    // Gives the router the same presentation that was drawn, so a press is judged by the chip's
    // rectangle and not by the larger layout rectangle.
    router.SetPresentation(&view_->Controls());
    EXPECT_FALSE(router.PointerDown({kGasRect.x + 5, kGasRect.y + 5})) << "beside the chip a press is the game's";
    ASSERT_TRUE(router.PointerDown(gas->drawn.Center()));
    // One step lets the scene handle the press before the touch button is read.
    Run(engine_, 1);
    EXPECT_TRUE(TouchButtons::Get("CarGas"));
    router.PointerUp(gas->drawn.Center());
}

TEST_F(ControlPresentationTest, TheTouchControlsKeyCanHideThemOrShowTheTouchLayout) {
    HoldButton("Gas", "CarGas", kGasRect, kRed);
    // Without a key, a touch button can only be clicked: it stays up, small.
    HoldButton("Horn", "NoSuchKeyButton", {400, 100, 200, 200}, kBlue);
    engine_.EndBuild();
    struct Case {
        ControlPresentation::Mode mode;
        bool touchScreen;
        ControlPresentation::Style gas, horn;
    };
    using M = ControlPresentation::Mode;
    using S = ControlPresentation::Style;
    // Hidden mode removes only the button that has a key, since the horn would otherwise be out of
    // reach. The last row shows that a touch screen in use brings back the full-size layout even
    // in Compact mode.
    const Case cases[] = {
        {M::Compact, false, S::Chip, S::Chip},
        {M::Hidden, false, S::Hidden, S::Chip},
        {M::Full, false, S::Normal, S::Normal},
        {M::Compact, true, S::Normal, S::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ControlPresentation::ModeName(c.mode) + std::string(c.touchScreen ? " on touch" : ""));
        view_->Controls().SetMode(c.mode);
        view_->Controls().SetTouchInUse(c.touchScreen);
        Frame();
        EXPECT_EQ(Find("Gas")->style, c.gas);
        EXPECT_EQ(Find("Horn")->style, c.horn);
        // The sampled corner must be red exactly when the button has its normal style, so this one
        // line also proves that the large face is gone for a chip and for a hidden button.
        EXPECT_EQ(Near(At({kGasRect.x + 5, kGasRect.y + 5}), kRed), c.gas == S::Normal);
        if (c.gas == S::Hidden) {
            EXPECT_EQ(BrightPixels(kGasRect), 0);
        }
    }
    // The last case left touch in use, which would keep the buttons at full size, so both settings
    // are reset before the chip's label is examined. The mode cycle further down also starts from
    // this Compact.
    view_->Controls().SetMode(M::Compact);
    view_->Controls().SetTouchInUse(false);
    // With a controller in hand the chip names the stick that reaches the game as W.
    for (const auto& [controller, label] : {std::pair{false, "W"}, std::pair{true, "L stick"}}) {
        view_->Controls().SetControllerInUse(controller);
        Frame();
        // The key stays "W" whichever device is in use; only the label shown to the player
        // changes.
        EXPECT_EQ(Find("Gas")->key, "W");
        EXPECT_EQ(Find("Gas")->label, label);
    }
    EXPECT_EQ(view_->Controls().CycleMode(), M::Hidden);
    EXPECT_EQ(view_->Controls().CycleMode(), M::Full);
    EXPECT_EQ(view_->Controls().CycleMode(), M::Compact);
}

TEST_F(ControlPresentationTest, OnlyControlsThatAreActiveUsableAndUncoveredAreDrawnOrPressed) {
    Control("Shown", {100, 400, 150, 150}, kBlue).AddComponent<Button>();
    SceneObject& otherSet = engine_.CreateObject("OtherActivity", canvas_);
    otherSet.AddComponent<RectTransform>().SetStretched();
    Control("OtherSetButton", {300, 400, 150, 150}, kGreen, &otherSet).AddComponent<Button>();
    // Only the parent is switched off; the button beneath it is inactive through the hierarchy.
    // Such a control is missing from the presentation's list altogether, so Find gives null for it
    // below.
    otherSet.SetActive(false);
    SceneObject& dead = HoldButton("Dead", "CarGas", {500, 400, 150, 150}, kYellow);
    // Here the object stays active and only its TouchButton is disabled, so its image could still
    // be drawn. Unlike the inactive button, it remains in the list, with the Hidden style.
    dead.GetComponent<TouchButton>()->SetEnabled(false);
    // A control of another panel drawn over most of this one: it cannot be pressed where it shows.
    Control("Under", {700, 400, 150, 150}, kMagenta).AddComponent<Button>();
    // Over spans x 740 to 940 and y 380 to 530, so it covers 110 x 130 of Under's 150 x 150
    // pixels, about 64 percent, including the centre.
    Control("Over", {740, 380, 200, 150}, kCyan).AddComponent<Button>();
    // One action offered twice, by a set left up and by the one that counts now.
    HoldButton("Fire", "LeftOverFire", {100, 100, 100, 100}, kRed);
    HoldButton("Fire", "VehicleFire", {300, 100, 100, 100}, kRed);
    engine_.EndBuild();
    Frame();

    EXPECT_TRUE(Near(At({120, 420}), kBlue));
    EXPECT_FALSE(Near(At({320, 420}), kGreen));
    EXPECT_FALSE(Near(At({520, 420}), kYellow));
    // x 710 is left of Over's edge at 740, so this point belongs to Under alone; black here means
    // that the whole control was withheld, not merely covered.
    EXPECT_FALSE(Near(At({710, 540}), kMagenta)) << "its uncovered strip is not drawn either";
    // x 900 is beyond Under's right edge at 850, so the colour can come only from Over.
    EXPECT_TRUE(Near(At({900, 420}), kCyan));
    EXPECT_EQ(Find("OtherSetButton"), nullptr);
    EXPECT_EQ(Find("Dead")->style, ControlPresentation::Style::Hidden);
    EXPECT_EQ(Find("Under")->style, ControlPresentation::Style::Hidden);
    int fires = 0;
    for (const ControlPresentation::Control& c : view_->Controls().Controls()) {
        // Both buttons are named "Fire", so they are told apart by buttonName; the loop counts
        // those still drawn and expects only the vehicle's.
        if (c.object->Name() != "Fire" || c.style == ControlPresentation::Style::Hidden) continue;
        ++fires;
        EXPECT_EQ(c.object->GetComponent<TouchButton>()->buttonName, "VehicleFire");
    }
    EXPECT_EQ(fires, 1);

    UiPointerRouter router(engine_.Service<UiService>());
    router.SetPresentation(&view_->Controls());
    // Neither press finds a control: one lands on the bare strip of the hidden Under, the other on
    // the disabled button.
    EXPECT_FALSE(router.PointerDown({710, 540}));
    EXPECT_FALSE(router.PointerDown({520, 420}));
    EXPECT_TRUE(router.PointerDown({120, 420}));
    // Ends the accepted press before the scene is changed, so no pointer is held down across the
    // next frame.
    router.CancelPointer();

    // Once the covering control goes, the other one is back.
    engine_.Find("Over")->SetActive(false);
    // What is covered is judged afresh for the new frame, so Under returns without being touched
    // itself.
    Frame();
    EXPECT_TRUE(Near(At({710, 540}), kMagenta));
}

}  // namespace
}  // namespace varn

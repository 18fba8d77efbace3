// The open world's screen as a desktop player first sees it: its touch controls shown by
// their keys, nothing drawn over anything else, the map and status strip in a free place,
// and Escape pausing whether or not the screen shows a pause control.
#include <gtest/gtest.h>

#include "ClientGlFixture.h"
#include "ClientTestScene.h"
#include "client/ClientPause.h"
#include "packages/ads/AdMediationService.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/input/InputState.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace varn {
namespace {

// Eight times sixty is 480 frames, run once after loading so that each test starts from a scene
// that has settled.
constexpr int kSettleFrames = 8 * 60;

// Strict comparisons, so rectangles that only share an edge do not overlap: one from x 0 to 10 and
// one starting at x 10 fail the test 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class OpenWorldScreenTest : public ClientGlFixture {
protected:
    void SetUp() override {
        ClientGlFixture::SetUp();
        bool openWorld = false;
        BuildList scenes = ClientTestScene::ScenesForClientTests(openWorld);
        // Skipping here leaves SetUp at once, and GoogleTest then does not run the test's body, so
        // no test has to cope with an engine that holds no scene.
        if (!openWorld) GTEST_SKIP() << "the open world is not in this build";
        // Seeded before the scene loads, so that whatever loading and settling draw from Random
        // starts from the same point in every test.
        Random::InitState(1);
        engine_.SetBuildList(std::move(scenes));
        ClientView::PrepareEngine(engine_, kWidth, kHeight);
        // A fatal failure in SetUp also keeps the test's body from running, so a scene that will
        // not load is reported once, here.
        ASSERT_TRUE(engine_.LoadSceneNow(engine_.GetBuildList().IndexOf("Varn_GamePlay")));
        Run(engine_, kSettleFrames);
        Draw(engine_, rgba_);
    }

    // Gives the first control of that name that is not hidden. A null result means either that no
    // such control exists or that it is hidden, and the tests treat both as not on screen. The
    // pointer leads into the view's own list and is not a copy.
    const ControlPresentation::Control* Find(const char* name) const {
        for (const ControlPresentation::Control& c : view_->Controls().Controls()) {
            if (c.object->Name() == name && c.style != ControlPresentation::Style::Hidden) return &c;
        }
        return nullptr;
    }

    const ControlPresentation::Control* FindAny(const char* name) const {
        for (const ControlPresentation::Control& c : view_->Controls().Controls()) {
            if (c.object->Name() == name) return &c;
        }
        return nullptr;
    }

    Engine engine_;
    std::vector<std::uint8_t> rgba_;
};

TEST_F(OpenWorldScreenTest, TheHerosTouchButtonsShowTheKeysTheGameReads) {
    struct Case {
        const char* control;
        std::string_view key;
    };
    // Each carries its key, drawn or not: a crowded screen drops chips whose keys still work.
    for (const Case& c : {Case{"JumpBtn", "Space"}, Case{"SprintBtn", "LeftShift"}, Case{"RopeAimBtn", "T"},
                          Case{"RopeCancelBtn", "Y"}, Case{"MovePad", "W A S D"}}) {
        SCOPED_TRACE(c.control);
        const ControlPresentation::Control* control = FindAny(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_NE(control->style, ControlPresentation::Style::Normal);
        EXPECT_EQ(control->key, c.key);
    }
    const ControlPresentation::Control* pause = Find("PauseBtn");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->style, ControlPresentation::Style::Badge);
}

TEST_F(OpenWorldScreenTest, NoDrawnControlLiesOverAnotherAndTheMapFindsAFreePlace) {
    const auto& controls = view_->Controls().Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].style == ControlPresentation::Style::Hidden) continue;
        // Starting at i + 1 visits each pair once and never compares a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (controls[j].style == ControlPresentation::Style::Hidden) continue;
            SCOPED_TRACE(controls[i].object->Name() + " and " + controls[j].object->Name());
            const Rect& a = controls[i].drawn;
            const Rect& b = controls[j].drawn;
            // The width and height of the shared area, negative when the two lie apart. Controls
            // may touch or overlap by up to one pixel: rectangles covering x 0 to 100 and 99.5 to
            // 150 share a width of 0.5, which passes however tall the shared edge is.
            const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            EXPECT_FALSE(w > 1.0f && h > 1.0f);
        }
        // The HUD's place gets no such one-pixel allowance: any shared area fails.
        EXPECT_FALSE(Overlap(controls[i].drawn, view_->Hud().Placed())) << controls[i].object->Name();
    }
}

TEST_F(OpenWorldScreenTest, TheStatusStripAndMapReadTheHeroItsFormAndThePlacesAround) {
    const PlayHud& hud = view_->Hud();
    EXPECT_EQ(hud.GetStatus().vehicle, "On foot");
    EXPECT_FALSE(hud.GetStatus().form.empty());
    // Counts the blips by kind, with the enum's value as the index, so each kind's value must stay
    // below kBlipKinds.
    int kinds[PlayHud::kBlipKinds] = {};
    for (const PlayHud::Blip& blip : hud.Blips()) ++kinds[static_cast<int>(blip.kind)];
    EXPECT_GT(kinds[static_cast<int>(PlayHud::BlipKind::Vehicle)], 0);
    EXPECT_GT(kinds[static_cast<int>(PlayHud::BlipKind::Mission)], 0);
    EXPECT_GT(kinds[static_cast<int>(PlayHud::BlipKind::Property)], 0);
    EXPECT_TRUE(hud.Shows(PlayHud::BlipKind::Vehicle));
    EXPECT_FALSE(hud.Shows(PlayHud::BlipKind::Wildlife)) << "the city's legend speaks of no prey";
}

// The strip and map read the hero and the marks from the engine's indexes every frame, never by
// walking the whole open world.
TEST_F(OpenWorldScreenTest, DrawingTheStripAndMapWalksNoWholeScene) {
    const std::uint64_t before = engine_.WholeTreeWalks();
    Draw(engine_, rgba_);
    EXPECT_EQ(engine_.WholeTreeWalks(), before);
    EXPECT_FALSE(view_->Hud().Blips().empty());
}

TEST_F(OpenWorldScreenTest, MissionMarkersAreArrowsOffTheControlsAndTheNearestSaysHowFar) {
    SceneObject* indicator = engine_.FindIncludingInactive("TargetIndicate");
    ASSERT_NE(indicator, nullptr);
    indicator->SetActive(true);
    // As the game does when it shows them: the markers follow the hero's camera.
    indicator->GetComponent<OffscreenIndicator>()->AssignCamera();
    // The markers need frames to take up the camera just assigned, and the view's list of them is
    // read only after a new draw.
    Run(engine_, 10);
    Draw(engine_, rgba_);
    const auto& markers = view_->Controls().Markers();
    ASSERT_FALSE(markers.empty()) << "the start points behind the camera are marked";
    int labelled = 0;
    for (const ControlPresentation::Marker& marker : markers) {
        // Markers that are not shown are passed over, so their stale positions cannot fail the
        // overlap checks.
        if (!marker.shown) continue;
        const Rect at = marker.image->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(Overlap(at, view_->Hud().Placed()));
        for (const ControlPresentation::Control& control : view_->Controls().Controls()) {
            if (control.style == ControlPresentation::Style::Hidden) continue;
            EXPECT_FALSE(Overlap(at, control.drawn)) << control.object->Name();
            // The label has a rectangle apart from its arrow's, so an arrow clear of a control
            // does not prove that its label is.
            if (marker.labelled) {
                EXPECT_FALSE(Overlap(marker.labelRect, control.drawn)) << control.object->Name();
            }
        }
        if (marker.labelled) {
            ++labelled;
            // The first eight characters are the word and its space. A shorter label gives a
            // shorter piece, which fails the comparison without throwing.
            EXPECT_EQ(std::string_view(marker.label).substr(0, 8), "Mission ");
        }
    }
    // From the start, some start points lie behind the hero where nothing covers them.
    EXPECT_EQ(labelled, 1);
}

TEST_F(OpenWorldScreenTest, EscapePausesOnFootAndAlsoWhenTheScreenShowsNoPauseControl) {
    ClientPause pause;
    SceneObject* panel = engine_.FindIncludingInactive("PausePanel");
    ASSERT_NE(panel, nullptr);
    // While the game has a pause control on screen the key works through it: the game's panel
    // opens, the client's own pause stays inactive, and a second press closes the panel and lets
    // time run again.
    pause.OnPauseKey(engine_);
    Run(engine_, 2);
    EXPECT_TRUE(panel->ActiveInHierarchy()) << "the game's own pause panel";
    EXPECT_FALSE(pause.Active());
    pause.OnPauseKey(engine_);
    Run(engine_, 2);
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "and its resume control";
    EXPECT_GT(engine_.Clock().timeScale, 0.0f);

    // A screen without the game's pause control (the open world keeps it up now, even under
    // the parachute; a scene might still lack one): the client pauses by itself.
    engine_.Find("NewButtons")->SetActive(false);
    engine_.Find("PauseBtn")->SetActive(false);
    Run(engine_, 1);
    pause.OnPauseKey(engine_);
    ASSERT_TRUE(pause.Active());
    EXPECT_EQ(engine_.Clock().timeScale, 0.0f);
    // With the time scale at zero nothing may be added to game time, so after 30 more frames the
    // value must be exactly equal, not merely close.
    const double frozen = engine_.Clock().gameTime;
    Run(engine_, 30);
    EXPECT_EQ(engine_.Clock().gameTime, frozen);
    pause.OnPauseKey(engine_);
    EXPECT_FALSE(pause.Active());
    EXPECT_GT(engine_.Clock().timeScale, 0.0f);
}

TEST_F(OpenWorldScreenTest, AFullScreenAdsCloseButtonLiesOverNoneOfTheControlsUnderIt) {
    // Where every control takes presses once the ad is gone.
    std::vector<std::pair<std::string, Rect>> pressAreas;
    // Names and rectangles are copied before the ad goes up, so the later draw with the ad on
    // screen cannot change what is compared.
    for (const ControlPresentation::Control& control : view_->Controls().Controls()) {
        if (control.style != ControlPresentation::Style::Hidden)
            pressAreas.emplace_back(control.object->Name(), control.drawn);
    }
    AdMediationService& ads = engine_.Service<AdMediationService>();
    AdNetworkSettings settings;
    // With both delays at zero, one frame after initialising and one after loading is enough for
    // the ad to be ready to show.
    settings.initSeconds = 0.0;
    settings.loadLatencySeconds = 0.0;
    ads.Configure(settings);
    ads.SetInteractive(true);
    ads.SetSdkKey(std::string(86, 'k'));
    ads.InitializeSdk();
    Run(engine_, 1);
    ads.Load(AdFormat::Interstitial, "unit");
    Run(engine_, 1);
    ads.Show(AdFormat::Interstitial, "unit");
    Run(engine_, 2);
    Draw(engine_, rgba_);
    SceneObject* close = engine_.Find("AdPanel/Close");
    ASSERT_NE(close, nullptr);
    const Rect placed = close->GetComponent<RectTransform>()->ScreenRect();
    for (const auto& [name, area] : pressAreas) EXPECT_FALSE(Overlap(placed, area)) << name;
}

// As a player does it: walk up to the helicopter, get in, climb, and jump out high above
// the city. On the way down the screen must offer a way to move and Escape must pause.
TEST_F(OpenWorldScreenTest, EscapePausesOnFootAfterLeavingTheHelicopterInTheAir) {
    SceneObject* heli = engine_.Find("Heli1");
    SceneObject* hero = engine_.Find("Zomba");
    ASSERT_TRUE(heli != nullptr && hero != nullptr);
    // Half a unit above the helicopter's own position puts the hero within reach of it, and the 30
    // frames let the game offer the button to get in.
    hero->GetTransform().SetPosition(heli->GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f));
    Run(engine_, 30);
    UiService& ui = engine_.Service<UiService>();
    SceneObject* board = engine_.Find("HeliEnter");
    ASSERT_NE(board, nullptr) << "standing at the helicopter offers it";
    // Boarding and leaving go through a click at the centre of the button, so the button must
    // really be where it can be pressed.
    ui.Click(board->GetComponent<RectTransform>()->ScreenRect().Center());
    Run(engine_, 60);
    InputState& input = engine_.Service<InputState>();
    // The key is held for 240 frames and then released, so the climb has ended before the height
    // is checked.
    input.SetKey("R", true);
    Run(engine_, 240);
    input.SetKey("R", false);
    Run(engine_, 2);
    ASSERT_GT(heli->GetTransform().Position().y, 10.0f) << "the lift key climbs";
    SceneObject* exit = engine_.Find("HeliControlbtn/ExitBtn");
    ASSERT_NE(exit, nullptr);
    ui.Click(exit->GetComponent<RectTransform>()->ScreenRect().Center());
    Run(engine_, 20);
    // Leaving must bring the hero back as an active object, still above the height of 10 that the
    // helicopter had to pass.
    ASSERT_TRUE(hero->ActiveInHierarchy());
    ASSERT_GT(hero->GetTransform().Position().y, 10.0f) << "still high in the air";
    Draw(engine_, rgba_);
    EXPECT_NE(Find("MovePad"), nullptr) << "a way to move";
    EXPECT_EQ(view_->Hud().GetStatus().vehicle, "On foot");

    ClientPause pause;
    SceneObject* panel = engine_.FindIncludingInactive("PausePanel");
    pause.OnPauseKey(engine_);
    Run(engine_, 2);
    // Either kind of pause will do here: the client's own or the game's panel.
    EXPECT_TRUE(pause.Active() || panel->ActiveInHierarchy());
}

}  // namespace
}  // namespace varn

// One activity's controls at a time: in every activity the open world offers (on foot, in
// each vehicle kind, in a mission, at home, with the map or a panel up) the screen shows at
// most twelve controls, none of them over the middle third where the hero and the aim are,
// and the small map keeps its corner. Each case is laid out at two screen sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ClientGlFixture.h"
#include "ClientTestScene.h"
#include "frontend/Varn_AssetsManager.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/RectTransform.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

// Eight seconds at 60 frames each, 480 in all, run after loading and before the activity is
// entered.
constexpr int kSettleFrames = 8 * 60;

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// to 10 and one starting at x 10 fail the test 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// One row of the table below. Check calls enter once the scene has settled, then compares base
// with what the screen reads.
struct Activity {
    const char* name;
    unsigned base;  // what the screen should read it as
    std::function<void(Engine&, VarnManager&)> enter;
};

void Frames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
}

// The cast drops a part of a frame: 1.2 seconds is 72 frames, and 1.21 would be 72 as well.
void Seconds(Engine& engine, double seconds) {
    Frames(engine, static_cast<int>(seconds * 60.0));
}

// Written to the stored keys after the scene has loaded and before it settles. Car gates are
// numbered from 1, bike gates from 0.
void UnlockEverything() {
    for (int car = 1; car <= 5; ++car) keys::Write(keys::CarAdGateKey(car), 1);
    keys::Write(keys::BikeAdGateKey(0), 1);
    keys::Write(keys::BikeAdGateKey(1), 1);
    keys::Write(keys::Helireward, 1);
    keys::Write(keys::Jetreward, 1);
    keys::Write(keys::CycleReward, 1);
}

// The test parameter is an index into this table, and the row's name becomes part of the test
// name, so names must stay unique once spaces are replaced. Helicopter and jet expect the same
// base, as do bicycle and dino, so these rows do not tell one from the other.
const Activity kActivities[] = {
    {"on foot", ControlActivity::kFoot, [](Engine&, VarnManager&) {}},
    {"car", ControlActivity::kCar,
     [](Engine& engine, VarnManager& world) {
         world.UpperPanelInstantiate(true);
         world.DummyInstantiate(0);
         Seconds(engine, 1.2);
         // The key gets the same 0 that was passed to DummyInstantiate, and is written before the
         // entry call. The bike and helicopter rows follow the same order.
         keys::Write(keys::Car, 0);
         world.EnterCarFuncation();
         Seconds(engine, 4.0);  // the seat sequence: to the door, in, the door shut
     }},
    {"bike", ControlActivity::kBike,
     [](Engine& engine, VarnManager& world) {
         world.UpperPanelInstantiate(true);
         world.BikeInstantiate(0);
         Seconds(engine, 2.6);
         keys::Write(keys::Bike, 0);
         world.BikeSelect();
     }},
    {"helicopter", ControlActivity::kAir,
     [](Engine& engine, VarnManager& world) {
         world.UpperPanelInstantiate(true);
         world.HeliInstantiate(0);
         Seconds(engine, 1.2);
         keys::Write(keys::Heli, 0);
         world.HeliEnter();
     }},
    {"jet", ControlActivity::kAir,
     [](Engine& engine, VarnManager& world) {
         world.UpperPanelInstantiate(true);
         world.JetInstantiate(420);
         Seconds(engine, 2.6);
         world.JetEnter();
     }},
    {"train", ControlActivity::kTrain, [](Engine&, VarnManager& world) { world.TrainEnter(); }},
    {"bicycle", ControlActivity::kRide, [](Engine&, VarnManager& world) { world.CycleEnter(); }},
    {"dino", ControlActivity::kRide, [](Engine&, VarnManager& world) { world.DinoEnter(); }},
    {"mission", ControlActivity::kFoot,
     [](Engine&, VarnManager& world) {
         keys::Write(keys::Missions, 4);  // a shooting level, played on foot
         world.MissionHandler();
     }},
    {"at home", ControlActivity::kHome,
     [](Engine&, VarnManager&) {
         // As the house's volume does while the hero stands in it.
         if (Varn_AssetsManager* assets = Varn_AssetsManager::ins.Get()) assets->HouseBuyStatement->SetActive(true);
     }},
    {"map", ControlActivity::kMenu,
     [](Engine& engine, VarnManager&) {
         // The step between press and release matters: without it the key would be up again before
         // any frame could see it down.
         InputState::Current().SetKey("M", true);
         Frames(engine, 1);
         InputState::Current().SetKey("M", false);
     }},
    {"pause", ControlActivity::kMenu,
     [](Engine& engine, VarnManager&) { engine.FindIncludingInactive("PausePanel")->SetActive(true); }},
};

class ActivityScreenTest : public ClientGlFixture, public ::testing::WithParamInterface<int> {
protected:
    // The base setup comes first. A skip here also keeps the test body from running, so Check can
    // rely on the open world being in the build.
    void SetUp() override {
        ClientGlFixture::SetUp();
        bool openWorld = false;
        scenes_ = ClientTestScene::ScenesForClientTests(openWorld);
        if (!openWorld) GTEST_SKIP() << "the open world is not in this build";
    }

    // Builds a fresh engine for each size, so the second layout inherits no scene objects from the
    // first. A failed ASSERT returns from this function only, so the caller still goes on to the
    // next size.
    void Check(const Activity& activity, int width, int height) {
        SCOPED_TRACE(std::string(activity.name) + " at " + std::to_string(width) + "x" + std::to_string(height));
        Engine engine;
        // A fixed seed gives both sizes and repeated runs the same random start.
        Random::InitState(1);
        engine.SetBuildList(ClientTestScene::ScenesForClientTests(openWorld_));
        ClientView::PrepareEngine(engine, width, height);
        ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
        UnlockEverything();
        Run(engine, kSettleFrames);
        VarnManager* world = VarnManager::instance.Get();
        ASSERT_NE(world, nullptr);
        activity.enter(engine, *world);
        // Another 1.5 seconds, so the checks see the screen after the change and not in the middle
        // of it.
        Run(engine, 90);
        std::vector<std::uint8_t> rgba;
        // The mode is set before the draw, and all the checks below read the view after it.
        view_->Controls().SetMode(ControlPresentation::Mode::Compact);
        DrawAt(engine, rgba, width, height);

        const ControlPresentation& controls = view_->Controls();
        EXPECT_EQ(controls.Activity().Base(), activity.base)
            << "read as " << ControlActivity::Name(controls.Activity().Base()) << "; drawn: " << DrawnNames();
        EXPECT_LE(controls.ChipCount(), ControlPresentation::kMaxChips) << DrawnNames();
        // A menu is held only to its reading and the number of controls; the middle third and the
        // map corner are checked for the other activities.
        if (activity.base == ControlActivity::kMenu) return;
        const Rect centre = ControlPresentation::CentreThird({static_cast<float>(width), static_cast<float>(height)});
        const Rect map = view_->Hud().Placed();
        const float margin = PlayHud::kCornerMargin * view_->Hud().Scale();
        EXPECT_NEAR(map.x + map.width, static_cast<float>(width) - margin, 0.5f) << "top right";
        // The top edge lies at y plus height near the full screen height, so y grows upwards here.
        // Half a pixel of tolerance allows for rounding of the scaled margin.
        EXPECT_NEAR(map.y + map.height, static_cast<float>(height) - margin, 0.5f);
        for (const ControlPresentation::Control& c : controls.Controls()) {
            // A hidden control is not on the screen, so its rectangle must not count as an
            // overlap.
            if (c.style == ControlPresentation::Style::Hidden) continue;
            EXPECT_FALSE(Overlap(c.drawn, centre)) << c.object->Name() << " is over the middle of the screen";
            EXPECT_FALSE(Overlap(c.drawn, map)) << c.object->Name() << " is under the map";
        }
    }

    // Lists the controls that are not hidden, separated by spaces, so that a failed check says
    // what was on the screen.
    std::string DrawnNames() const {
        std::string drawn;
        for (const ControlPresentation::Control& c : view_->Controls().Controls()) {
            if (c.style != ControlPresentation::Style::Hidden) drawn += c.object->Name() + " ";
        }
        return drawn;
    }

    BuildList scenes_;
    bool openWorld_ = false;
};

// The two sizes differ in shape as well as in pixels: 16:9, then 4:3.
TEST_P(ActivityScreenTest, AtMostTwelveControlsAtTheEdgesAndTheMapInItsCorner) {
    const Activity& activity = kActivities[GetParam()];
    Check(activity, 1280, 720);
    Check(activity, 1024, 768);
}

// The upper end of Range is excluded, so the indices run from 0 to the last row, and a new row
// becomes a test by itself.
INSTANTIATE_TEST_SUITE_P(EveryActivity, ActivityScreenTest,
                         ::testing::Range(0, static_cast<int>(std::size(kActivities))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names may hold only letters, digits and underscores, so "on
                             // foot" becomes "on_foot". Another kind of character in a row's name
                             // would need replacing here too.
                             std::string name = kActivities[info.param].name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace varn

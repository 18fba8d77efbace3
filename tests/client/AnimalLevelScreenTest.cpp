// The survival mode's level as a player sees it a few seconds in: the strip names the
// creature and the level, the map sits in the level's own map panel and marks only what is
// there, and the level's trees and rocks carry colour rather than blank textures.
#include <gtest/gtest.h>

#include <string>

#include "ClientGlFixture.h"
#include "ClientTestScene.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace varn {
namespace {

// 180 frames; Run steps each one by 1/60 s, so the level has played for three simulated seconds
// before a test looks at it.
constexpr int kSettleFrames = 3 * 60;

// Loads the level afresh for each test and leaves one finished picture in rgba_. TearDown releases
// view_ and the window while engine_ is still alive, because engine_ goes only when the fixture
// object itself is destroyed.
class AnimalLevelScreenTest : public ClientGlFixture {
protected:
    void SetUp() override {
        ClientGlFixture::SetUp();
        bool openWorld = false;
        BuildList scenes = ClientTestScene::ScenesForClientTests(openWorld);
        // A negative index means the scene is not in the list. The skip returns from SetUp, and
        // the test body does not run.
        if (scenes.IndexOf("Ulk_Level") < 0) GTEST_SKIP() << "the survival mode is not in this build";
        // Seeded before the load, so whatever the level draws from Random while loading and
        // settling starts from the same state on each run.
        Random::InitState(1);
        // The list is moved into the engine here, so the later index lookups must ask
        // engine_.GetBuildList() and not the local variable.
        engine_.SetBuildList(std::move(scenes));
        ClientView::PrepareEngine(engine_, kWidth, kHeight);
        ASSERT_TRUE(engine_.LoadSceneNow(engine_.GetBuildList().IndexOf("Ulk_Level")));
        Run(engine_, kSettleFrames);
        Draw(engine_, rgba_);
    }

    const SceneObject* Named(const std::string& name) const {
        const SceneObject* found = nullptr;
        // The callback returns true only while nothing has been found, which asks the visit to
        // stop at the first match. A name that no object has gives null, so callers assert before
        // they dereference.
        engine_.VisitObjects(true, [&](SceneObject& object) {
            if (object.Name() == name) found = &object;
            return found == nullptr;
        });
        return found;
    }

    Engine engine_;
    std::vector<std::uint8_t> rgba_;
};

TEST_F(AnimalLevelScreenTest, TheStripNamesTheCreatureAndTheMapMarksPreyNotVehicles) {
    const PlayHud& hud = view_->Hud();
    // Held as a separate string because it is compared with the status again after a second draw.
    const std::string form(hud.GetStatus().form);
    const std::string level(hud.GetStatus().vehicle);
    // Any of the five creatures passes, as the test does not fix which one the hero gets.
    EXPECT_TRUE(form == "Wolf" || form == "Bear" || form == "Bison" || form == "Tiger" || form == "Lion") << form;
    // With start position 0, rfind can match only at the beginning, so this is a prefix check:
    // "Level 4" gives 0, and text that starts otherwise gives npos.
    EXPECT_EQ(level.rfind("Level ", 0), 0u) << level;
    EXPECT_TRUE(hud.Shows(PlayHud::BlipKind::Wildlife)) << "the deer and boars are on the map";
    for (PlayHud::BlipKind absent :
         {PlayHud::BlipKind::Vehicle, PlayHud::BlipKind::Mission, PlayHud::BlipKind::Property}) {
        EXPECT_FALSE(hud.Shows(absent)) << "the legend lists a kind of mark the level has none of";
    }
    // The creature under the hero, the map panel and the marks come without a walk of the level.
    const std::uint64_t walks = engine_.WholeTreeWalks();
    // Only a draw happens between the two readings of the counter, with no step, so a walk made by
    // game logic cannot disturb the comparison.
    Draw(engine_, rgba_);
    EXPECT_EQ(engine_.WholeTreeWalks(), walks);
    EXPECT_EQ(std::string(view_->Hud().GetStatus().form), form);
}

// The strip once showed the raw saved number ("Level -2147483648", "Level 10000") while the level
// manager played level 1: it shows the level played.
TEST_F(AnimalLevelScreenTest, TheStripShowsTheLevelTheLevelManagerPlays) {
    struct Case {
        int saved;
        const char* shown;
    };
    // The saved number counts from zero, so 3 shows as "Level 4". The other three values lie
    // outside what the manager accepts and fall back to level 1; for 2147483647, simply adding one
    // would overflow an int.
    const Case cases[] = {{3, "Level 4"}, {-2147483648, "Level 1"}, {10000, "Level 1"}, {2147483647, "Level 1"}};
    for (const Case& c : cases) {
        // Written before the scene is loaded again, so that the new level starts from this value.
        keys::Write(keys::Level_1, c.saved);
        ASSERT_TRUE(engine_.LoadSceneNow(engine_.GetBuildList().IndexOf("Ulk_Level")));
        Run(engine_, 30);
        Draw(engine_, rgba_);
        EXPECT_EQ(std::string(view_->Hud().GetStatus().vehicle), c.shown) << "saved " << c.saved;
    }
    // Puts the key back to 0, so the last extreme value is not left for whatever reads it next.
    keys::Write(keys::Level_1, 0);
}

TEST_F(AnimalLevelScreenTest, TheMapFillsTheLevelsMapPanelAndLeavesTheButtonsFree) {
    const SceneObject* panel = Named("MiniMap");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    const Rect at = panel->GetComponent<RectTransform>()->ScreenRect();
    const Rect& map = view_->Hud().Placed();
    // Across, only the centres must agree, within a pixel. Up and down, the map must reach both
    // edges of the panel, so it may be larger than the panel but not shorter by more than the
    // tolerance.
    EXPECT_NEAR(map.x + map.width * 0.5f, at.x + at.width * 0.5f, 1.0f) << "the map is centred on the panel";
    EXPECT_LE(map.y, at.y + 1.0f);
    EXPECT_GE(map.y + map.height, at.y + at.height - 1.0f) << "the map covers the panel";
    for (const ControlPresentation::Control& c : view_->Controls().Controls()) {
        // A hidden control takes no room on the screen, so it may share the map's place.
        if (c.style == ControlPresentation::Style::Hidden) continue;
        const Rect& r = c.drawn;
        // The comparisons are strict, so rectangles that only touch do not overlap: a control
        // starting at x 200 beside a map ending at x 200 passes.
        const bool overlap =
            r.x < map.x + map.width && map.x < r.x + r.width && r.y < map.y + map.height && map.y < r.y + r.height;
        EXPECT_FALSE(overlap) << c.object->Name() << " lies under the map";
    }
}

TEST_F(AnimalLevelScreenTest, TreesAndRocksWearColouredTextures) {
    for (const char* name : {"Crown", "Rock0"}) {
        const SceneObject* part = Named(name);
        ASSERT_NE(part, nullptr) << name;
        const auto& material = part->GetComponent<MeshRenderer>()->GetMaterial();
        ASSERT_NE(material, nullptr) << name;
        ASSERT_NE(material->mainTexture, nullptr) << name;
        EXPECT_TRUE(material->mainTexture->HasPixels()) << name << " would be drawn plain white";
    }
    const SceneObject* trunk = Named("Trunk");
    ASSERT_NE(trunk, nullptr);
    const Color bark = trunk->GetComponent<MeshRenderer>()->GetMaterial()->color;
    // White has equal red and blue and so fails; the margin of 0.1 also rules out a nearly grey
    // trunk.
    EXPECT_GT(bark.r, bark.b + 0.1f) << "a trunk is brown, not white";
}

}  // namespace
}  // namespace varn

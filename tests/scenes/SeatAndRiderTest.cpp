/*
 * Starts the gameplay scene with a chosen hero form in the preferences, then enters vehicles
 * through the manager and inspects the figures that appear in them. Load() has to come first in a
 * test, because it sets the manager pointer the rest works with. After each enter or exit,
 * Seconds() runs frames so that the change can take effect before it is checked. Figures are
 * judged by their position, their height and the material of their parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GamePlaySceneKit.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/GameScenes.h"
#include "world/VarnManager.h"

namespace varn::test {
namespace {

// The open world with a saved hero form: the seated copy in a car and the riders of the other
// vehicles look like that form and sit inside what they ride.
class SeatAndRider : public ::testing::TestWithParam<int> {
protected:
    // The form and the first-time flag are written before the scene loads, so that they are
    // already there when its objects start.
    void Load(int form) {
        Prefs::Close();
        keys::Write(keys::MyPlayer, form);
        keys::Write(keys::FirstTime, 1);
        engine.SetBuildList(BuildGameScenes());
        ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
        Seconds(0.1);
        world = VarnManager::instance.Get();
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override { Prefs::Close(); }
    void Seconds(double seconds) {
        // The small tolerance keeps rounding from adding a frame: 0.1 s is six steps of 1/60 s,
        // whose sum may fall a hair short of 0.1. The loop needs game time to be running, as it
        // counts nothing else.
        const double until = Time::GameTimeExact() + seconds - 1e-6;
        while (Time::GameTimeExact() < until) engine.Step(1.0f / 60.0f);
    }
    // The highest point of the figure's drawn parts (their centres plus half their size).
    static float Top(const SceneObject& figure) {
        // Stays at this value for a figure without renderers.
        float top = -1e9f;
        std::vector<MeshRenderer*> parts;
        figure.GetComponentsInChildren(parts);
        for (const MeshRenderer* part : parts) {
            const Transform& t = part->GetTransform();
            // Takes each part as an upright mesh one unit high: a centre at 1.0 with a scale of
            // 0.4 reaches 1.2.
            top = std::max(top, t.Position().y + t.LossyScale().y * 0.5f);
        }
        return top;
    }
    // Compares with the material that Paint() returns for the form's colour, so equal colours have
    // to give equal materials. A part without a renderer does not match.
    bool PaintedAsForm(const SceneObject& part, int form) const {
        const auto* renderer = part.GetComponent<MeshRenderer>();
        return renderer != nullptr &&
               renderer->GetMaterial() ==
                   GamePlaySceneKit::Paint(gameplay_layout::kFormColors[static_cast<std::size_t>(form)]);
    }

    Engine engine;
    VarnManager* world = nullptr;
};

TEST_P(SeatAndRider, TheSeatedCopySitsInsideTheCabin) {
    const int form = GetParam();
    Load(form);
    keys::Write(keys::Car, 0);
    world->EnterCarFuncation();
    Seconds(5.2);
    SceneObject& car = *world->CarModel[0].Get();
    SceneObject* figure =
        engine.Find(std::string("Seated") + gameplay_layout::kFormNames[static_cast<std::size_t>(form)]);
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->ActiveInHierarchy());
    // The order of the car's children matters here: child 6 marks where the figure must sit, and
    // child 1 is the body whose top counts as the roof.
    EXPECT_LT(Vec3::Distance(figure->GetTransform().Position(), car.Child(6)->GetTransform().Position()), 0.05f);
    const SceneObject* cabin = car.Child(1);
    const float roof = cabin->GetTransform().Position().y + cabin->GetTransform().LossyScale().y * 0.5f;
    EXPECT_LT(Top(*figure), roof);
}

TEST_P(SeatAndRider, RidersLookLikeTheCurrentForm) {
    const int form = GetParam();
    Load(form);
    keys::Write(keys::Bike, 0);
    world->BikeSelect();
    Seconds(0.3);
    SceneObject* bikeRider = world->BikeModelOrg[0]->Child(1);
    ASSERT_NE(bikeRider, nullptr);
    EXPECT_EQ(bikeRider->Name(), "Rider");
    EXPECT_TRUE(PaintedAsForm(*bikeRider->Child(0), form));
    // Each vehicle is left, and given a few frames, before the next one is entered.
    world->BikeExit();
    Seconds(0.1);
    world->JetEnter();
    Seconds(0.1);
    EXPECT_TRUE(PaintedAsForm(*world->JetHero->Child(0), form));
    world->JetExit();
    Seconds(0.1);

    // A helicopter has its pilot aboard only while it is flown.
    SceneObject* pilot = engine.FindIncludingInactive("Heli1/Pilot");
    ASSERT_NE(pilot, nullptr);
    EXPECT_FALSE(pilot->ActiveSelf());
    keys::Write(keys::Heli, 0);
    world->HeliEnter();
    Seconds(0.1);
    EXPECT_TRUE(pilot->ActiveInHierarchy());
    EXPECT_TRUE(PaintedAsForm(*pilot->Child(0), form));
    world->HeliExit();
    Seconds(0.1);
    EXPECT_FALSE(pilot->ActiveSelf());
}

// Each value is an index into the form names and colours, so it has to be valid in both. Three
// values and two tests make six runs.
INSTANTIATE_TEST_SUITE_P(Forms, SeatAndRider, ::testing::Values(0, 2, 4));

}  // namespace
}  // namespace varn::test

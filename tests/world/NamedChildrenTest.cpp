#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "platform/animation/Animator.h"
#include "vehicles/Varn_CarEnExit.h"

namespace varn::test {
namespace {

// The open world names the children its operations reach (camera of a rig, marker of an
// aircraft, driver's seat of a car, the phone's icon, the train's labels) in reference fields. Moved away from the
// place they used to be found at (the first child, the seventh child), they are still the ones used, and the child that
// now stands at the old place is left alone.
class NamedChildren : public OpenWorld {
protected:
    NamedChildren() { Start(); }

    // Takes `named` off its old place among its siblings (it becomes the last) and puts a new
    // sibling, returned, in that place.
    SceneObject& MoveAway(SceneObject& named, int oldIndex) {
        SceneObject& standIn = engine.CreateObject("StandIn", named.Parent());
        standIn.GetTransform().SetSiblingIndex(oldIndex);
        named.GetTransform().SetAsLastSibling();
        EXPECT_EQ(named.Parent()->Child(oldIndex), &standIn);
        return standIn;
    }
    SceneObject* IndicatorTarget() const { return OffscreenIndicator::instance->targetCamera.Get(); }
};

TEST_F(NamedChildren, TheIndicatorTakesTheCameraEachRigNames) {
    ASSERT_NE(OffscreenIndicator::instance.Get(), nullptr);
    ASSERT_EQ(world->HeroCameraChild.size(), static_cast<std::size_t>(kForms));
    // A rig's first child only by default: another first child must not be taken for it.
    for (int form = 0; form < kForms; ++form) engine.CreateObject("Controls", &Rig(form));
    SceneObject& camera = *world->HeroCameraChild[3].Get();
    MoveAway(camera, 0);
    world->ZombaToTiger();
    EXPECT_EQ(IndicatorTarget(), &camera);

    world->JetEnter();
    EXPECT_EQ(IndicatorTarget(), world->JetCameraChild.Get());
    world->JetExit();
    EXPECT_EQ(IndicatorTarget(), &camera) << "back on foot: the rig's named camera again";
}

TEST_F(NamedChildren, TheJetAndTheHelicoptersHideTheMarkerTheyName) {
    SceneObject& jetMarker = *world->JetMarker.Get();
    SceneObject& jetStandIn = MoveAway(jetMarker, 0);
    world->JetEnter();
    EXPECT_FALSE(jetMarker.ActiveSelf());
    EXPECT_TRUE(jetStandIn.ActiveSelf());
    world->JetExit();
    EXPECT_TRUE(jetMarker.ActiveSelf());

    keys::Write(keys::Heli, 1);
    SceneObject& heliMarker = *world->HeliMarker[1].Get();
    SceneObject& heliStandIn = MoveAway(heliMarker, 0);
    world->HeliEnter();
    EXPECT_FALSE(heliMarker.ActiveSelf());
    EXPECT_TRUE(heliStandIn.ActiveSelf());
    EXPECT_TRUE(world->HeliMarker[0]->ActiveSelf()) << "only the flown helicopter's marker hides";
    EXPECT_EQ(IndicatorTarget(), world->HeliCameraChild.Get());
}

TEST_F(NamedChildren, TheSeatedFigureTakesTheWheelAtTheSeatItsCarNames) {
    keys::Write(keys::Car, 2);
    SceneObject& car = At(world->CarModel, 2);
    auto* seat = At(world->CarEnterModel, 2).GetComponent<Varn_CarEnExit>();
    ASSERT_NE(seat, nullptr);
    SceneObject& driverSeat = *seat->DriverSeat.Get();
    MoveAway(driverSeat, 6);
    driverSeat.GetTransform().SetLocalPosition({0.7f, 0.4f, -0.5f});
    // The seat sequence is found through CarEnterModel, not as the car's eighth child.
    At(world->CarEnterModel, 2).GetTransform().SetAsLastSibling();
    ASSERT_EQ(car.Child(7)->GetComponent<Varn_CarEnExit>(), nullptr);

    world->EnterCarFuncation();
    Seconds(4.3f);
    SceneObject& figure = *seat->player[0].Get();
    EXPECT_LT((PositionOf(figure) - PositionOf(driverSeat)).Length(), 1e-3f);
    Seconds(1.0f);
    EXPECT_TRUE(Active(world->CarCamera));

    world->ExitCarFuncation();
    Seconds(6.0f);
    EXPECT_TRUE(Hero(0).ActiveSelf()) << "the exit sequence of the listed seat ran";
    EXPECT_FALSE(Active(world->CarCamera));
}

TEST_F(NamedChildren, ThePhoneSwitchesTheIconAndTheAppAnimatorItNames) {
    SceneObject& icon = *world->MobileBtnChild.Get();
    SceneObject& iconStandIn = MoveAway(icon, 0);
    SceneObject& apps = *world->MyMobilAppsChild.Get();
    MoveAway(apps, 0);
    // The grid's new first child has an animator of its own that must stay as it is.
    Animator& otherAnimator = world->MyMobilApps->Child(0)->AddComponent<Animator>();
    otherAnimator.SetEnabled(false);
    iconStandIn.SetActive(true);

    world->MobileOn();
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_TRUE(iconStandIn.ActiveSelf());
    EXPECT_TRUE(apps.GetComponent<Animator>()->Enabled());
    EXPECT_FALSE(otherAnimator.Enabled());
    world->MobileOn();
    EXPECT_TRUE(icon.ActiveSelf());
}

TEST_F(NamedChildren, TheTrainSwitchesTheLabelsAndLightsItNames) {
    SceneObject& start = *world->TrainStartLabel.Get();
    SceneObject& stop = *world->TrainStopLabel.Get();
    SceneObject& lights = *world->TrainModelChild.Get();
    // Swapped: the stop label first, the start label second.
    start.GetTransform().SetAsLastSibling();
    SceneObject& lightsStandIn = MoveAway(lights, 0);
    lightsStandIn.SetActive(false);
    world->TrainEnter();
    Seconds(1.05f);
    EXPECT_TRUE(start.ActiveSelf());
    EXPECT_FALSE(stop.ActiveSelf());
    world->TrainEngineStart();
    EXPECT_FALSE(start.ActiveSelf());
    EXPECT_TRUE(stop.ActiveSelf());
    EXPECT_TRUE(lights.ActiveSelf());
    EXPECT_FALSE(lightsStandIn.ActiveSelf());
}

TEST_F(NamedChildren, TheFlightShowsTheRingsItsHandlerLists) {
    SceneObject& level = At(world->MissionsLevel, 0);
    auto* handler = level.GetComponentInChildren<Varn_MissionHandler>(true);
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->CourseRings.size(), 10u);
    SceneObject& course = *handler->CarPos.Get();
    SceneObject& stray = *handler->CourseRings[4].Get();
    stray.SetParent(&level);
    SceneObject& standIn = engine.CreateObject("StandIn", &course);
    standIn.SetActive(false);
    standIn.GetTransform().SetAsFirstSibling();
    keys::Write(keys::Missions, 0);
    level.SetActive(true);
    for (const ObjectRef& ring : handler->CourseRings) EXPECT_TRUE(ring->ActiveSelf()) << ring->Name();
    EXPECT_FALSE(standIn.ActiveSelf());
}

}  // namespace
}  // namespace varn::test

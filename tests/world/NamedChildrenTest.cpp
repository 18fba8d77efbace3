#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "keys/PrefKeys.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "vehicles/Varn_CarEnExit.h"

namespace varn::test {
namespace {

// The open world names the children its operations reach (camera of a rig, marker of an
// aircraft, driver's seat of a car) in reference fields. Moved away from the place they
// used to be found at (the first child, the seventh child), they are still the ones used,
// and the child that now stands at the old place is left alone.
class NamedChildren : public OpenWorld {
protected:
    NamedChildren() { Start(); }

    // Takes `named` off its old place among its siblings (it becomes the last) and returns
    // the sibling that now holds the old place.
    static SceneObject& MoveAway(SceneObject& named, int oldIndex) {
        named.GetTransform().SetAsLastSibling();
        SceneObject* standIn = named.Parent()->Child(oldIndex);
        EXPECT_NE(standIn, &named);
        return *standIn;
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

}  // namespace
}  // namespace varn::test

/*
 * Plays the entry and exit sequences of Varn_CarEnExit in the small world built by CarEnExitWorld.
 * The stored keys Car and MyPlayer pick the car and the figure, so they are written before
 * EnterSeat or Exitseat is called. Those calls do part of the work at once, and the rest follows
 * on a game-time schedule. RunUntil moves the clock to just before and just after an expected
 * moment, with times counted from the end of the world's construction.
 */
#include <gtest/gtest.h>

#include "CarEnExitWorld.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "packages/car/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "vehicles/Varn_BrakeFuncationality.h"

namespace varn::test {
namespace {

bool Near(Vec3 a, Vec3 b) {
    return Vec3::Approximately(a, b, 1e-3f);
}
bool Kinematic(SceneObject& o) {
    return o.GetComponent<Rigidbody>()->isKinematic;
}
// Needs a source that has a clip set. The world names its clips by index, so "clip8" means
// AudioClip[8].
const std::string& PlayingClip(const VarnManager& world) {
    return world.Audiosource->clip->Name();
}

class SeatEntryTest : public CarEnExitWorld {
protected:
    SeatEntryTest() {
        // Car and form get different numbers, so mixing up the two indices would pick the wrong
        // objects.
        keys::Write(keys::Car, 2);
        keys::Write(keys::MyPlayer, 1);
        // The entry operation has already put the car in place and switched the body off.
        Hero(0).SetActive(false);
        Rig(0).SetActive(false);
        world->EnterCamera->SetActive(true);
    }
    CarController& Controller(int car) const { return *Car(car).GetComponent<CarController>(); }
};

TEST_F(SeatEntryTest, TheSeatedFigureWalksInClimbsAndTakesTheWheelAt5Point01Seconds) {
    Seat(2).EnterSeat();
    SceneObject& figure = Figure(1);
    SceneObject& entry = Entry(world->EnterPoint, 2);
    EXPECT_TRUE(Log::Contains("2"));
    EXPECT_TRUE(figure.ActiveSelf());
    EXPECT_EQ(figure.Parent(), &entry);
    EXPECT_TRUE(Near(figure.GetTransform().Position(), entry.GetTransform().Position()));
    EXPECT_TRUE(figure.GetComponent<Animator>()->GetBool("isEnter"));

    RunUntil(0.05f);
    EXPECT_FALSE(Seat(2).Enabled()) << "the seat is switched off while the figure climbs in";

    // The pose changes at about 4 s: until then the figure is at the entry point, afterwards it is
    // on the car's child 6.
    RunUntil(3.98f);
    EXPECT_TRUE(Near(figure.GetTransform().Position(), entry.GetTransform().Position()));
    RunUntil(4.06f);
    SceneObject& seatPose = *Car(2).Child(6);
    EXPECT_TRUE(Near(figure.GetTransform().Position(), seatPose.GetTransform().Position()));
    EXPECT_EQ(figure.Parent(), &entry) << "the figure stays under the entry point";

    // The second stage comes about 1 s later: controls, camera and engine change over together,
    // and by 5.08 s the seat is on again.
    RunUntil(4.98f);
    EXPECT_FALSE(world->CarControl->ActiveSelf());
    EXPECT_FALSE(Controller(2).Enabled());
    RunUntil(5.08f);
    EXPECT_TRUE(world->CarControl->ActiveSelf());
    EXPECT_TRUE(world->CarCamera->ActiveSelf());
    EXPECT_FALSE(world->EnterCamera->ActiveSelf());
    EXPECT_TRUE(Controller(2).Enabled());
    EXPECT_TRUE(Controller(2).engineRunning);
    EXPECT_FALSE(Kinematic(Car(2)));
    EXPECT_FALSE(Car(2).GetComponent<Animator>()->Enabled());
    EXPECT_TRUE(Entry(world->LeftDoorModel, 2).GetComponent<SphereCollider>()->Enabled());
    EXPECT_TRUE(Seat(2).Enabled());
    EXPECT_EQ(PlayingClip(*world), "clip8");
    EXPECT_EQ(Varn_BrakeFuncationality::ins->Car.Get(), &Car(2));
    EXPECT_EQ(indicator->AssignedCamera(), world->CarCamerachild->GetComponent<Camera>());
    // Checks the whole list, since exactly one set may show: the one for the car being driven.
    for (int i = 0; i < kCars; ++i) {
        EXPECT_EQ(Entry(world->CarShoot, i).ActiveSelf(), i == 2) << "shooting controls " << i;
    }
}

struct CarOffCase {
    int car;
    bool specialCarActive;
};

class CarOffTest : public CarEnExitWorld, public ::testing::WithParamInterface<CarOffCase> {};

TEST_P(CarOffTest, SwitchesOffEveryOtherCatalogueCarAndLeavesTheSpecialCarAlone) {
    const CarOffCase& c = GetParam();
    keys::Write(keys::Car, c.car);
    // Set both on and off across the cases, to show that CarOff neither hides nor shows this car.
    Car(6).SetActive(c.specialCarActive);
    Seat(c.car).CarOff();
    // With car 2 chosen, cars 0, 1, 3, 4 and 5 go off and 2 stays on.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Car(i).ActiveSelf(), i == c.car) << "car " << i;
    EXPECT_EQ(Car(6).ActiveSelf(), c.specialCarActive);
}

INSTANTIATE_TEST_SUITE_P(Cars, CarOffTest,
                         ::testing::Values(CarOffCase{0, true}, CarOffCase{2, true}, CarOffCase{5, false},
                                           CarOffCase{3, false}));

TEST_F(SeatEntryTest, DuringAMissionTheShootingControlsStayHidden) {
    // Static, so it outlasts the test; the fixture puts it back to false on both construction and
    // destruction.
    Varn_MissionHandler::genericlevel = true;
    Seat(2).EnterSeat();
    RunUntil(5.2f);
    EXPECT_TRUE(world->CarControl->ActiveSelf());
    for (int i = 0; i < kCars; ++i) EXPECT_FALSE(Entry(world->CarShoot, i).ActiveSelf());
}

TEST_F(SeatEntryTest, ACarIndexOutsideTheListsIsReportedAndChangesNothing) {
    keys::Write(keys::Car, 9);
    Seat(2).EnterSeat();
    EXPECT_TRUE(Log::Contains("\"Car\" = 9"));
    EXPECT_FALSE(Figure(1).ActiveSelf());
    // Runs past the 5.01 s at which the controls would have changed hands, to catch a step that
    // was scheduled in spite of the report.
    RunUntil(5.5f);
    EXPECT_FALSE(world->CarControl->ActiveSelf());
    EXPECT_TRUE(world->EnterCamera->ActiveSelf());
    for (int i = 0; i < kCars; ++i) EXPECT_TRUE(Car(i).ActiveSelf());
}

// Starts from the state that a finished entry leaves: body and camera rig off, car view and
// controls on, the figure in the seat and the car free to move. The enter button is shown as well,
// so that its hiding can be seen.
class SeatExitTest : public CarEnExitWorld {
protected:
    SeatExitTest() {
        keys::Write(keys::Car, 3);
        keys::Write(keys::MyPlayer, 4);
        Hero(0).SetActive(false);
        Rig(0).SetActive(false);
        world->CarCamera->SetActive(true);
        world->CarControl->SetActive(true);
        Entry(world->CarShoot, 3).SetActive(true);
        // The seated figure sits in the car, under its entry point.
        Figure(4).SetParent(&Entry(world->EnterPoint, 3));
        Figure(4).GetTransform().SetPosition(Car(3).Child(6)->GetTransform().Position());
        Figure(4).SetActive(true);
        CarController& controller = *Car(3).GetComponent<CarController>();
        controller.SetEnabled(true);
        controller.engineRunning = false;
        Car(3).GetComponent<Rigidbody>()->isKinematic = false;
        Triggers(4).CarEnter[4]->SetActive(true);
    }
};

TEST_F(SeatExitTest, TheHeroStepsOutBesideTheParkedCopyAfter5Point6Seconds) {
    Seat(3).Exitseat();
    SceneObject& figure = Figure(4);
    // These checks come before any frame, so they cover what Exitseat does inside the call.
    EXPECT_TRUE(figure.GetComponent<AudioSource>()->isPlaying);
    EXPECT_TRUE(Kinematic(Car(3)));
    EXPECT_EQ(Car(3).GetComponent<CarController>()->speed, 0.0f);
    EXPECT_FALSE(world->CarControl->ActiveSelf());
    EXPECT_FALSE(figure.GetComponent<Animator>()->GetBool("isEnter"));

    RunUntil(5.45f);
    EXPECT_FALSE(Hero(4).ActiveSelf());
    // Taken before the figure is hidden and detached. The hero was built at z = -10, so a match
    // shows that it was moved here.
    const Vec3 figureAt = figure.GetTransform().Position();
    RunUntil(5.55f);
    EXPECT_FALSE(figure.ActiveSelf());
    EXPECT_EQ(figure.Parent(), nullptr);
    EXPECT_TRUE(Hero(4).ActiveSelf());
    EXPECT_TRUE(Near(Hero(4).GetTransform().Position(), figureAt));
    EXPECT_EQ(world->TraficTags->Parent(), &Hero(4));
    EXPECT_TRUE(Rig(4).ActiveSelf());
    EXPECT_EQ(indicator->AssignedCamera(), Rig(4).Child(0)->GetComponent<Camera>());
    EXPECT_FALSE(world->CarCamera->ActiveSelf());
    // The copy stands 3 units along world x whatever the car's heading: a car at x = 60 gives x =
    // 63.
    SceneObject& parked = Entry(world->DummyCarModel, 3);
    EXPECT_TRUE(Near(parked.GetTransform().Position(), Car(3).GetTransform().Position() + Vec3{3, 0, 0}));
    EXPECT_EQ(parked.GetTransform().Rotation(), Car(3).GetTransform().Rotation()) << "the car's heading, not x";
    EXPECT_TRUE(parked.ActiveSelf());
    EXPECT_FALSE(Kinematic(Car(3)));
    EXPECT_TRUE(Entry(world->LeftDoorModel, 3).GetComponent<SphereCollider>()->Enabled());
    EXPECT_TRUE(world->MobileBtn->ActiveSelf());
    EXPECT_TRUE(world->MobileBtn->Child(0)->ActiveSelf());
    EXPECT_TRUE(Seat(3).Object().GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(Triggers(4).CarEnter[4]->ActiveSelf());
    EXPECT_FALSE(Entry(world->CarShoot, 3).ActiveSelf());
    EXPECT_TRUE(Car(3).ActiveSelf()) << "the driven car goes 0.1 s after its parked copy shows";

    RunUntil(5.65f);
    EXPECT_FALSE(Car(3).ActiveSelf());
    EXPECT_FALSE(world->failUI->ActiveSelf());

    // Shown again meanwhile, the enter button is hidden once more 2 s after the car went.
    Triggers(4).CarEnter[4]->SetActive(true);
    // The car went at about 5.6 s, so 2 s more is 7.6 s, between this check and the next.
    RunUntil(7.55f);
    EXPECT_TRUE(Triggers(4).CarEnter[4]->ActiveSelf());
    RunUntil(7.7f);
    EXPECT_FALSE(Triggers(4).CarEnter[4]->ActiveSelf());
}

// The failure adds 4 s between the hero's appearance and the parked copy: 5.5 becomes 9.5, and the
// car goes 0.1 s later at 9.6.
TEST_F(SeatExitTest, LeavingTheCarDuringAMissionFailsItAndTakes9Point6Seconds) {
    Varn_MissionHandler::genericlevel = true;
    Seat(3).Exitseat();
    RunUntil(5.55f);
    EXPECT_TRUE(Hero(4).ActiveSelf());
    EXPECT_TRUE(world->failUI->ActiveSelf());
    EXPECT_TRUE(Log::Contains("genericlevel;----True"));
    RunUntil(9.45f);
    EXPECT_TRUE(world->failUI->ActiveSelf());
    EXPECT_FALSE(world->fadeimage->ActiveSelf());
    EXPECT_FALSE(Entry(world->DummyCarModel, 3).ActiveSelf()) << "the parked copy waits for the failure";
    RunUntil(9.55f);
    EXPECT_TRUE(Entry(world->DummyCarModel, 3).ActiveSelf());
    EXPECT_FALSE(world->failUI->ActiveSelf());
    EXPECT_TRUE(world->fadeimage->ActiveSelf()) << "the mission is left";
    EXPECT_TRUE(Car(3).ActiveSelf());
    RunUntil(9.65f);
    EXPECT_FALSE(Car(3).ActiveSelf());
}

TEST_F(CarEnExitWorld, TheDriverIsThrownOutAtTheSeatCreatedLast) {
    // The cars are built in index order, so the shared ins ends up on the last seat. The assertion
    // also guards the call made through it.
    ASSERT_EQ(Varn_CarEnExit::ins.Get(), &Seat(kCars - 1));
    Varn_CarEnExit::ins->carsnatchdriver();
    SceneObject& figure = *driver.Get();
    // The driver appears at about 1.5 s and is hidden and detached again about 4 s later.
    RunUntil(1.45f);
    EXPECT_FALSE(figure.ActiveSelf());
    RunUntil(1.55f);
    SceneObject& seat = Seat(kCars - 1).Object();
    EXPECT_TRUE(figure.ActiveSelf());
    EXPECT_EQ(figure.Parent(), &seat);
    EXPECT_TRUE(Near(figure.GetTransform().Position(), seat.GetTransform().Position()));
    RunUntil(5.45f);
    EXPECT_TRUE(figure.ActiveSelf());
    RunUntil(5.6f);
    EXPECT_FALSE(figure.ActiveSelf());
    EXPECT_EQ(figure.Parent(), nullptr);
}

}  // namespace
}  // namespace varn::test

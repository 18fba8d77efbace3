/*
 * Takes cars and bikes through the manager's enter, take-over, repair, reset and exit calls, and
 * checks the exchange between hero, parked vehicle and driven vehicle. The saved Car or Bike index
 * picks the vehicle, so it is written before the call that uses it; taking over a traffic car
 * stores that index itself. A request for a rewarded ad shows in the loading panel and the saved
 * RewardNo, and does not hold up the entering. Bikes finish mounting and come to rest with a
 * delay, so their tests also run game time.
 */
#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "keys/PrefKeys.h"
#include "packages/car/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace varn::test {
namespace {

class Driving : public OpenWorld {
protected:
    Driving() { Start(); }
    // Both signs are needed, the visible panel and a non-zero number, and both stay set until
    // something clears them.
    bool AdRequested() const { return Active(world->RewardedLoading) && keys::Read(keys::RewardNo) != 0; }
    // Clears the two signs AdRequested() reads; without this a request made in one case would
    // still be seen in the next.
    void ForgetAdRequest() {
        world->RewardedLoading->SetActive(false);
        keys::Write(keys::RewardNo, 0);
    }
    // A traffic car whose first child carries `label`.
    SceneObject& TrafficCar(const std::string& label) {
        SceneObject& car = engine.CreateObject("TrafficCar");
        engine.CreateObject(label, &car);
        // A pose away from the origin, so a car put in its place can be told from one that never
        // moved.
        car.GetTransform().SetPosition({-12.0f, 0.0f, 33.0f});
        car.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        return car;
    }
};

TEST_F(Driving, OnlyGatedCarsAskForAnAdButEveryCarIsEntered) {
    struct Case {
        int car;
        int gate;
        bool ad;
    };
    // Car 0 has no gate written and never asks here. A later car asks while its gate is 0, and
    // both 1 and 2 count as opened: car 3 asks with gate 0 but not with gate 1.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {3, 0, true}, {5, 0, true}, {3, 1, false}, {5, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car) + " gate " + std::to_string(c.gate));
        ForgetAdRequest();
        keys::Write(keys::Car, c.car);
        if (c.car > 0) keys::Write(keys::CarAdGateKey(c.car), c.gate);
        world->CheckCarAds();
        EXPECT_EQ(AdRequested(), c.ad);
        if (c.ad) {
            EXPECT_EQ(keys::Read(keys::RewardNo), 1);
        }
        EXPECT_TRUE(At(world->CarModel, c.car).ActiveSelf());
        EXPECT_FALSE(At(world->DummyCarModel, c.car).ActiveSelf());
    }
}

TEST_F(Driving, EnteringACarHandsTheHeroOverToTheCar) {
    keys::Write(keys::Car, 2);
    // The driven car must appear where the parked one stood, so the parked one is moved to a spot
    // that can be recognised.
    At(world->DummyCarModel, 2).GetTransform().SetPosition({4.0f, 0.0f, 9.0f});
    world->EnterCarFuncation();
    SceneObject& car = At(world->CarModel, 2);
    EXPECT_EQ(PositionOf(car), Vec3(4.0f, 0.0f, 9.0f));
    EXPECT_FALSE(Hero(0).ActiveSelf());
    EXPECT_FALSE(Rig(0).ActiveSelf());
    EXPECT_TRUE(Active(world->EnterCamera));
    EXPECT_TRUE(ParamBool(car, "dooropen"));
    EXPECT_EQ(world->Audiosource->clip, world->AudioClip[6]);
    EXPECT_FALSE(Active(world->MobileBtn));
    // True means the phone is down, which goes with its button being hidden while driving.
    EXPECT_TRUE(world->mblon);
    EXPECT_EQ(world->TraficTags->Parent(), &car);
}

TEST_F(Driving, TheTrafficCarsFirstChildSaysWhichCarTakesItsPlace) {
    // The whole label has to match as spelled, not just its leading digit: "4_Limounsne" is car 4,
    // while "4_Limousine" and "Sedan" match no entry and fall back to car 5.
    const std::pair<const char*, int> names[] = {{"0_Vintage", 0},   {"1_Bugatti", 1},   {"2_Pagani", 2},
                                                 {"3_Mustang", 3},   {"4_Limounsne", 4}, {"5_Mercedes", 5},
                                                 {"4_Limousine", 5}, {"Sedan", 5}};
    for (const auto& [label, car] : names) {
        SCOPED_TRACE(label);
        SceneObject& traffic = TrafficCar(label);
        // Despite its name, carname holds a reference to the traffic car itself; the label is read
        // from that car's first child.
        world->carname = traffic.Self();
        world->CarSnatchfn();
        EXPECT_EQ(keys::Read(keys::Car), car);
        EXPECT_FALSE(traffic.ActiveSelf());
        EXPECT_TRUE(At(world->CarModel, car).ActiveSelf());
        EXPECT_EQ(PositionOf(At(world->CarModel, car)), Vec3(-12.0f, 0.0f, 33.0f));
        // Entering a car switches off the hero and the camera rig, so both are restored before the
        // next label is tried.
        Hero(0).SetActive(true);
        Rig(0).SetActive(true);
    }
}

TEST_F(Driving, ATakeOverWithADamagedCarIndexLeavesTheTrafficCarAlone) {
    // The saved index is checked before the label is used. "Sedan" would give car 5, but with 17
    // stored the take-over is refused before the hero or the traffic car is switched off.
    keys::Write(keys::Car, 17);
    SceneObject& traffic = TrafficCar("Sedan");
    world->carname = traffic.Self();
    world->CarSnatchfn();
    EXPECT_TRUE(Log::Contains("CarModel: saved \"Car\" = 17 is outside the list"));
    EXPECT_TRUE(traffic.ActiveSelf());
    EXPECT_TRUE(Hero(0).ActiveSelf());
}

TEST_F(Driving, ResettingMovesTheCarFiveBackAlongXAndTwoUpWhateverItsHeading) {
    keys::Write(keys::Car, 1);
    SceneObject& car = At(world->CarModel, 1);
    car.GetTransform().SetPosition({10.0f, 1.0f, 20.0f});
    // A slanted heading separates world axes from the car's own: a move along the car would change
    // both x and z, but here z stays 20 and (10, 1, 20) becomes (5, 3, 20).
    car.GetTransform().SetEulerAngles({0.0f, 135.0f, 0.0f});
    world->resetcar();
    EXPECT_EQ(PositionOf(car), Vec3(5.0f, 3.0f, 20.0f));
    EXPECT_NEAR(car.GetTransform().EulerAngles().y, 135.0f, 1e-3f);
}

TEST_F(Driving, LeavingTheCarStopsItsEngineAndClosesTheDoorAnimation) {
    keys::Write(keys::Car, 4);
    SceneObject& car = At(world->CarModel, 4);
    // The car is not entered first, so the running engine and the open door that the exit must
    // undo are set by hand.
    car.SetActive(true);
    car.GetComponent<CarController>()->engineRunning = true;
    car.GetComponent<Animator>()->SetBool("dooropen", true);
    world->ExitCarFuncation();
    EXPECT_FALSE(car.GetComponent<CarController>()->engineRunning);
    EXPECT_FALSE(ParamBool(car, "dooropen"));
}

TEST_F(Driving, RepairingHidesTheDoorLockButton) {
    keys::Write(keys::Car, 0);
    // Shown first, because a button that was hidden already would pass the check without any
    // repair.
    world->DoorLockBtn->SetActive(true);
    world->DoorRepair();
    EXPECT_FALSE(Active(world->DoorLockBtn));
    EXPECT_EQ(world->Audiosource->clip, world->AudioClip[6]);
}

TEST_F(Driving, TheSecondBikeWithoutItsGateAsksForAnAdAndStillMounts) {
    keys::Write(keys::Bike, 1);
    At(world->BikeModel, 1).SetActive(true);
    At(world->BikeModel, 1).GetTransform().SetPosition({8.0f, 0.0f, 2.0f});
    world->CheckBikeAds();
    EXPECT_TRUE(Log::Contains("Bike Ad 1"));
    // Bikes ask under number 15, where cars ask under 1.
    EXPECT_EQ(keys::Read(keys::RewardNo), 15);
    EXPECT_FALSE(Active(world->MobileBtn));
    EXPECT_FALSE(world->bikesitting);
    // Mounting happens shortly after the call, not in it. BikeModel is the parked bike and
    // BikeModelOrg the ridden one, and they change places within this quarter second.
    Seconds(0.25f);
    EXPECT_TRUE(world->bikesitting);
    EXPECT_TRUE(At(world->BikeModelOrg, 1).ActiveSelf());
    EXPECT_FALSE(At(world->BikeModel, 1).ActiveSelf());
    // Where the parked bike stood (its body may have settled a little in the quarter second).
    EXPECT_LT((PositionOf(At(world->BikeModelOrg, 1)) - Vec3(8.0f, 0.0f, 2.0f)).Length(), 0.01f);
    EXPECT_FALSE(At(world->BikeShoot, 0).ActiveSelf());
    EXPECT_TRUE(At(world->BikeShoot, 1).ActiveSelf());
    EXPECT_FALSE(Hero(0).ActiveSelf());
    EXPECT_EQ(world->TraficTags->Parent(), &At(world->BikeModelOrg, 1));
}

TEST_F(Driving, AnOpenedBikeGateAsksForNoAd) {
    keys::Write(keys::Bike, 0);
    keys::Write(keys::Bike0, 1);
    world->CheckBikeAds();
    EXPECT_TRUE(Log::Contains("Bike Ad else"));
    EXPECT_FALSE(AdRequested());
    // The mount is still pending at this point, so the scheduled call is what shows that it will
    // follow. The string must be spelled exactly as the manager schedules it.
    EXPECT_TRUE(world->IsInvoking("bikeorignal"));
}

TEST_F(Driving, DismountingPutsTheHeroWhereTheBikeStoodAndTheParkedBikeFiveAhead) {
    keys::Write(keys::Bike, 0);
    world->BikeSelect();
    // BikeSelect mounts with the same short delay, and BikeExit needs a bike that is already being
    // ridden.
    Seconds(0.25f);
    SceneObject& ridden = At(world->BikeModelOrg, 0);
    ridden.GetTransform().SetPosition({30.0f, 0.5f, -7.0f});
    world->BikeExit();
    EXPECT_EQ(PositionOf(Hero(0)), Vec3(30.0f, 0.5f, -7.0f));
    // Only z is shifted, from -7 to -2, which keeps the parked bike clear of the hero, who takes
    // the ridden bike's exact position.
    EXPECT_EQ(PositionOf(At(world->BikeModel, 0)), Vec3(30.0f, 0.5f, -2.0f));
    EXPECT_FALSE(ridden.ActiveSelf());
    EXPECT_TRUE(Hero(0).ActiveSelf());
    EXPECT_FALSE(world->bikesitting);
    EXPECT_TRUE(Active(world->MobileBtn));
    // The parked bike is left to physics for about two seconds so that it can settle, and is then
    // made kinematic and stays put.
    EXPECT_FALSE(Kinematic(At(world->BikeModel, 0)));
    Seconds(2.05f);
    EXPECT_TRUE(Kinematic(At(world->BikeModel, 0)));
}

TEST_F(Driving, TheWheelsTurnWhileTheSpeedDisplayShowsMoreThanNothing) {
    keys::Write(keys::Bike, 1);
    // The wheels are updated each frame from this flag and the displayed speed, so no real mount
    // is needed.
    world->bikesitting = true;
    const auto wheelOn = [&](int w) { return At(world->BikeTire, w).GetComponent<Animator>()->Enabled(); };
    world->bikespeed->text = "12";
    Frames(1);
    // Bike 1 turns entries 2 and 3 of BikeTire, so entry 0 has to stay still.
    EXPECT_FALSE(wheelOn(0));
    EXPECT_TRUE(wheelOn(2));
    EXPECT_TRUE(wheelOn(3));
    world->bikespeed->text = "0";
    Frames(1);
    EXPECT_FALSE(wheelOn(2));
    // The wheels are started again before the unreadable text is tried. Such text is logged and
    // leaves them as they were, which could not be told from switching them off if they already
    // stood still.
    world->bikespeed->text = "12";
    Frames(1);
    world->bikespeed->text = "fast";
    Frames(1);
    EXPECT_TRUE(Log::Contains("the bike speed \"fast\" in bikespeed is not a whole number"));
    EXPECT_TRUE(wheelOn(2));
}

}  // namespace
}  // namespace varn::test

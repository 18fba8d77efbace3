/*
 * Drives the vehicle and venue calls of a started world and checks what each call leaves behind:
 * the index written to its key, the gate key it changes, where the vehicle stands, whether the
 * phone toggled and which timed calls are pending. The calls share state through the keys and the
 * timers, so several tests run the clock past one second to see the delayed settle act on whatever
 * the key holds by then. Keys are seeded first with values that a wrong write would visibly
 * change.
 */
#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "keys/PrefKeys.h"
#include "packages/flight/HelicopterController.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

// Start-up runs before the hero is turned, so the 90 degree heading is in place for every test
// body. A car that takes its heading from the traffic anchor then shows 90, which can't be
// mistaken for an unrotated 0.
class Spawning : public OpenWorld {
protected:
    Spawning() {
        Start();
        Hero(0).GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // the traffic anchor turns with it
    }
    // The spawn point: the first child of "PCamera", where called vehicles appear.
    Vec3 SpawnPoint() const { return PositionOf(*engine.Find("PCamera")->Child(0)); }
    // The flag is inverted: mblon is false while the phone is up.
    bool PhoneUp() const { return !world->mblon; }
};

TEST_F(Spawning, CarArgumentsAreIndicesOrDialCodes) {
    struct Case {
        int argument;
        int car;
        int gate;  // the "CarN" key the call clears, or -1
    };
    // Small arguments are taken as list indices and leave the gates alone. Dial codes map to an
    // index and, except for 111, clear a gate: 333 stores car 2 and sets Car2 to 0, while the
    // other four gates keep their 7.
    const Case cases[] = {{0, 0, -1},  {2, 2, -1},  {5, 5, -1},  {111, 0, -1}, {222, 1, 1},
                          {333, 2, 2}, {444, 3, 3}, {555, 4, 4}, {666, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // Refilled for each case, because the previous one may have cleared a gate. The 7 differs
        // from the cleared value 0, so an untouched gate can be told from a cleared one.
        for (int gate = 1; gate <= 5; ++gate) keys::Write(keys::CarAdGateKey(gate), 7);
        world->DummyInstantiate(c.argument);
        EXPECT_EQ(keys::Read(keys::DummyCar), c.car);
        for (int gate = 1; gate <= 5; ++gate) {
            EXPECT_EQ(keys::Read(keys::CarAdGateKey(gate)), gate == c.gate ? 0 : 7) << "Car" << gate;
        }
        SceneObject& parked = At(world->DummyCarModel, c.car);
        EXPECT_TRUE(parked.ActiveSelf());
        EXPECT_EQ(PositionOf(parked), SpawnPoint());
        EXPECT_NEAR(parked.GetTransform().EulerAngles().y, 90.0f, 1e-3f);  // the traffic anchor's heading
        parked.SetActive(false);  // the spot is free again for the next case (a taken one is stepped aside from)
    }
}

TEST_F(Spawning, ACalledCarFallsForOneSecondThenFreezes) {
    world->DummyInstantiate(3);
    EXPECT_FALSE(Kinematic(At(world->DummyCarModel, 3)));
    // The two waits bracket the one-second mark: still falling at 0.9 s, frozen by 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(Kinematic(At(world->DummyCarModel, 3)));
    Seconds(0.2f);
    EXPECT_TRUE(Kinematic(At(world->DummyCarModel, 3)));
}

TEST_F(Spawning, TheFirstSettleFreezesTheSecondCallAndCancelsItsSettle) {
    world->DummyInstantiate(1);
    Seconds(0.5f);
    world->DummyInstantiate(4);
    // The settle finds its car through the DummyCar key, which the second call has overwritten
    // with 4. The timer of the first call therefore freezes car 4 only about half a second after
    // it appeared, car 1 is never frozen, and the second timer is cancelled.
    Seconds(0.6f);  // 1.1 s after the first call
    EXPECT_TRUE(Kinematic(At(world->DummyCarModel, 4)));
    EXPECT_FALSE(Kinematic(At(world->DummyCarModel, 1)));
    EXPECT_FALSE(world->IsInvoking("CarRigid"));
}

TEST_F(Spawning, CarInstantiateWritesCarAndNoGateForCodeOneEleven) {
    // A non-zero seed shows that code 111 leaves the gate of car 1 alone. The index goes to Car
    // rather than DummyCar, though the model still comes from DummyCarModel, and no settle is
    // scheduled.
    keys::Write(keys::Car1, 5);
    world->CarInstantiate(111);
    EXPECT_EQ(keys::Read(keys::Car), 0);
    EXPECT_EQ(keys::Read(keys::Car1), 5);
    EXPECT_TRUE(At(world->DummyCarModel, 0).ActiveSelf());
    EXPECT_FALSE(world->IsInvoking());
    EXPECT_TRUE(PhoneUp());
}

TEST_F(Spawning, BikeAndAircraftCodesWriteTheirIndicesAndGates) {
    // The gates start at 1 so that clearing them shows. Cycles work the other way round: code 789
    // sets CycleReward to 1 instead of clearing it.
    keys::Write(keys::Bike1, 1);
    world->BikeInstantiate(212);
    EXPECT_EQ(keys::Read(keys::Bike), 1);
    EXPECT_EQ(keys::Read(keys::Bike1), 0);
    keys::Write(keys::Helireward, 1);
    world->HeliInstantiate(1133);
    EXPECT_EQ(keys::Read(keys::Heli), 1);
    EXPECT_EQ(keys::Read(keys::Helireward), 0);
    keys::Write(keys::Jetreward, 1);
    world->JetInstantiate(420);
    EXPECT_EQ(keys::Read(keys::Jet), 0);
    EXPECT_EQ(keys::Read(keys::Jetreward), 0);
    world->CycleInstantiate(789);
    EXPECT_EQ(keys::Read(keys::Cycle), 0);
    EXPECT_EQ(keys::Read(keys::CycleReward), 1);
}

TEST_F(Spawning, AHelicopterInFlightIsNotMoved) {
    SceneObject& heli = At(world->HeliModel, 0);
    heli.SetActive(true);
    // An active model with its controller enabled counts as flying. The call then skips both the
    // move and the settle timer.
    heli.GetComponent<HelicopterController>()->SetEnabled(true);
    heli.GetTransform().SetPosition({30.0f, 40.0f, 50.0f});
    const bool phoneWasUp = PhoneUp();
    world->HeliInstantiate(0);
    EXPECT_EQ(PositionOf(heli), Vec3(30.0f, 40.0f, 50.0f));
    EXPECT_FALSE(world->IsInvoking("HeliRigid"));
    EXPECT_NE(PhoneUp(), phoneWasUp);  // the phone is still toggled
}

TEST_F(Spawning, ACalledHelicopterStandsUprightAndItsControlsGoAfterTheSettle) {
    SceneObject& heli = At(world->HeliModel, 1);
    // The starting tilt and heading make the later check meaningful: the angle to identity is near
    // zero only if the yaw is reset too, unlike a called car, which takes the anchor's heading.
    heli.GetTransform().SetEulerAngles({10.0f, 20.0f, 30.0f});
    world->HeliControl->SetActive(true);
    // The parked Vintage stands on the spot ahead of the hero; with it there the helicopter
    // would step aside.
    At(world->DummyCarModel, 0).SetActive(false);
    world->HeliInstantiate(1);
    EXPECT_EQ(PositionOf(heli), SpawnPoint());
    EXPECT_NEAR(Quat::Angle(heli.GetTransform().Rotation(), Quat::Identity()), 0.0f, 1e-3f);
    Seconds(1.05f);
    EXPECT_TRUE(Kinematic(heli));
    EXPECT_FALSE(Active(world->HeliControl));
}

TEST_F(Spawning, UpperPanelSparesOnlyTheNextPhoneToggle) {
    EXPECT_FALSE(PhoneUp());
    // Arms a one-shot flag. The first spawn uses it up and leaves the phone down; the second finds
    // it cleared and toggles the phone as usual.
    world->UpperPanelInstantiate(true);
    world->DummyInstantiate(0);
    EXPECT_FALSE(PhoneUp());
    EXPECT_FALSE(world->isInstantiatehave);
    world->DummyInstantiate(0);
    EXPECT_TRUE(PhoneUp());
}

TEST_F(Spawning, UpperPanelIsHonouredByEachSpawnThatHonoursIt) {
    using Call = void (*)(VarnManager&);
    const Call honouring[] = {[](VarnManager& w) { w.DummyInstantiate(0); },
                              [](VarnManager& w) { w.BikeInstantiate(0); },
                              [](VarnManager& w) { w.HeliInstantiate(0); }, [](VarnManager& w) { w.JetInstantiate(0); },
                              [](VarnManager& w) { w.TrainInstantiate(); }};
    for (Call call : honouring) {
        world->UpperPanelInstantiate(true);
        // Read afresh in each round, since what matters is whether a call changes the phone, not
        // which state it began in.
        const bool before = PhoneUp();
        call(*world);
        EXPECT_EQ(PhoneUp(), before);
        call(*world);
        EXPECT_NE(PhoneUp(), before);
        if (PhoneUp()) world->MobileOn();
    }
}

TEST_F(Spawning, VenuesMoveTheHeroAndTheDogComesToItsPose) {
    world->PoolInstantiate();
    EXPECT_EQ(PositionOf(Hero(0)), PositionOf(world->PoolPos));
    world->DogInstaniate();
    EXPECT_TRUE(Active(world->Dog));
    EXPECT_EQ(PositionOf(world->Dog), PositionOf(world->DogPos));
    world->offdog();
    EXPECT_FALSE(Active(world->Dog));
}

TEST_F(Spawning, ANumberOfNoCarIsRefusedBeforeAnythingIsStored) {
    keys::Write(keys::DummyCar, 3);
    const int parked = ActiveCount(world->DummyCarModel);
    // 999 is neither an index from 0 to 5 nor a known code. The refusal comes before any side
    // effect, so the stored 3, the parked cars, the phone and the timers stay as they were.
    world->DummyInstantiate(999);
    EXPECT_TRUE(Log::Contains("DummyCarModel: saved \"DummyCar\" = 999 is outside the list (6 entries)"));
    EXPECT_EQ(keys::Read(keys::DummyCar), 3);
    EXPECT_EQ(ActiveCount(world->DummyCarModel), parked);
    EXPECT_FALSE(PhoneUp());
    EXPECT_FALSE(world->IsInvoking());
}

TEST_F(Spawning, ASettleAfterADamagedStoreIsLoggedAndStillCancelsTheTimedCalls) {
    world->DummyInstantiate(2);
    // Changes the key while the settle is pending. The settle then finds no car for 40 and leaves
    // car 2 unfrozen, but must still cancel the timed calls.
    keys::Write(keys::DummyCar, 40);
    Seconds(1.1f);
    EXPECT_TRUE(Log::Contains("DummyCarModel: saved \"DummyCar\" = 40"));
    EXPECT_FALSE(Kinematic(At(world->DummyCarModel, 2)));
    EXPECT_FALSE(world->IsInvoking());
}

}  // namespace
}  // namespace varn::test

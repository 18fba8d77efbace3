/*
 * Takes the player through the manager's train, jet, helicopter, bicycle and dinosaur rides by
 * calling their enter and exit functions, and checks the scene those calls leave behind. The
 * fixture runs the first frame in its constructor, so the manager has already started when a test
 * body begins, and saved values are written just before the call that should read them. Effects
 * that the manager delays are reached by running game time slightly past the delay. Results are
 * read from scene objects, their components and the saved keys.
 */
#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "packages/character/ParachuteController.h"
#include "packages/flight/HelicopterController.h"
#include "packages/spline/SplineMover.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_TrigerManager.h"

namespace varn::test {
namespace {

// The lookups are done anew on each call and are not checked for null, so they rely on the built
// scene carrying the mover, the audio source and the follow camera.
class AirRail : public OpenWorld {
protected:
    AirRail() { Start(); }
    // An aircraft counts as flown while its HelicopterController is enabled; the jet is judged by
    // the same component as the helicopters.
    bool Flown(const SceneObject& aircraft) const { return aircraft.GetComponent<HelicopterController>()->Enabled(); }
    SplineMover& Mover() const { return *world->TrainModel->GetComponent<SplineMover>(); }
    AudioSource& Engine() const { return *world->TrainModel->GetComponent<AudioSource>(); }
    ObjectRef TrainView() const { return world->TrainCamera->GetComponent<Varn_CamFollow>()->target; }
    // Moves the slider without raising its change event and then calls the handler directly, so
    // one Throttle() is exactly one throttle change for the manager. The lever sound depends on
    // the step from one value to the next.
    void Throttle(float value) {
        world->TrainRaceSlider->SetValueWithoutNotify(value);
        world->TrainRace();
    }
    // Boarding is complete about a second after TrainEnter. The extra 0.05 s is three frames at 60
    // per second, so the wait ends clearly past that point.
    void Board() {
        world->TrainEnter();
        Seconds(1.05f);
    }
    // The member pointer selects the button list, so one helper serves the train, jet and bicycle
    // buttons. The form picks both the hero body whose trigger manager is asked and the entry in
    // its list.
    SceneObject& TriggerButton(std::vector<ObjectRef> Varn_TrigerManager::*list, int form) {
        return At(Hero(form).GetComponent<Varn_TrigerManager>()->*list, form);
    }
};

TEST_F(AirRail, TheThrottleDrivesTheTrainTheEngineSoundTheLeverAndTheNeedle) {
    struct Case {
        float throttle;
        float pitch;
    };
    // The pitch is a tenth of the throttle, held between 0 and 1.2: 11 gives 1.1, 30 stays at 1.2
    // and -3 gives 0. The mover's speed has no such limits and takes 30 and -3 unchanged.
    const Case cases[] = {{0.0f, 0.0f}, {5.0f, 0.5f}, {11.0f, 1.1f}, {12.0f, 1.2f}, {30.0f, 1.2f}, {-3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throttle);
        Throttle(c.throttle);
        EXPECT_FLOAT_EQ(Mover().speed, c.throttle);
        EXPECT_TRUE(Mover().Enabled());
        EXPECT_NEAR(Engine().pitch, c.pitch, 1e-5f);
        // The rotations are compared by the angle between them. Lever and needle turn by the same
        // amount about different axes and in opposite senses: a throttle of 30 is 30 about x for
        // the lever and -30 about z for the needle.
        EXPECT_NEAR(Quat::Angle(world->TrainLiver->GetTransform().LocalRotation(), Quat::Euler(c.throttle, 0, 0)), 0,
                    1e-2f);
        EXPECT_NEAR(Quat::Angle(world->TrainNeedle->GetTransform().LocalRotation(), Quat::Euler(0, 0, -c.throttle)), 0,
                    1e-2f);
        EXPECT_FLOAT_EQ(world->previous, c.throttle);
    }
}

TEST_F(AirRail, LoweringTheThrottlePlaysTheLeverSoundAndTheIdleSoundOnlyAtRest) {
    // Nobody boards in this test, so the two objects that carry the sound sources are switched on
    // by hand.
    world->TrainCanvas->SetActive(true);
    world->TrainCamera->SetActive(true);
    AudioSource& lever = *world->TrainCanvas->GetComponent<AudioSource>();
    AudioSource& idle = *world->TrainCamera->GetComponent<AudioSource>();
    // Rising to 10 is silent, dropping from 10 to 4 plays the lever, and only the last step to 0
    // enables the idle sound.
    Throttle(10.0f);
    EXPECT_FALSE(lever.IsPlaying());
    EXPECT_FALSE(idle.Enabled());
    Throttle(4.0f);
    EXPECT_TRUE(lever.IsPlaying());
    EXPECT_FALSE(idle.Enabled());
    Throttle(0.0f);
    EXPECT_TRUE(idle.Enabled());
}

TEST_F(AirRail, BoardingTwiceShowsViewOneThenViewTwo) {
    Board();
    EXPECT_TRUE(Active(world->TrainCamera));
    EXPECT_TRUE(Active(world->TrainSitPlayer));
    EXPECT_FALSE(Active(world->TrainEnterPlayer));
    EXPECT_FALSE(ParamBool(*world->TrainDoor.Get(), "TrainDoor"));
    EXPECT_EQ(TrainView(), world->TrainCamPos1);
    // TraficTags hangs under whatever the player is controlling, here the train; the jet and
    // dinosaur tests check the same hand-over.
    EXPECT_EQ(world->TraficTags->Parent(), world->TrainModel.Get());
    world->TrainExit();
    // The view choice has to survive the exit, since the second boarding must go on to the other
    // camera position.
    Board();
    EXPECT_EQ(TrainView(), world->TrainCamPos2);
}

TEST_F(AirRail, TheEngineToggleSwapsTheLabelsAndTheTrainCoastsForFourSeconds) {
    Board();
    world->TrainEngineStart();
    EXPECT_TRUE(world->boolTrainEngine);
    EXPECT_TRUE(Active(world->TrainControl));
    EXPECT_FALSE(world->TrainStartBtn->Child(0)->ActiveSelf());
    EXPECT_TRUE(world->TrainStartBtn->Child(1)->ActiveSelf());
    Throttle(15.0f);
    // The same call that started the engine now stops it: the flag and the labels change at once,
    // while the speed is left for later.
    world->TrainEngineStart();
    EXPECT_FALSE(world->boolTrainEngine);
    EXPECT_TRUE(world->TrainStartBtn->Child(0)->ActiveSelf());
    // 3.9 s and then 4.1 s bracket the four-second stop. The speed is still the full 15 before it
    // and 0 after it, so the train does not slow down gradually.
    Seconds(3.9f);
    EXPECT_FLOAT_EQ(Mover().speed, 15.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Mover().speed, 0.0f);
    EXPECT_FALSE(world->TrainModel->Child(0)->ActiveSelf());
}

// The exit pose lies in the station's boarding volume: the button hidden a second after the
// exit is offered again by the volume while the hero waits there.
TEST_F(AirRail, LeavingTheTrainPutsTheHeroAtTheStationWhichOffersTheTrainAgain) {
    Board();
    world->TrainEngineStart();
    Throttle(8.0f);
    TriggerButton(&Varn_TrigerManager::TrainEnter, 0).SetActive(true);  // shown while the hero is at the station
    world->TrainExit();
    EXPECT_EQ(PositionOf(Hero(0)), PositionOf(world->TrainExitPos));
    EXPECT_TRUE(Hero(0).ActiveSelf());
    // Leaving stops the train at once, without the coasting that follows the engine toggle.
    EXPECT_FLOAT_EQ(Mover().speed, 0.0f);
    EXPECT_FALSE(world->boolTrainEngine);
    EXPECT_TRUE(Active(world->MobileBtn));
    EXPECT_TRUE(TriggerButton(&Varn_TrigerManager::TrainEnter, 0).ActiveSelf());
    Seconds(1.05f);
    EXPECT_TRUE(TriggerButton(&Varn_TrigerManager::TrainEnter, 0).ActiveSelf());
    Hero(0).GetTransform().SetPosition({140.0f, 0.0f, 40.0f});  // off the platform
    // Six frames give the boarding volume time to notice that the hero has gone and to hide the
    // button.
    Seconds(0.1f);
    EXPECT_FALSE(TriggerButton(&Varn_TrigerManager::TrainEnter, 0).ActiveSelf());
}

TEST_F(AirRail, LeavingARideInMidGlideKeepsThePhoneButtonAway) {
    // A controller is added only when the body has none, because the flag must be set on the one
    // the manager will find.
    auto* rigged = Hero(0).GetComponent<ParachuteController>();
    auto& parachute = rigged != nullptr ? *rigged : Hero(0).AddComponent<ParachuteController>();
    Board();
    parachute.isUsingParachute = true;
    world->TrainExit();
    EXPECT_FALSE(Active(world->MobileBtn));
    world->CycleEnter();
    // Raised again after mounting, so the second half does not depend on whether the calls in
    // between cleared it.
    parachute.isUsingParachute = true;
    world->CycleExit();
    EXPECT_FALSE(Active(world->MobileBtn));
}

TEST_F(AirRail, TheJetIsFlownAndLeftBesideIt) {
    // With Jetreward at 0 the jet asks for a rewarded ad under number 3, yet the flight begins in
    // the same call without waiting for it.
    keys::Write(keys::Jetreward, 0);
    world->RewardJet();
    EXPECT_EQ(keys::Read(keys::RewardNo), 3);
    EXPECT_TRUE(Active(world->RewardedLoading));
    SceneObject& jet = *world->JetModel.Get();
    EXPECT_TRUE(Flown(jet));
    EXPECT_FALSE(jet.Child(0)->ActiveSelf());
    EXPECT_FALSE(Hero(0).ActiveSelf());
    EXPECT_TRUE(Active(world->JetCamera));
    EXPECT_EQ(world->TraficTags->Parent(), &jet);
    jet.GetTransform().SetPosition({50.0f, 30.0f, 60.0f});
    world->JetExit();
    // The hero is put 5 along x and 5 along z from the jet, at the jet's height: (50, 30, 60)
    // gives (55, 30, 65).
    EXPECT_EQ(PositionOf(Hero(0)), Vec3(55.0f, 30.0f, 65.0f));
    EXPECT_FALSE(Flown(jet));
    EXPECT_TRUE(jet.Child(0)->ActiveSelf());
    EXPECT_FALSE(TriggerButton(&Varn_TrigerManager::JetEnter, 0).ActiveSelf());
    EXPECT_TRUE(Active(world->MobileBtn));
}

TEST_F(AirRail, TheHelicopterCameraFollowsTheOneBeingFlown) {
    // Index 1 is used because a manager that ignored the saved value and took entry 0 would
    // otherwise pass.
    keys::Write(keys::Heli, 1);
    world->HeliEnter();
    SceneObject& heli = At(world->HeliModel, 1);
    EXPECT_TRUE(Flown(heli));
    EXPECT_FALSE(Flown(At(world->HeliModel, 0)));
    EXPECT_EQ(world->HeliCamera->GetComponent<Varn_CamFollow>()->target.Get(), &heli);
    EXPECT_TRUE(At(world->HeliFireBtn, 1).ActiveSelf());
    EXPECT_FALSE(At(world->HeliFireBtn, 0).ActiveSelf());
    EXPECT_TRUE(Active(world->HeliControl));
}

TEST_F(AirRail, LeavingTheHelicopterInAMissionFailsIt) {
    keys::Write(keys::Heli, 0);
    keys::Write(keys::Missions, 0);
    // A failed mission costs 100 of each currency, so 40 becomes -60 and 500 becomes 400. The
    // balance is not stopped at zero.
    keys::Write(keys::dimond, 40);
    keys::Write(keys::gold, 500);
    world->HeliEnter();
    Varn_MissionHandler::genericlevel = true;
    world->HeliExit();
    EXPECT_TRUE(Active(world->failUI));
    EXPECT_TRUE(Active(world->fadeimage));
    // The fail screen and the fade appear at once; the costs and the failed panel follow about two
    // seconds later.
    Seconds(2.05f);
    EXPECT_EQ(keys::Read(keys::dimond), -60);
    EXPECT_EQ(keys::Read(keys::gold), 400);
    EXPECT_TRUE(Active(world->MissionFailedUI));
    EXPECT_FALSE(Varn_MissionHandler::genericlevel);
    EXPECT_FALSE(Active(world->HeliControl));
    Seconds(0.5f);  // HeliRigid, 2.5 s after leaving
    EXPECT_TRUE(Kinematic(At(world->HeliModel, 0)));
}

TEST_F(AirRail, TheBicycleIsLeftFiveAlongXAndTheHeroFiveAlongXAndZ) {
    // The bicycle is two objects: Cycledummy while it is parked and CycleModel while it is ridden.
    // Entering hides the first and shows the second.
    SceneObject& parked = At(world->Cycledummy, 0);
    parked.SetActive(true);
    parked.GetTransform().SetPosition({2.0f, 0.0f, 4.0f});
    world->CycleEnter();
    SceneObject& ridden = At(world->CycleModel, 0);
    EXPECT_TRUE(ridden.ActiveSelf());
    EXPECT_FALSE(parked.ActiveSelf());
    EXPECT_FALSE(Kinematic(ridden));
    ridden.GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
    world->CycleExit();
    // Both places are measured from the ridden bicycle at (10, 0, 10), which leaves the hero and
    // the parked one 5 apart along z.
    EXPECT_EQ(PositionOf(Hero(0)), Vec3(15.0f, 0.0f, 15.0f));
    EXPECT_EQ(PositionOf(parked), Vec3(15.0f, 0.0f, 10.0f));
    EXPECT_FALSE(ridden.ActiveSelf());
    EXPECT_TRUE(Kinematic(ridden));
    EXPECT_FALSE(TriggerButton(&Varn_TrigerManager::CycleEnter, 0).ActiveSelf());
}

TEST_F(AirRail, TheDinosaurIsMountedWhereTheHeroStands) {
    Hero(0).GetTransform().SetPosition({-9.0f, 0.0f, 14.0f});
    world->DinoEnter();
    EXPECT_EQ(PositionOf(world->DinoModel), Vec3(-9.0f, 0.0f, 14.0f));
    EXPECT_TRUE(Active(world->DinoHub));
    EXPECT_TRUE(Active(world->DinoHero));
    EXPECT_FALSE(Hero(0).ActiveSelf());
    world->DinoModel->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    world->DinoExit();
    // The hero takes the dinosaur's own position, with none of the sideways offset used for the
    // jet and the bicycle.
    EXPECT_EQ(PositionOf(Hero(0)), Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_FALSE(Active(world->DinoModel));
    EXPECT_FALSE(Active(world->DinoHub));
    EXPECT_EQ(world->TraficTags->Parent(), &Hero(0));
}

}  // namespace
}  // namespace varn::test

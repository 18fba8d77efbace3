/*
 * Takes a hero through gliding, crouching, ladders and trigger volumes and checks its position,
 * its animator parameters and the events raised. The shared fixture supplies the hero, its
 * controller and the input helpers, and each group adds the scene parts it needs. Contacts are
 * found while the engine steps, so a test runs a few frames before it gives input. Ladder and
 * volume actions hold the controller's customAction flag while they run, and the tests check that
 * it is released at the end.
 */
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "packages/character/GenericAction.h"
#include "packages/character/LadderAction.h"
#include "packages/character/ParachuteController.h"
#include "packages/character/TriggerGenericAction.h"
#include "packages/character/TriggerLadderAction.h"
#include "platform/animation/Animator.h"

namespace varn::test {
namespace {

class ParachuteTest : public CharacterTest {
protected:
    // The hero has to be built first, because the canopy is created as its child. The canopy's
    // active state then shows from outside whether the parachute is open.
    ParachuteController& BuildJumper(Vec3 position) {
        BuildHero(position);
        engine.BeginBuild();
        ParachuteController& parachute = hero->AddComponent<ParachuteController>();
        canopy = &engine.CreateObject("Canopy", hero);
        parachute.parachuteModel = canopy->Self();
        engine.EndBuild();
        return parachute;
    }
    SceneObject* canopy = nullptr;
};

TEST_F(ParachuteTest, OpensOnlyInTheAir) {
    Floor();
    ParachuteController& parachute = BuildJumper({});
    Run(5);
    parachute.OpenParachute();
    EXPECT_FALSE(parachute.IsUsingParachute());
    // The test never hides the canopy, so an inactive one here means the component did it.
    EXPECT_FALSE(canopy->ActiveSelf());
}

TEST_F(ParachuteTest, TheGlideFallsSlowlyAndEndsHarmlesslyOnLanding) {
    Floor();
    ParachuteController& parachute = BuildJumper({0, 60, 0});
    int opened = 0, closed = 0;
    parachute.onOpenParachute.AddListener([&opened] { ++opened; });
    parachute.onCloseParachute.AddListener([&closed] { ++closed; });
    RunSeconds(1.0f);
    ASSERT_FALSE(controller->IsGrounded());
    // The fall has to be faster than 10 before opening, so that the slow descent measured later is
    // the work of the parachute and not of a short fall.
    ASSERT_LT(controller->body->velocity.y, -10.0f);
    parachute.OpenParachute();
    EXPECT_TRUE(parachute.IsUsingParachute());
    EXPECT_TRUE(canopy->ActiveSelf());
    RunSeconds(1.0f);
    // glideFallSpeed is a positive number while falling is negative on y, hence the minus sign.
    EXPECT_NEAR(controller->body->velocity.y, -parachute.glideFallSpeed, 0.3f);
    EXPECT_TRUE(controller->CharacterAnimator()->GetBool("IsUsingParachute"));

    SetAxes(0, 1);
    const Vec3 before = HeroPosition();
    RunSeconds(1.0f);
    EXPECT_NEAR(HeroPosition().z - before.z, parachute.glideMoveSpeed, 1.0f);
    SetAxes(0, 0);

    // Nothing in the test closes the parachute, so landing has to do it, and just once. Full
    // health shows that neither the fast fall before opening nor the touchdown counted as damage.
    RunSeconds(20.0f);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_FALSE(parachute.IsUsingParachute());
    EXPECT_FALSE(canopy->ActiveSelf());
    EXPECT_FLOAT_EQ(controller->currentHealth, 100.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // Whatever the glide does to the fall limit, it has to read -25 again after landing, or later
    // falls would behave differently.
    EXPECT_FLOAT_EQ(controller->limitFallVelocity, -25.0f);
}

TEST_F(ParachuteTest, TheOpenWorldFindsTheHerosMotorAndItsGroundDistance) {
    Floor();
    BuildJumper({0, 20, 0});
    Run(2);
    CharacterMotor* shared = CharacterMotor::Shared();
    ASSERT_EQ(shared, hero->GetComponent<CharacterMotor>());
    EXPECT_GT(shared->GroundDistance(), 5.0f);
    EXPECT_FALSE(shared->IsGrounded());
    engine.Destroy(*hero);
    Run(1);
    // The shared motor goes away with the hero, so a caller must look it up again and allow for
    // null instead of keeping the pointer.
    EXPECT_EQ(CharacterMotor::Shared(), nullptr);
}

class CrouchTest : public CharacterTest {};

TEST_F(CrouchTest, CrouchingShrinksTheCapsuleAndALowCeilingKeepsItDown) {
    Floor();
    BuildHero();
    Run(3);
    EXPECT_FLOAT_EQ(controller->CapsuleHeight(), 2.0f);
    EXPECT_FLOAT_EQ(controller->CapsuleRadius(), 0.5f);
    controller->Crouch();
    Run(1);
    EXPECT_TRUE(controller->isCrouching);
    EXPECT_FLOAT_EQ(controller->CapsuleHeight(), 1.2f);
    // The centre is half the height, 1.2 / 2 = 0.6, which keeps the foot of the capsule at 0 while
    // it shrinks.
    EXPECT_FLOAT_EQ(controller->Capsule()->center.y, 0.6f);
    // The box is 0.4 thick around y = 1.9, so its underside is at 1.7: above the crouched height
    // of 1.2 but below the standing height of 2.0. The next Crouch call would stand the hero up
    // and has to be refused.
    StaticBox("ceiling", {0, 1.9f, 0}, {4, 0.4f, 4});
    Run(1);
    controller->Crouch();
    EXPECT_TRUE(controller->isCrouching);
    engine.Destroy(*engine.Find("ceiling"));
    Run(1);
    controller->Crouch();
    Run(1);
    EXPECT_FALSE(controller->isCrouching);
    EXPECT_FLOAT_EQ(controller->CapsuleHeight(), 2.0f);
    EXPECT_FLOAT_EQ(controller->Capsule()->center.y, 1.0f);
}

TEST_F(CrouchTest, ResettingTheInputParametersPutsTheAnimatorAtRest) {
    Floor();
    BuildHero();
    Run(3);
    Animator& animator = *controller->CharacterAnimator();
    // Each parameter is first moved away from its rest value, since one already at rest would pass
    // without being reset. IsGrounded rests at true, so it starts out false.
    animator.SetBool("IsSprinting", true);
    animator.SetBool("IsSliding", true);
    animator.SetBool("IsCrouching", true);
    animator.SetBool("IsGrounded", false);
    for (const char* name : {"GroundDistance", "InputHorizontal", "InputVertical", "InputMagnitude"})
        animator.SetFloat(name, 0.7f);
    controller->ResetInputAnimatorParameters();
    EXPECT_FALSE(animator.GetBool("IsSprinting"));
    EXPECT_FALSE(animator.GetBool("IsSliding"));
    EXPECT_FALSE(animator.GetBool("IsCrouching"));
    EXPECT_TRUE(animator.GetBool("IsGrounded"));
    for (const char* name : {"GroundDistance", "InputHorizontal", "InputVertical", "InputMagnitude"})
        EXPECT_FLOAT_EQ(animator.GetFloat(name), 0.0f) << name;
}

TEST_F(CrouchTest, TheAnimatorFollowsTheMotorUnlessAnimationsAreDisabled) {
    Floor();
    BuildHero();
    Run(3);
    SetAxes(0, 1);
    RunSeconds(1.0f);
    Animator& animator = *controller->CharacterAnimator();
    EXPECT_GT(animator.GetFloat("InputMagnitude"), 0.9f);
    EXPECT_TRUE(animator.GetBool("IsGrounded"));
    controller->disableAnimations = true;
    SetAxes(0, 0);
    RunSeconds(1.0f);
    // The axes have been at zero for a second, so a value still above 0.9 shows that the animator
    // kept what it last received.
    EXPECT_GT(animator.GetFloat("InputMagnitude"), 0.9f);
}

class LadderTest : public CharacterTest {
protected:
    void BuildLadder(bool autoAction) {
        engine.BeginBuild();
        SceneObject& volume = engine.CreateObject("Ladder");
        // The volume spans z from 0.5 to 1.5. A hero at z = 0.2 with a capsule radius of 0.5
        // reaches 0.7, so it touches the ladder without walking.
        volume.GetTransform().SetPosition({0, 2.5f, 1.0f});
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 5, 1};
        ladder = &volume.AddComponent<TriggerLadderAction>();
        ladder->autoAction = autoAction;
        SceneObject& enter = engine.CreateObject("LadderEnter");
        enter.GetTransform().SetPosition({0, 0.1f, 0.6f});
        SceneObject& top = engine.CreateObject("LadderTop");
        top.GetTransform().SetPosition({0, 4.0f, 2.3f});
        ladder->matchTargetEnter = enter.Self();
        ladder->topExitPoint = top.Self();
        engine.EndBuild();
    }
    TriggerLadderAction* ladder = nullptr;
};

TEST_F(LadderTest, TheEnterInputMountsAndClimbingReachesTheTop) {
    Floor();
    StaticBox("wall", {0, 2, 2.3f}, {4, 4, 1});
    BuildLadder(false);
    BuildHero({0, 0, 0.2f});
    LadderAction& action = hero->AddComponent<LadderAction>();
    Run(5);
    // Contact alone only makes the ladder the target. Without autoAction the hero stays off it
    // until E is pressed.
    ASSERT_EQ(action.targetLadder.Get(), ladder);
    EXPECT_FALSE(action.isUsingLadder);
    Tap("E");
    RunSeconds(0.5f);
    EXPECT_TRUE(action.isUsingLadder);
    EXPECT_TRUE(controller->customAction);
    EXPECT_NEAR(HeroPosition().z, 0.6f, 0.01f);
    SetAxes(0, 1);
    RunSeconds(1.0f);
    // The climb starts from the enter point's height of 0.1, and one second adds climbSpeed to it.
    EXPECT_NEAR(HeroPosition().y, 0.1f + action.climbSpeed * 1.0f, 0.15f);
    // The limit of 150 steps, or 3 seconds, turns a climb that does not end into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 150 && action.isUsingLadder; ++i) Run(1);
    SetAxes(0, 0);
    EXPECT_FALSE(action.isUsingLadder);
    EXPECT_FALSE(controller->customAction);
    EXPECT_TRUE(controller->body->useGravity);
    EXPECT_NEAR(HeroPosition().y, 4.0f, 0.05f);
    EXPECT_NEAR(HeroPosition().z, 2.3f, 0.05f);
    // The exit point lies on top of the wall, at 2 + 2 = 4. With gravity back on, the hero must
    // still be at that height after half a second.
    RunSeconds(0.5f);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(HeroPosition().y, 4.0f, 0.05f);
}

TEST_F(LadderTest, AnAutomaticLadderMountsOnTouch) {
    Floor();
    BuildLadder(true);
    BuildHero({0, 0, 0.2f});
    LadderAction& action = hero->AddComponent<LadderAction>();
    RunSeconds(0.6f);
    EXPECT_TRUE(action.isUsingLadder);
    Tap("Space");
    Run(2);
    EXPECT_FALSE(action.isUsingLadder);
    EXPECT_FALSE(controller->customAction);
}

class GenericActionTest : public CharacterTest {};

TEST_F(GenericActionTest, TheNearestVolumeIsValidatedOnceAndItsInputPlaysTheAction) {
    Floor();
    engine.BeginBuild();
    std::vector<std::string> events;
    auto makeVolume = [&](const char* name, Vec3 position) -> TriggerGenericAction& {
        SceneObject& volume = engine.CreateObject(name);
        volume.GetTransform().SetPosition(position);
        volume.AddComponent<BoxCollider>().isTrigger = true;
        volume.GetComponent<BoxCollider>()->size = {3, 3, 3};
        TriggerGenericAction& action = volume.AddComponent<TriggerGenericAction>();
        action.actionName = name;
        action.animationDuration = 0.5f;
        // name is copied into the listener because the parameter is gone by the time the event is
        // raised, while events is shared by reference so that both volumes write to one log.
        action.onValidate.AddListener(
            [&events, name](SceneObject& who) { events.push_back(std::string(name) + ":validate:" + who.Name()); });
        return action;
    };
    // The hero at z = 0 is inside both volumes, which span -1 to 2 and -0.1 to 2.9. Only the
    // distance to their centres, 0.5 against 1.4, separates them.
    makeVolume("near", {0, 1, 0.5f});
    makeVolume("far", {0, 1, 1.4f});
    engine.EndBuild();
    BuildHero();
    GenericAction& generic = hero->AddComponent<GenericAction>();
    generic.onEnterTriggerAction.AddListener(
        [&events](TriggerGenericAction& a) { events.push_back(a.actionName + ":enter"); });
    RunSeconds(0.3f);
    // Comparing the whole list also proves the order, that nothing repeats during 0.3 seconds of
    // contact, and that the far volume stays silent.
    EXPECT_EQ(events, (std::vector<std::string>{"near:validate:Hero", "near:enter"}));
    Tap("E");
    Run(2);
    EXPECT_TRUE(generic.isPlayingAction);
    EXPECT_TRUE(controller->customAction);
    RunSeconds(0.6f);
    EXPECT_FALSE(generic.isPlayingAction);
    EXPECT_FALSE(controller->customAction);
}

}  // namespace
}  // namespace varn::test

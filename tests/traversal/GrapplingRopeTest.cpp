/*
 * Takes a hero with a grappling rope through aiming, throwing and being pulled, and checks what
 * the rope, controller, input lock, animator, crosshair and event log show after exact numbers of
 * physics steps. Key taps count when Run advances the engine. The throw's two calls, ThrowRope and
 * ReadyToGrappleRope, come from the tests, because the fixture's default animator sends none. The
 * usual order is AimAndThrow, StartPullTo, Run. A pull that arrives or runs out of stamina ends
 * with a finish event, one broken off by the cancel input with a cancel event, and the tests count
 * both.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "packages/character/CharacterAnimatorParameters.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/gvGrapplingRopeBasic.h"

namespace varn::test {
namespace {

// Reads the state as a plain number, the same one the animator's GrapplingRopeState integer
// carries: in these tests 0 is idle, 1 aiming, 2 throwing and 3 being pulled.
int RopeState(const gvGrapplingRope& rope) {
    return rope.GrapplingRopeStateValue();
}

// A hero 11 units in front of a building's face, aiming at it through the camera behind it.
class GrapplingRopeTest : public HeroTest {
protected:
    // RecordEvents comes after BuildHero because it adds its listeners through the rope pointer
    // that BuildHero sets. Anything raised during start-up is therefore not in the log.
    void SetUp() override {
        StaticBox("Building", {0, 5, 12}, {10, 10, 2});  // front face at z = 11
        BuildHero();
        RecordEvents();
    }
    Animator& HeroAnimator() const { return *hero->GetComponent<Animator>(); }
};

// WireRope hands over the spring rope and two clips, so the hand transform and the audio source
// compared here must have been found by the rope's own start-up. The 0.5 equals the radius of the
// capsule built in MakeHeroBody.
TEST_F(GrapplingRopeTest, StartUpFindsTheCompanionsAndMakesTheRopeAvailable) {
    EXPECT_TRUE(rope->IsAvailable());
    EXPECT_EQ(hero->FindChild("RightHand"), rope->rightHandTransform.Get());
    EXPECT_EQ(rope->RightHand(), springRope->ThrowTransform());
    EXPECT_EQ(hero->FindChild("Rope")->GetComponent<AudioSource>(), rope->audioSource.Get());
    EXPECT_FLOAT_EQ(0.5f, rope->colliderRadius);
    EXPECT_EQ(Vec3(0, 2, 0), rope->lookAtOffset);
    EXPECT_EQ("0/10", counterText->text);
    EXPECT_FALSE(counterPanel->ActiveSelf());  // unlimited rope: no counter
    EXPECT_EQ(0, RopeState(*rope));
}

// In the default toggle mode the key is already up again when the step runs, and aiming still
// lasts until the next tap. The rope's flags, the strafing and the crosshair have to change
// together in both directions.
TEST_F(GrapplingRopeTest, PressingAimTogglesAimingOnAndOff) {
    Tap("T");
    Run(1);
    EXPECT_TRUE(rope->isAiming);
    EXPECT_TRUE(rope->IsOnAction());
    EXPECT_EQ(1, RopeState(*rope));
    EXPECT_EQ(1, HeroAnimator().GetInteger("GrapplingRopeState"));
    EXPECT_TRUE(controller->isStrafing);
    EXPECT_TRUE(crosshair->isAimActive);
    Run(1);
    Tap("T");
    Run(1);
    EXPECT_FALSE(rope->isAiming);
    EXPECT_FALSE(rope->IsOnAction());
    EXPECT_EQ(0, RopeState(*rope));
    EXPECT_FALSE(controller->isStrafing);
    EXPECT_FALSE(crosshair->isAimActive);
    EXPECT_EQ((std::vector<std::string>{"start", "cancel"}), events.entries);
}

// Press and Release are used apart because Tap lets go before a step has run. Five steps with the
// key held keep the aim, and the first step after the release ends it.
TEST_F(GrapplingRopeTest, InHoldModeReleasingTheAimInputCancels) {
    rope->aimHoldingButton = true;
    Press("T");
    Run(5);
    EXPECT_TRUE(rope->isAiming);
    Release("T");
    Run(1);
    EXPECT_FALSE(rope->isAiming);
    EXPECT_EQ((std::vector<std::string>{"start", "cancel"}), events.entries);
}

// The ray runs along +z from the camera at (0, 1.6, -3), so the accepted point keeps the height
// 1.6 and lies on the building's face, 14 units from the camera.
TEST_F(GrapplingRopeTest, TheAimRayLooksPastTheHerosOwnBody) {
    Tap("T");
    Run(1);
    // The camera's ray meets the hero's capsule first, then the building.
    EXPECT_TRUE(rope->isValidTarget);
    EXPECT_TRUE(Vec3::Approximately({0, 1.6f, 11}, rope->aimPosition, 1e-3f));
    EXPECT_TRUE(crosshair->isValid);
}

// No animation answers the throw in this fixture, so state 2 lasts until a test moves it on. The
// second velocity check, three steps later, shows that the upward speed is held at 0.5 instead of
// building up or decaying.
TEST_F(GrapplingRopeTest, ThrowingTurnsAimingIntoTheThrow) {
    Tap("T");
    Run(2);
    Tap("Mouse0");
    Run(1);
    EXPECT_EQ(2, RopeState(*rope));
    EXPECT_TRUE(rope->isThrowing);
    EXPECT_FALSE(rope->isAiming);
    EXPECT_TRUE(rope->IsOnAction());
    EXPECT_FALSE(crosshair->isAimActive);
    // While throwing, the vertical velocity is the multiplier itself: a slow drift upward.
    EXPECT_FLOAT_EQ(0.5f, hero->GetComponent<Rigidbody>()->velocity.y);
    Run(3);
    EXPECT_FLOAT_EQ(0.5f, hero->GetComponent<Rigidbody>()->velocity.y);
}

// The aim point is handed to the spring rope at this call and the sound plays once. The line gets
// its 501 points when the next step draws the rope.
TEST_F(GrapplingRopeTest, ThrowRopeSendsTheRopeToTheAimPoint) {
    AimAndThrow();
    rope->ThrowRope();
    EXPECT_TRUE(springRope->isOnAction);
    EXPECT_EQ(rope->aimPosition, springRope->targetPosition);
    EXPECT_EQ(1u, hero->FindChild("Rope")->GetComponent<AudioSource>()->OneShotCount());
    Run(1);
    EXPECT_EQ(501, ropeLine->PositionCount());
}

// The pull takes the hero away from input, gravity, ground check and normal animation all at once.
// Whatever ends a pull has to give these back, which the arrival and cancel tests check.
TEST_F(GrapplingRopeTest, ReadyToGrappleRopeStartsThePull) {
    AimAndThrow();
    rope->ThrowRope();
    rope->ReadyToGrappleRope();
    EXPECT_EQ(3, RopeState(*rope));
    EXPECT_TRUE(rope->isOnMoveAction);
    EXPECT_FALSE(rope->isThrowing);
    EXPECT_TRUE(input->lockInput);
    EXPECT_FALSE(hero->GetComponent<Rigidbody>()->useGravity);
    EXPECT_TRUE(controller->disableAnimations);
    EXPECT_TRUE(controller->disableCheckGround);
    EXPECT_TRUE(controller->isCrouching);
    EXPECT_TRUE(HeroAnimator().GetBool("IsCrouching"));
    EXPECT_EQ(3, HeroAnimator().GetInteger("GrapplingRopeState"));
    EXPECT_EQ(springRope->targetPosition + Vec3(0, 2, 0), rope->targetPosition);
    EXPECT_FLOAT_EQ(Vec3::Distance(rope->startPosition, rope->targetPosition), rope->targetDistance);
    Run(1);
    // The fixture's plain controller has this state but no transition into it, so the rope itself
    // must have started the cross-fade.
    EXPECT_EQ("GrapplingRopeMove", HeroAnimator().NextStateName());
}

// A length of 20 still gives speed 10 while 20.5 gives 50, and 49 gives 50 while 60 gives 100.
// Exactly 50 falls into neither neighbouring band, which is why each case sets the previous speed
// before its pull.
TEST_F(GrapplingRopeTest, ThePullsSpeedBandComesFromItsLength) {
    struct Case {
        float length;
        float previousSpeed;
        float expectedSpeed;
    };
    const Case cases[] = {
        {20.0f, 10.0f, 10.0f},  {20.5f, 10.0f, 50.0f}, {49.0f, 10.0f, 50.0f},
        {60.0f, 10.0f, 100.0f}, {50.0f, 10.0f, 10.0f}, {50.0f, 100.0f, 100.0f},  // exactly 50 keeps whatever it was
        {5.0f, 100.0f, 10.0f},
    };
    for (const Case& c : cases) {
        AimAndThrow();
        rope->moveSpeed = c.previousSpeed;
        const Vec3 start = HeroPosition();
        StartPullTo(start + Vec3(0, c.length - 2.0f, 0));  // straight up: the target is 2 above the rope's end
        ASSERT_FLOAT_EQ(c.length, rope->targetDistance);
        Run(1);
        EXPECT_EQ(c.expectedSpeed, rope->moveSpeed) << c.length << " after " << c.previousSpeed;
        // One hero serves all cases, so the pull is broken off and the hero put back at the
        // origin: the next AimAndThrow has to begin with an idle rope.
        rope->Interrupt();
        hero->GetTransform().SetPosition({0, 0, 0});
        Run(20);
    }
}

// Up and ahead, 10 units: the lift keeps the hero off the straight line until the end.
class TenUnitPullTest : public GrapplingRopeTest {
protected:
    // The rope adds 2 units of height to the end it is given, so (0, 4, 8) becomes (0, 6, 8),
    // whose length is 10. The arrival radius replaces the start-up value of 0.5, which lets a test
    // choose when, or whether, arrival ends the pull.
    void StartTenUnitPull(float arrivalRadius) {
        rope->gravityMultiplier = 1.0f;  // no drift before the pull
        AimAndThrow();
        StartPullTo(HeroPosition() + Vec3(0, 4.0f, 8.0f));
        ASSERT_FLOAT_EQ(10.0f, rope->targetDistance);
        rope->colliderRadius = arrivalRadius;
    }
    // Share of the pull's time that has passed, 1 at the target: at speed 10 over 10 units, 0.5 s
    // gives 0.5. It is not capped and may exceed 1.
    float NormalisedTime() const { return rope->timer * rope->moveSpeed / rope->targetDistance; }
};

// 50 steps of 0.02 s make 1 s, which at speed 10 covers the 10 units. Even with the hero on the
// target the pull is still running after that step; step 51 finishes it.
TEST_F(TenUnitPullTest, AtSpeedTenTheEndIsReachedAfterOneSecondAndThePullEndsAtTheNextStep) {
    StartTenUnitPull(0.0f);
    Run(50);
    EXPECT_EQ(10.0f, rope->moveSpeed);
    EXPECT_NEAR(1.0f, rope->timer, 1e-5f);
    EXPECT_NEAR(1.0f, NormalisedTime(), 1e-5f);
    EXPECT_TRUE(Vec3::Approximately(rope->targetPosition, HeroPosition(), 1e-3f));
    EXPECT_TRUE(rope->isOnMoveAction);
    Run(1);
    EXPECT_FALSE(rope->isOnMoveAction);
    EXPECT_EQ(1, events.Count("finish"));
}

TEST_F(TenUnitPullTest, FromTheEndOnTheDrawnRopeRetractsWhileThePullHoldsTheHeroThere) {
    // A distance cannot be negative, so a radius of -1 is out of reach and the hero stays held at
    // the target.
    StartTenUnitPull(-1.0f);  // no arrival: the pull only ends another way
    int steps = 0;
    // The cap of 100 steps stops the loop if the rope never lets go; about 50 are expected.
    while (springRope->isOnAction && steps < 100) {
        Run(1);
        ++steps;
    }
    EXPECT_GE(NormalisedTime(), 1.0f);
    // One step earlier the time was still below 1, so the rope let go in the first step that
    // reached the end.
    EXPECT_LT((rope->timer - kStep) * rope->moveSpeed / rope->targetDistance, 1.0f);
    EXPECT_FALSE(springRope->releaseImmediately);  // retracting, still drawn
    EXPECT_TRUE(rope->isOnMoveAction);
    Run(10);
    EXPECT_TRUE(rope->isOnMoveAction);
    EXPECT_TRUE(Vec3::Approximately(rope->targetPosition, HeroPosition(), 1e-2f));
    EXPECT_EQ(501, ropeLine->PositionCount());
}

// The rope's 2 units of extra height cancel the -2 here, so the target is level with the start and
// any height gained comes from offsetYCurve. Along z the position leads the straight line by one
// step's travel, 0.02 * 10 = 0.2 units, scaled by moveSpeedCurve.
TEST_F(GrapplingRopeTest, ThePathRisesAboveTheStraightLineAndLeadsIt) {
    rope->gravityMultiplier = 1.0f;
    AimAndThrow();
    const Vec3 start = HeroPosition();
    StartPullTo(start + Vec3(0, -2.0f, 10.0f));  // a flat pull of 10 units along +z
    Run(25);                                     // t = 0.5
    const float t = rope->timer * rope->moveSpeed / rope->targetDistance;
    const float straight = start.z + 10.0f * t;
    EXPECT_NEAR(straight + kStep * 10.0f * rope->moveSpeedCurve.Evaluate(t), rope->newPosition.z, 1e-3f);
    EXPECT_NEAR(start.y + rope->offsetYCurve.Evaluate(t), rope->newPosition.y, 1e-3f);
    EXPECT_GT(rope->newPosition.y, start.y);
    EXPECT_EQ(0.0f, hero->GetTransform().EulerAngles().x);
}

// The target lies (0, 3, 4) from the hero, 5 units away, which speed 10 covers in about 25 steps,
// so the limit of 60 leaves slack. Arrival undoes what ReadyToGrappleRope set, drops the rope at
// once and counts as a finish, not a cancel.
TEST_F(GrapplingRopeTest, ThePullEndsWithinTheColliderRadiusOfTheTarget) {
    AimAndThrow();
    StartPullTo(HeroPosition() + Vec3(0, 1.0f, 4.0f));
    int steps = 0;
    while (rope->isOnMoveAction && steps < 200) {
        Run(1);
        ++steps;
    }
    EXPECT_LT(steps, 60);
    EXPECT_LE(rope->remainDistance, rope->colliderRadius);
    EXPECT_EQ(0, RopeState(*rope));
    EXPECT_FALSE(rope->IsOnAction());
    EXPECT_FALSE(input->lockInput);
    EXPECT_TRUE(hero->GetComponent<Rigidbody>()->useGravity);
    EXPECT_FALSE(controller->disableCheckGround);
    EXPECT_FALSE(controller->isCrouching);
    EXPECT_FALSE(springRope->isOnAction);
    EXPECT_TRUE(springRope->releaseImmediately);
    EXPECT_EQ(1, events.Count("finish"));
    EXPECT_EQ(0, events.Count("cancel"));
}

TEST_F(GrapplingRopeTest, ThePullDrainsStaminaAndEndsWhenItRunsOut) {
    AimAndThrow();
    StartPullTo(HeroPosition() + Vec3(0, 18.0f, 0));  // 20 units: 2 s at speed 10
    controller->currentStamina = 5.0f;
    controller->currentStaminaRecoveryDelay = rope->staminaRecoveryDelay;
    int steps = 0;
    while (controller->currentStamina > 0.0f && steps < 100) {
        Run(1);
        ++steps;
    }
    // 20 per second takes the 5 left in 0.25 s: the step that crosses it empties the stamina.
    EXPECT_GE(static_cast<float>(steps) * kStep, 0.25f);
    EXPECT_LT(static_cast<float>(steps - 1) * kStep, 0.25f);
    EXPECT_EQ(0.0f, controller->currentStamina);
    EXPECT_FLOAT_EQ(rope->staminaRecoveryDelay, controller->currentStaminaRecoveryDelay);
    // The step that empties the stamina leaves the pull running. The next one finds it at zero and
    // ends the pull as a finish.
    EXPECT_TRUE(rope->isOnMoveAction);
    Run(1);
    EXPECT_FALSE(rope->isOnMoveAction);
    EXPECT_EQ(1, events.Count("finish"));
}

// The stamina is empty in both halves. The second tap works because a grapplingStamina of 0 takes
// stamina out of the decision.
TEST_F(GrapplingRopeTest, WithoutStaminaTheRopeTakesNoInput) {
    controller->currentStamina = 0.0f;
    controller->currentStaminaRecoveryDelay = 10.0f;
    Tap("T");
    Run(1);
    EXPECT_FALSE(rope->isAiming);
    Run(1);
    rope->grapplingStamina = 0.0f;  // stamina handling off
    Tap("T");
    Run(1);
    EXPECT_TRUE(rope->isAiming);
}

// The input is locked during a pull, yet the cancel key must still get through. The hero's state
// is restored in the same step, while the drawn line is checked as empty one step later.
TEST_F(GrapplingRopeTest, TheCancelInputInterruptsThePullWithoutFinishing) {
    AimAndThrow();
    StartPullTo(HeroPosition() + Vec3(0, 10.0f, 5.0f));
    Run(5);
    Tap("Y");
    Run(1);
    EXPECT_FALSE(rope->isOnMoveAction);
    EXPECT_FALSE(rope->IsOnAction());
    EXPECT_EQ(0, RopeState(*rope));
    EXPECT_FALSE(input->lockInput);
    EXPECT_TRUE(hero->GetComponent<Rigidbody>()->useGravity);
    EXPECT_FALSE(controller->disableAnimations);
    EXPECT_FALSE(controller->isCrouching);
    EXPECT_FLOAT_EQ(rope->colliderRadius, rope->remainDistance);
    EXPECT_EQ(1, events.Count("cancel"));
    EXPECT_EQ(0, events.Count("finish"));
    Run(1);
    EXPECT_EQ(0, ropeLine->PositionCount());
}

// An animation may still make its calls after the throw was cancelled. Both entry points therefore
// have to look at the state first; otherwise the late call would lock the input of a hero who is
// no longer throwing.
TEST_F(GrapplingRopeTest, ALateCallFromACancelledThrowChangesNothing) {
    AimAndThrow();
    Tap("Y");
    Run(1);
    ASSERT_EQ(0, RopeState(*rope));
    rope->ThrowRope();
    rope->ReadyToGrappleRope();
    EXPECT_FALSE(springRope->isOnAction);
    EXPECT_FALSE(rope->isOnMoveAction);
    EXPECT_FALSE(input->lockInput);
}

// The first cancel ends the aim and the other three find nothing running, so listeners of the
// cancel event must cope with repeats.
TEST_F(GrapplingRopeTest, ADeadHeroCancelsEveryFrame) {
    Tap("T");
    Run(1);
    controller->Damage(1000);
    ASSERT_TRUE(controller->IsDead());
    Run(4);
    EXPECT_FALSE(rope->isAiming);
    EXPECT_EQ(4, events.Count("cancel"));
}

// The call is logged and resets remainDistance, but raises no finish event, so listeners are not
// told of a pull that never took place.
TEST_F(GrapplingRopeTest, FinishingAPullThatIsNotRunningIsReported) {
    rope->FinishGrapplingMove(true);
    EXPECT_TRUE(Log::Contains("FinishGrapplingMove"));
    EXPECT_FLOAT_EQ(rope->colliderRadius, rope->remainDistance);
    EXPECT_EQ(0, events.Count("finish"));
}

// The rope changes the damage record it is shown, clearing activeRagdoll, so each hit needs a
// fresh record. Health goes 100, 100, 70, 40: blocked, let through without ragdoll, then let
// through with it.
TEST_F(GrapplingRopeTest, DamageDuringAPullIsIgnoredAndSoIsItsRagdollRequest) {
    int ragdolls = 0;
    controller->onActiveRagdoll.AddListener([&](const DamageRecord&) { ++ragdolls; });
    AimAndThrow();
    StartPullTo(HeroPosition() + Vec3(0, 10.0f, 5.0f));
    DamageRecord hit(30, true);
    controller->TakeDamage(hit);
    EXPECT_FLOAT_EQ(100.0f, controller->currentHealth);
    EXPECT_EQ(0, ragdolls);

    rope->noDamageOnAction = false;  // the damage goes through, the ragdoll still not
    DamageRecord second(30, true);
    controller->TakeDamage(second);
    EXPECT_FLOAT_EQ(70.0f, controller->currentHealth);
    EXPECT_FALSE(second.activeRagdoll);
    EXPECT_EQ(0, ragdolls);

    rope->Interrupt();  // no pull: both apply
    DamageRecord third(30, true);
    controller->TakeDamage(third);
    EXPECT_FLOAT_EQ(40.0f, controller->currentHealth);
    EXPECT_EQ(1, ragdolls);
}

class LimitedRopeTest : public GrapplingRopeTest {
protected:
    // The rope starts with an amount of 0. The extra step lets the counter react to the switch
    // from unlimited to limited before a test looks at it.
    void SetUp() override {
        GrapplingRopeTest::SetUp();
        rope->useUnlimitedRope = false;
        Run(1);
    }
};

// The refusal comes before the aim begins, so the log holds no start event.
TEST_F(LimitedRopeTest, WithNoRopeLeftAimingOnlyReportsIt) {
    EXPECT_TRUE(counterPanel->ActiveSelf());
    Tap("T");
    Run(1);
    EXPECT_FALSE(rope->isAiming);
    EXPECT_EQ((std::vector<std::string>{"empty"}), events.entries);
}

// SetAmount raises the collected event and refreshes the text. The second ThrowRope must leave the
// amount at 0, not -1, and the next aim then reports an empty rope.
TEST_F(LimitedRopeTest, AThrowUsesOneRopeAndNeverGoesBelowNone) {
    rope->SetAmount(1);
    EXPECT_EQ("1/10", counterText->text);
    AimAndThrow();
    rope->ThrowRope();
    EXPECT_EQ(0, rope->ropeAmount);
    EXPECT_EQ("0/10", counterText->text);
    rope->ThrowRope();  // the animation calling twice
    EXPECT_EQ(0, rope->ropeAmount);
    rope->Interrupt();
    Tap("T");
    Run(1);
    EXPECT_FALSE(rope->isAiming);
    EXPECT_EQ(1, events.Count("empty"));
    EXPECT_EQ(1, events.Count("collected 1"));
}

// The amount of 0 neither stops the throw nor drops to -1.
TEST_F(GrapplingRopeTest, AnUnlimitedRopeIsNotUsedUp) {
    AimAndThrow();
    rope->ThrowRope();
    EXPECT_EQ(0, rope->ropeAmount);
    EXPECT_TRUE(springRope->isOnAction);
}

// The building ends at x = 5, so a ray at x = 6 passes it. It starts at z = -3 and reaches 20
// units, hence 17. The throw key then leaves the rope aiming in state 1.
TEST_F(GrapplingRopeTest, AThrowNeedsAValidTarget) {
    cameraObject->GetTransform().SetPosition({6, 1.6f, -3});  // past the hero and the building
    Tap("T");
    Run(2);
    EXPECT_FALSE(rope->isValidTarget);
    EXPECT_FALSE(crosshair->isValid);
    Tap("Mouse0");
    Run(1);
    EXPECT_EQ(1, RopeState(*rope));
    EXPECT_FALSE(rope->isThrowing);
    // With nothing to hit the aim point is the ray's full reach.
    EXPECT_TRUE(Vec3::Approximately({6, 1.6f, 17}, rope->aimPosition, 1e-4f));
}

// A hero in the open with nothing but the floor around it.
class OpenGroundRopeTest : public HeroTest {};

// The same body that is skipped in front of a building is accepted when the ray meets nothing
// else. At height 1.6 the capsule's upper half-sphere, centred at 1.5 with radius 0.5, has its
// surface at about z = -0.49, inside the tolerance of 0.02.
TEST_F(OpenGroundRopeTest, WithNothingBehindItTheHerosOwnBodyIsTheTarget) {
    BuildHero();
    Tap("T");
    Run(1);
    EXPECT_TRUE(rope->isValidTarget);
    // The capsule's surface, where the camera's ray meets it (the body settles a little on the floor).
    EXPECT_TRUE(Vec3::Approximately({0, 1.6f, -0.5f}, rope->aimPosition, 2e-2f));
}

// BuildHero is not called, so the fixture's pointers stay null and the test works through its own
// reference.
TEST_F(OpenGroundRopeTest, WithoutItsCompanionsTheRopeStaysUnavailable) {
    engine.BeginBuild();
    SceneObject& body = engine.CreateObject("Lonely");
    auto& lonely = body.AddComponent<gvGrapplingRopeBasic>();
    engine.EndBuild();
    Run(3);
    EXPECT_FALSE(lonely.IsAvailable());
    Tap("T");
    Run(1);
    EXPECT_FALSE(lonely.isAiming);
    EXPECT_EQ(0, lonely.GrapplingRopeStateValue());
}

TEST_F(OpenGroundRopeTest, AHeroWithoutASpringRopeCannotUseTheRope) {
    BuildHero();
    rope->springRope = nullptr;
    // BuildHero has already made the rope available. Without this reset the check below could read
    // the flag left by the first start-up.
    rope->SetAvailable(false);
    rope->OnStart();  // the start-up again, now without the rope renderer
    Run(2);
    EXPECT_FALSE(rope->IsAvailable());
}

}  // namespace
}  // namespace varn::test

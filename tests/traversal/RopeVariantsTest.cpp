/*
 * Covers the rope variants on a complete hero: which inputs a weapon rope locks while aiming, a
 * throw and pull timed by the hero's animator, and pickups that refill a limited rope. In these
 * tests T starts or cancels aiming, Mouse0 throws and Y interrupts. The first fixture only places
 * a building, because its tests build heroes with different input and rope types. The pickup
 * fixture builds one plain hero and collects the events of rope and pickup in a single list, so
 * their order can be checked.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "traversal/HeroAnimatorController.h"
#include "traversal/gvGrapplingRopeCollectable.h"
#include "traversal/gvGrapplingRopeMelee.h"
#include "traversal/gvGrapplingRopeShooter.h"
#include "traversal/gvShooterMeleeInput.h"

namespace varn::test {
namespace {

class RopeVariantsTest : public HeroTest {
protected:
    void SetUp() override { StaticBox("Building", {0, 5, 12}, {10, 10, 2}); }
};

TEST_F(RopeVariantsTest, TheShooterRopeLocksMeleeAndShooterInputsWhileAiming) {
    BuildHero<gvShooterMeleeInput, gvGrapplingRopeShooter>();
    // The casts here and in the next tests rely on the types given to BuildHero and must be
    // changed together with them.
    auto& shooterRope = static_cast<gvGrapplingRopeShooter&>(*rope);
    auto& shooterInput = static_cast<gvShooterMeleeInput&>(*input);
    EXPECT_EQ(&shooterInput, shooterRope.shooterMeleeInput.Get());
    // One input component fills both references, since the shooter input also serves as the melee
    // input.
    EXPECT_EQ(&shooterInput, shooterRope.meleeCombatInput.Get());
    Tap("T");
    Run(2);
    EXPECT_TRUE(shooterInput.LockMeleeInput());
    EXPECT_TRUE(shooterInput.LockShooterInput());
    Tap("Mouse0");  // throws the rope, and neither attacks nor shoots
    Run(1);
    EXPECT_EQ(2, rope->GrapplingRopeStateValue());
    // Both locks are gone a frame after the throw, while the rope is still in use; they belong to
    // aiming and not to the whole action.
    EXPECT_FALSE(shooterInput.LockMeleeInput());
    EXPECT_FALSE(shooterInput.LockShooterInput());
    // Ends the throw so that the next T starts a fresh aim, which is then left by cancelling
    // instead of throwing.
    rope->Interrupt();
    Run(2);
    Tap("T");
    Run(2);
    EXPECT_TRUE(shooterInput.LockShooterInput());
    Tap("T");  // cancel
    Run(1);
    EXPECT_FALSE(shooterInput.LockMeleeInput());
    EXPECT_FALSE(shooterInput.LockShooterInput());
}

TEST_F(RopeVariantsTest, TheMeleeRopeLocksTheMeleeInputWhileAiming) {
    BuildHero<gvMeleeCombatInput, gvGrapplingRopeMelee>();
    auto& meleeInput = static_cast<gvMeleeCombatInput&>(*input);
    EXPECT_EQ(&meleeInput, static_cast<gvGrapplingRopeMelee&>(*rope).meleeCombatInput.Get());
    Tap("T");
    Run(2);
    EXPECT_TRUE(meleeInput.LockMeleeInput());
    // Interrupting is a third way out of aiming, besides throwing and cancelling, and it must
    // release the lock too.
    Tap("Y");  // interrupt
    Run(1);
    EXPECT_FALSE(meleeInput.LockMeleeInput());
}

TEST_F(RopeVariantsTest, AWeaponRopeOnAPlainInputSimplyHasNothingToLock) {
    BuildHero<gvThirdPersonInput, gvGrapplingRopeShooter>();
    auto& shooterRope = static_cast<gvGrapplingRopeShooter&>(*rope);
    EXPECT_EQ(nullptr, shooterRope.shooterMeleeInput.Get());
    Tap("T");
    Run(2);
    // The missing reference must not keep the hero from aiming.
    EXPECT_TRUE(rope->isAiming);
}

TEST_F(RopeVariantsTest, TheHeroAnimatorThrowsThenPullsTheHeroUpToTheBuilding) {
    Options options;
    options.heroAnimator = true;
    BuildHero(options);
    Animator& animator = *hero->GetComponent<Animator>();
    Tap("T");
    Run(10);
    EXPECT_EQ("RopeAim", animator.CurrentStateName());
    // Kept from before the throw, to check that the rope flies to the point aimed at then.
    const Vec3 aimed = rope->aimPosition;
    Tap("Mouse0");
    Run(1);
    // The throw animation lets go of the rope first, and only later starts the pull.
    int thrownAt = -1;
    int pulledAt = -1;
    // Stops at the first frame of the pull or after 60 frames. Both markers start at -1, so an
    // event that never comes fails the asserts below.
    for (int frame = 0; frame < 60 && pulledAt < 0; ++frame) {
        Run(1);
        // The test for a negative value keeps the first frame of the throw; without it later
        // frames would overwrite the number and the order check would fail.
        if (thrownAt < 0 && springRope->isOnAction) thrownAt = frame;
        if (rope->isOnMoveAction) pulledAt = frame;
    }
    ASSERT_GE(thrownAt, 0);
    ASSERT_GT(pulledAt, thrownAt);
    EXPECT_EQ(aimed, springRope->targetPosition);
    Run(1);
    // One frame into the pull the animator may still be blending, so the move state may be the
    // current one or the next.
    EXPECT_TRUE(animator.CurrentStateName() == "GrapplingRopeMove" || animator.NextStateName() == "GrapplingRopeMove");
    // At most 200 frames; the check after the loop tells an arrival from a pull that ran out of
    // time.
    for (int frame = 0; frame < 200 && rope->isOnMoveAction; ++frame) Run(1);
    EXPECT_FALSE(rope->isOnMoveAction);
    EXPECT_GT(HeroPosition().y, 2.5f);  // up at the building's face, 2 above the hook point
    EXPECT_GT(HeroPosition().z, 9.0f);
    Run(15);
    EXPECT_EQ(0, animator.GetInteger("GrapplingRopeState"));
    EXPECT_NE("RopeThrow", animator.CurrentStateName());
    EXPECT_NE("GrapplingRopeMove", animator.CurrentStateName());
}

class RopePickupTest : public HeroTest {
protected:
    void SetUp() override {
        BuildHero();
        RecordEvents();
        // A limited rope, so that the amount and its maximum decide whether a pickup is taken.
        rope->useUnlimitedRope = false;
        SceneObject& object = engine.CreateObject("RopePickup");
        object.AddComponent<BoxCollider>().isTrigger = true;
        pickup = &object.AddComponent<gvGrapplingRopeCollectable>();
        pickup->onCollected.AddListener([this] { events.entries.push_back("picked"); });
        pickup->onReachedMaxAmount.AddListener([this] { events.entries.push_back("full"); });
        heroCollider = hero->GetComponent<CapsuleCollider>();
    }
    gvGrapplingRopeCollectable* pickup = nullptr;
    CapsuleCollider* heroCollider = nullptr;
};

TEST_F(RopePickupTest, APickupUpToTheMaximumIsCollected) {
    rope->ropeAmount = 9;
    // Called by hand in place of a physics contact. Touching only makes the pickup remember the
    // hero's rope; collecting is a separate step.
    pickup->OnTriggerEnter(*heroCollider);
    EXPECT_EQ(rope, pickup->grapplingRope.Get());
    pickup->CollectGrapplingRope();
    // 9 plus the pickup's 1 reaches the maximum of 10 exactly, which is still accepted.
    EXPECT_EQ(10, rope->ropeAmount);
    EXPECT_EQ("10/10", counterText->text);
    // The rope reports the new amount before the pickup announces that it was taken.
    EXPECT_EQ((std::vector<std::string>{"collected 1", "picked"}), events.entries);
    Run(1);
    // The search includes inactive objects, so the pickup must really be gone and not just
    // switched off.
    EXPECT_EQ(nullptr, engine.FindIncludingInactive("RopePickup"));
}

// 10 plus 1 would be 11, over the maximum, so nothing is added, not even in part, and the pickup
// stays in the scene.
TEST_F(RopePickupTest, APickupPastTheMaximumIsRefusedAndKept) {
    rope->ropeAmount = 10;
    pickup->OnTriggerEnter(*heroCollider);
    pickup->CollectGrapplingRope();
    EXPECT_EQ(10, rope->ropeAmount);
    EXPECT_EQ((std::vector<std::string>{"full"}), events.entries);
    Run(1);
    EXPECT_NE(nullptr, engine.FindIncludingInactive("RopePickup"));
}

TEST_F(RopePickupTest, OnlyTheHeroTouchingThePickupCanCollectIt) {
    // No frame has run since the pickup was created, so no contact can have been reported.
    pickup->CollectGrapplingRope();  // nobody touched it yet
    EXPECT_EQ(0, rope->ropeAmount);
    hero->SetTag("Untagged");
    // The same collider as in the other tests, so it is the missing Player tag alone that keeps
    // the rope from being remembered.
    pickup->OnTriggerEnter(*heroCollider);
    EXPECT_EQ(nullptr, pickup->grapplingRope.Get());
    hero->SetTag("Player");
    pickup->Object().GetTransform().SetPosition(HeroPosition() + Vec3(0, 1, 0));  // a real touch
    // The frames let the physics step find the overlap and report it without a call from the test.
    Run(2);
    EXPECT_EQ(rope, pickup->grapplingRope.Get());
    pickup->amount = 3;
    pickup->CollectGrapplingRope();
    EXPECT_EQ(3, rope->ropeAmount);
    EXPECT_EQ(1, events.Count("collected 3"));
}

}  // namespace
}  // namespace varn::test

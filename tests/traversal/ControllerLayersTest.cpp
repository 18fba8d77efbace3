#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "packages/character/EquipArea.h"
#include "packages/character/Inventory.h"
#include "packages/character/MovementSpeed.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/EightWayTypeExtension.h"
#include "traversal/gvAnimatorParameters.h"
#include "traversal/gvCrossFadeExtension.h"
#include "traversal/gvEquipAreaControl.h"
#include "traversal/gvLadderAction.h"
#include "traversal/gvMatchTarget.h"
#include "traversal/gvThirdPersonCamera.h"
#include "traversal/gvThirdPersonMotorExtension.h"
#include "traversal/gvTriggerLadderAction.h"

namespace varn::test {
namespace {

class ControllerLayersTest : public HeroTest {
protected:
    void SetUp() override {
        BuildHero();
        Run(20);
    }
    Rigidbody& Body() const { return *hero->GetComponent<Rigidbody>(); }
    Animator& HeroAnimator() const { return *hero->GetComponent<Animator>(); }
};

TEST_F(ControllerLayersTest, LockingGravityStopsTheHeroDeadUntilItIsUnlocked) {
    Body().velocity = {3, -5, 1};
    controller->DisableGravity();
    EXPECT_TRUE(controller->LockGravity());
    EXPECT_EQ(Vec3::Zero(), Body().velocity);
    EXPECT_FALSE(Body().useGravity);
    EXPECT_TRUE(controller->IgnoreFalling());
    EXPECT_TRUE(HeroAnimator().GetBool("IgnoreFalling"));

    controller->EnableGravity();
    EXPECT_FALSE(controller->LockGravity());
    EXPECT_TRUE(Body().useGravity);
    EXPECT_EQ(Vec3::Zero(), Body().velocity);  // gravity back, the old speed not
    EXPECT_FALSE(HeroAnimator().GetBool("IgnoreFalling"));
}

TEST_F(ControllerLayersTest, ALockedHeroHangsInTheAir) {
    hero->GetTransform().SetPosition({0, 5, 0});
    Run(1);
    controller->SetLockGravity(true);
    Run(30);
    EXPECT_NEAR(5.0f, HeroPosition().y, 0.05f);
    controller->SetLockGravity(false);
    Run(30);
    EXPECT_LT(HeroPosition().y, 4.0f);
}

TEST_F(ControllerLayersTest, RotateToDirectionTurnsTheHeadingAtOnce) {
    struct Case {
        Vec3 direction;
        float expectedYaw;
    };
    const Case cases[] = {
        {{1, 0, 0}, 90.0f},
        {{0, 0, -1}, 180.0f},
        {{-1, 5, 0}, 270.0f},  // the vertical part is ignored
        {{0, -1, 0}, 30.0f},   // straight down: the hero keeps its own heading
    };
    for (const Case& c : cases) {
        hero->GetTransform().SetEulerAngles({0, 30, 0});
        controller->RotateToDirection(c.direction, true);
        EXPECT_NEAR(c.expectedYaw, hero->GetTransform().EulerAngles().y, 1e-3f)
            << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    }
}

TEST_F(ControllerLayersTest, RotateToDirectionLeavesABusyHeroAlone) {
    struct Case {
        const char* what;
        void (*setUp)(gvThirdPersonController&);
    };
    const Case cases[] = {
        {"custom action", [](gvThirdPersonController& c) { c.customAction = true; }},
        {"ragdolled", [](gvThirdPersonController& c) { c.isRagdolled = true; }},
        {"sliding", [](gvThirdPersonController& c) { c.isSliding = true; }},
        {"in the air without turning",
         [](gvThirdPersonController& c) {
             c.isGrounded = false;
             c.jumpAndRotate = false;
         }},
    };
    for (const Case& c : cases) {
        hero->GetTransform().SetEulerAngles({0, 30, 0});
        c.setUp(*controller);
        controller->RotateToDirection(Vec3{1, 0, 0}, true);
        EXPECT_NEAR(30.0f, hero->GetTransform().EulerAngles().y, 1e-3f) << c.what;
        controller->customAction = controller->isRagdolled = controller->isSliding = false;
        controller->isGrounded = controller->jumpAndRotate = true;
    }
}

TEST_F(ControllerLayersTest, ResetStaminaFillsItUp) {
    controller->currentStamina = 3.0f;
    controller->ResetStamina();
    EXPECT_EQ(controller->maxStamina, controller->currentStamina);
}

TEST_F(ControllerLayersTest, ChangingTheMaximumHealthIsAnnounced) {
    std::vector<float> heard;
    controller->onChangeMaxHealth.AddListener([&](float value) { heard.push_back(value); });
    controller->ChangeMaxHealth(150);
    EXPECT_EQ(150, controller->maxHealth);
    EXPECT_EQ(std::vector<float>{150.0f}, heard);
}

TEST_F(ControllerLayersTest, TheFallDamageCheckMeasuresFromTheHighestPoint) {
    struct Case {
        float heightReached;
        float minHeight;
        float verticalVelocity;
        float expectedHealth;
    };
    const Case cases[] = {
        {10.0f, 4.0f, -20.0f, 40.0f},   // (10 - 0 - 4) x 10 = 60
        {10.0f, 4.0f, -5.0f, 100.0f},   // not falling fast enough
        {3.0f, 4.0f, -20.0f, 100.0f},   // not far enough
        {10.0f, 0.0f, -20.0f, 100.0f},  // a minimum height of 0 turns the check off
        {6.55f, 4.0f, -20.0f, 75.0f},   // 25.5 truncated to 25
    };
    for (const Case& c : cases) {
        controller->ResetHealth();
        hero->GetTransform().SetPosition({0, 0, 0});
        controller->heightReached = c.heightReached;
        Body().velocity = {0, c.verticalVelocity, 0};
        controller->KLTCheckFallDamage(c.minHeight, -10.0f);
        EXPECT_FLOAT_EQ(c.expectedHealth, controller->currentHealth) << c.heightReached << " / " << c.minHeight;
    }
}

TEST_F(ControllerLayersTest, AHeroCanStandUpUnlessACeilingIsInTheWay) {
    controller->isCrouching = true;
    EXPECT_TRUE(controller->CanExitCrouch(false));  // no check unless asked for
    EXPECT_TRUE(controller->CanExitCrouch(true));   // its own capsule is no ceiling
    // The probe reaches from the capsule's upper sphere to crouchHeadDetect above it.
    StaticBox("Ceiling", {0, 1.8f, 0}, {4, 0.2f, 4});
    EXPECT_TRUE(controller->CanExitCrouch(false));
    EXPECT_FALSE(controller->CanExitCrouch(true));
    EXPECT_EQ("Ceiling", controller->groundHit.collider->Object().Name());
}

TEST_F(ControllerLayersTest, TheDeathAnimationOnlyPlaysForADeadHero) {
    controller->input = {1, 0, 1};
    controller->DeadAnimation();
    EXPECT_FALSE(HeroAnimator().GetBool("IsDead"));
    EXPECT_EQ(Vec3(1, 0, 1), controller->input);
    controller->Damage(500);
    controller->DeadAnimation();
    EXPECT_TRUE(HeroAnimator().GetBool("IsDead"));
    EXPECT_EQ(Vec3::Zero(), controller->input);
}

TEST_F(ControllerLayersTest, ResettingTheInputParametersPutsTheAnimatorAtRest) {
    Animator& a = HeroAnimator();
    a.SetBool("IsSprinting", true);
    a.SetBool("IsCrouching", true);
    a.SetBool("IsGrounded", false);
    a.SetFloat("InputMagnitude", 1.0f);
    a.SetFloat("GroundDistance", 3.0f);
    controller->ResetInputAnimatorParameters();
    EXPECT_FALSE(a.GetBool("IsSprinting"));
    EXPECT_FALSE(a.GetBool("IsCrouching"));
    EXPECT_TRUE(a.GetBool("IsGrounded"));
    EXPECT_EQ(0.0f, a.GetFloat("InputMagnitude"));
    EXPECT_EQ(0.0f, a.GetFloat("GroundDistance"));
}

TEST_F(ControllerLayersTest, ARollNeedsMovementGroundAndStamina) {
    auto& layer = static_cast<gvThirdPersonInput&>(*input);
    controller->input = {0, 0, 1};
    EXPECT_TRUE(layer.RollConditions());
    struct Case {
        const char* what;
        void (*setUp)(gvThirdPersonController&);
    };
    const Case cases[] = {
        {"no movement", [](gvThirdPersonController& c) { c.input = Vec3::Zero(); }},
        {"in the air", [](gvThirdPersonController& c) { c.isGrounded = false; }},
        {"tired", [](gvThirdPersonController& c) { c.currentStamina = c.rollStamina; }},
        {"jumping", [](gvThirdPersonController& c) { c.isJumping = true; }},
        {"sliding", [](gvThirdPersonController& c) { c.isSliding = true; }},
        {"in an action", [](gvThirdPersonController& c) { c.customAction = true; }},
        {"rolling already", [](gvThirdPersonController& c) { c.isRolling = true; }},
    };
    for (const Case& c : cases) {
        const float stamina = controller->currentStamina;
        c.setUp(*controller);
        EXPECT_FALSE(layer.RollConditions()) << c.what;
        controller->input = {0, 0, 1};
        controller->isGrounded = true;
        controller->isJumping = controller->isSliding = controller->customAction = controller->isRolling = false;
        controller->currentStamina = stamina;
    }
    controller->isRolling = true;
    controller->canRollAgain = true;
    EXPECT_TRUE(layer.RollConditions());
}

TEST_F(ControllerLayersTest, TheBasicInputLockIsLeftToTheController) {
    input->SetLockBasicInput(true);
    EXPECT_FALSE(input->lockBasicInput);
}

TEST_F(ControllerLayersTest, TheMotorKnowsTheRopeAndItsPull) {
    EXPECT_EQ(rope, controller->kltGrapplingRope.Get());
    EXPECT_TRUE(controller->IsGrapplingRopeAvailable());
    EXPECT_FALSE(controller->IsGrapplingRopeOnAction());
    Tap("T");
    Run(1);
    EXPECT_TRUE(controller->IsGrapplingRopeOnAction());
    EXPECT_FALSE(controller->IsGrapplingRopeOnMoveAction());
    EXPECT_FALSE(controller->IgnoreDamageGrapplingRope());
    rope->SetAvailable(false);
    EXPECT_FALSE(controller->IsGrapplingRopeOnAction());
}

// A ladder whose entry point stands at height 1 beside the hero.
class LadderTest : public HeroTest {
protected:
    void SetUp() override {
        Options options;
        options.multiJump = false;
        BuildHero(options);
        ladderAction = &hero->AddComponent<gvLadderAction>();
        SceneObject& ladderObject = engine.CreateObject("Ladder");
        ladder = &ladderObject.AddComponent<gvTriggerLadderAction>();
        SceneObject& entry = engine.CreateObject("Entry", &ladderObject);
        entry.GetTransform().SetPosition({2, 1, 0});
        ladder->matchTargetEnter = entry.Self();
        ladderAction->targetLadder = ladder;
        Run(20);
    }
    Vec3 EntryPoint() const { return ladder->matchTargetEnter->GetTransform().Position(); }

    gvLadderAction* ladderAction = nullptr;
    gvTriggerLadderAction* ladder = nullptr;
};

TEST_F(LadderTest, AMovableEntryPointComesToTheHerosHeight) {
    hero->GetTransform().SetPosition({0, 3, 0});
    ladder->isStaticEnterMatchTarget = false;
    ladderAction->TriggerEnterLadder();
    EXPECT_TRUE(Vec3::Approximately({2, 3.1f, 0}, EntryPoint()));
    EXPECT_TRUE(ladderAction->isEnterLadder);
}

TEST_F(LadderTest, AStaticEntryPointStaysWhereItIs) {
    hero->GetTransform().SetPosition({0, 3, 0});
    ladderAction->TriggerEnterLadder();
    EXPECT_EQ(Vec3(2, 1, 0), EntryPoint());
}

TEST_F(LadderTest, TheEnterInputWaitsForAHeroThatIsFreeToAct) {
    ladderAction->useOnlyOnGrounded = true;
    controller->isJumping = true;
    Tap("E");
    Run(1);
    EXPECT_FALSE(ladderAction->isEnterLadder);
    controller->isJumping = false;
    Run(1);
    Tap("E");
    Run(1);
    EXPECT_TRUE(ladderAction->isEnterLadder || ladderAction->isUsingLadder);
}

TEST(EquipAreaControlTest, AnItemIsEquippedInOneSlotOfAnAreaAtMost) {
    Engine engine;
    SceneObject& owner = engine.CreateObject("Hero");
    owner.AddComponent<Inventory>();
    SceneObject& areaObject = engine.CreateObject("RightHand", &owner);
    auto& area = areaObject.AddComponent<EquipArea>();
    area.SetSlotCount(3);
    auto& control = areaObject.AddComponent<gvEquipAreaControl>();
    control.area = &area;
    engine.Step(0.02f);

    const InventoryItem sword{7, "Sword", "Melee", 1};
    const InventoryItem axe{8, "Axe", "Melee", 1};
    area.PickUpItem(0, sword);
    area.PickUpItem(1, axe);
    area.PickUpItem(2, sword);
    EXPECT_FALSE(area.Slot(0)->HasItem());
    EXPECT_EQ(8, area.Slot(1)->item.id);
    EXPECT_EQ(7, area.Slot(2)->item.id);
}

TEST(EightWayTypeTest, AnInputIsReadAsOneOfEightDirectionsOrNone) {
    struct Case {
        Vec2 input;
        gv8WayType expected;
    };
    const Case cases[] = {
        {{0, 0}, gv8WayType::None},
        {{0.3f, 0.3f}, gv8WayType::None},
        {{0.5f, 0}, gv8WayType::East},
        {{0.25f, 0.6f}, gv8WayType::None},
        {{0.24f, 0.6f}, gv8WayType::North},
        {{0.5f, 0.5f}, gv8WayType::NorthEast},
        {{1, -1}, gv8WayType::SouthEast},
        {{0.1f, -0.7f}, gv8WayType::South},
        {{-0.5f, -0.5f}, gv8WayType::SouthWest},
        {{-0.9f, 0.2f}, gv8WayType::West},
        {{-0.6f, 0.8f}, gv8WayType::NorthWest},
        {{0.4f, 0}, gv8WayType::None},
        {{0.5f, 0.25f}, gv8WayType::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, EightWayTypeExtension::Get8WayType(c.input)) << c.input.x << ", " << c.input.y;
        // The 3D form reads x and z.
        EXPECT_EQ(c.expected, EightWayTypeExtension::Get8WayType(Vec3{c.input.x, 9.0f, c.input.y}));
    }
}

TEST(EightWayTypeTest, ClampInputKeepsOnlyTheSigns) {
    EXPECT_EQ(Vec2(1, -1), EightWayTypeExtension::ClampInput(Vec2{0.01f, -3.0f}));
    EXPECT_EQ(Vec2(0, 1), EightWayTypeExtension::ClampInput(Vec2{0.0f, 0.2f}));
    EXPECT_EQ(Vec2(-1, 0), EightWayTypeExtension::ClampInput(Vec2{-0.5f, 0.0f}));
    EXPECT_EQ(Vec3(1, 0.5f, -1), EightWayTypeExtension::ClampInput(Vec3{2.0f, 0.5f, -0.1f}));
}

TEST(TraversalHelpersTest, TheParameterIdentifiersAreTheAnimatorHashesOfTheirNames) {
    EXPECT_EQ(Animator::StringToHash("AnimationSpeed"), gvAnimatorParameters::AnimationSpeed);
    EXPECT_EQ(Animator::StringToHash("HorizontalInput"), gvAnimatorParameters::HorizontalInput);
    EXPECT_EQ(Animator::StringToHash("VerticalInput"), gvAnimatorParameters::VerticalInput);
    EXPECT_EQ(Animator::StringToHash("MoveSet_ID"), gvAnimatorParameters::MoveSet_ID);
    EXPECT_EQ(Animator::StringToHash("HorizontalVelocity"), gvAnimatorParameters::HorizontalVelocity);
    EXPECT_EQ(Animator::StringToHash("IgnoreFalling"), gvAnimatorParameters::IgnoreFalling);
    EXPECT_EQ(Animator::StringToHash("IgnoreGravity"), gvAnimatorParameters::IgnoreGravity);
    EXPECT_EQ(Animator::StringToHash("FlipAnimation"), gvAnimatorParameters::FlipAnimation);
}

TEST(TraversalHelpersTest, ACopiedMovementSpeedIsIndependent) {
    MovementSpeed speed;
    speed.walkSpeed = 1.5f;
    speed.rotateWithCamera = true;
    speed.crouchSpeed = 0.7f;
    MovementSpeed copy = gvThirdPersonMotorExtension::DeepCopyMovementSpeed(speed);
    speed.walkSpeed = 9.0f;
    EXPECT_EQ(1.5f, copy.walkSpeed);
    EXPECT_TRUE(copy.rotateWithCamera);
    EXPECT_EQ(0.7f, copy.crouchSpeed);
    EXPECT_EQ(speed.sprintSpeed, copy.sprintSpeed);
}

TEST(TraversalHelpersTest, ACrossFadeDataPlaysOnTheAnimator) {
    Engine engine;
    auto& animator = engine.CreateObject("Figure").AddComponent<Animator>();
    animator.SetController(AnimatorControllerBuilder("Figure")
                               .Layer("Base Layer")
                               .State("Idle", 1.0f, true)
                               .State("Wave", 2.0f, true)
                               .Build());
    engine.Step(0.02f);
    gvCrossFadeExtension::CrossFadeInFixedTime(animator, gvCrossFadeData{"Wave", 0, 0.5f, 0.25f});
    engine.Step(0.02f);
    EXPECT_EQ("Wave", animator.NextStateName());
    engine.Step(0.3f);
    EXPECT_EQ("Wave", animator.CurrentStateName());

    gvCrossFadeExtension::CrossFade(animator, gvCrossFadeData{"Idle", 0, 0.0f, 0.5f});
    engine.Step(0.02f);
    EXPECT_EQ("Idle", animator.NextStateName());

    const gvMatchTarget match;
    EXPECT_EQ(0.0f, match.matchTime.start);
    EXPECT_EQ(0.9f, match.matchTime.end);
}

TEST(TraversalHelpersTest, TheCameraInstanceIsTheScenesThirdPersonCamera) {
    Engine engine;
    EXPECT_EQ(nullptr, gvThirdPersonCamera::Instance());
    auto& camera = engine.CreateObject("Rig").AddComponent<gvThirdPersonCamera>();
    EXPECT_EQ(&camera, gvThirdPersonCamera::Instance());
    engine.Destroy(camera.Object());
    engine.Step(0.02f);
    EXPECT_EQ(nullptr, gvThirdPersonCamera::Instance());
}

}  // namespace
}  // namespace varn::test

/*
 * Checks which named framing the third-person camera uses and whether it gets there at once or by
 * blending. States are set either directly on the camera or through the input component, which
 * chooses one from the hero's posture and aim unless a custom state is set. Because that choice is
 * made while the engine steps, a test runs a frame after each change before it reads the state
 * name.
 */
#include "CharacterFixture.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterMeleeInput.h"
#include "packages/character/ShooterWeapon.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

namespace varn::test {
namespace {

class CameraStateTest : public CharacterTest {};

TEST_F(CameraStateTest, EveryNamedStateExists) {
    Floor();
    BuildHero();
    for (const char* name : {"Default", "Crouch", "Strafing", "Aiming", "CrouchingAiming", "GrapplingRope"})
        EXPECT_NE(tpCamera->FindState(name), nullptr) << name;
}

TEST_F(CameraStateTest, AnAbruptChangeJumpsASmoothOneBlends) {
    Floor();
    BuildHero();
    inputComponent->ignoreTpCamera = true;  // the posture would choose the state otherwise
    Run(2);
    const float start = tpCamera->CurrentFraming().defaultDistance;
    const float aiming = tpCamera->FindState("Aiming")->defaultDistance;
    ASSERT_NE(start, aiming);

    tpCamera->ChangeState("Aiming", false);
    // No step has run since the call, so the jump must be complete when ChangeState returns.
    EXPECT_FLOAT_EQ(tpCamera->CurrentFraming().defaultDistance, aiming);

    const float rope = tpCamera->FindState("GrapplingRope")->defaultDistance;
    tpCamera->ChangeState("GrapplingRope", true);
    Run(1);
    const float blended = tpCamera->CurrentFraming().defaultDistance;
    // One step into the blend the distance must lie strictly between the two states. The check
    // also relies on the rope state being the farther one.
    EXPECT_GT(blended, aiming);
    EXPECT_LT(blended, rope);
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(tpCamera->CurrentFraming().defaultDistance, rope);
    EXPECT_EQ(tpCamera->CurrentStateName(), "GrapplingRope");
}

TEST_F(CameraStateTest, TheCameraFollowsBehindTheTarget) {
    Floor();
    BuildHero({3, 0, 4});
    Run(3);
    const Vec3 camera = cameraObject->GetTransform().Position();
    const CameraState& framing = tpCamera->CurrentFraming();
    // The hero stands at (3, 0, 4) facing +z, so the camera shares its x and sits defaultDistance
    // back along z.
    EXPECT_NEAR(camera.x, 3.0f, 1e-3f);
    EXPECT_NEAR(camera.y, framing.height, 1e-3f);
    EXPECT_NEAR(camera.z, 4.0f - framing.defaultDistance, 1e-3f);
    EXPECT_FLOAT_EQ(cameraObject->GetComponent<Camera>()->fieldOfView, framing.fov);
}

TEST_F(CameraStateTest, AnUnknownStateIsReportedOnceAndChangesNothing) {
    Floor();
    BuildHero();
    Run(2);
    tpCamera->ChangeState("Nowhere", true);
    tpCamera->ChangeState("Nowhere", false);
    EXPECT_EQ(Log::Count("no camera state 'Nowhere'"), 1u);
    EXPECT_EQ(tpCamera->CurrentStateName(), "Default");
}

TEST_F(CameraStateTest, PostureChoosesTheStateAndACustomStateWins) {
    Floor();
    BuildHero();
    Run(2);
    controller->Crouch();
    Run(1);
    EXPECT_EQ(tpCamera->CurrentStateName(), "Crouch");
    // This second call stands the hero up again, so that the crouch state cannot hide the strafing
    // one.
    controller->Crouch();
    controller->SetStrafing(true);
    Run(1);
    EXPECT_EQ(tpCamera->CurrentStateName(), "Strafing");
    inputComponent->ChangeCameraState("GrapplingRope", true);
    Run(1);
    EXPECT_EQ(tpCamera->CurrentStateName(), "GrapplingRope");
    inputComponent->ResetCameraState();
    Run(1);
    // Strafing was never switched off, so dropping the custom state leads back to it and not to
    // Default.
    EXPECT_EQ(tpCamera->CurrentStateName(), "Strafing");
}

class ShooterCameraTest : public CharacterTest {
protected:
    ShooterMeleeInput& BuildArmedHero() {
        ShooterMeleeInput& input = BuildHero<ShooterMeleeInput>();
        engine.BeginBuild();
        SceneObject& gun = engine.CreateObject("Gun", hero);
        weapon = &gun.AddComponent<ShooterWeapon>();
        hero->AddComponent<ShooterManager>();
        engine.EndBuild();
        return input;
    }
    ShooterWeapon* weapon = nullptr;
};

TEST_F(ShooterCameraTest, AimingChoosesTheAimingStatesOrTheWeaponsOwn) {
    Floor();
    ShooterMeleeInput& input = BuildArmedHero();
    Run(2);
    Press("Mouse1");
    Run(2);
    ASSERT_TRUE(input.isAiming);
    EXPECT_EQ(tpCamera->CurrentStateName(), "Aiming");
    EXPECT_TRUE(controller->isStrafing);
    controller->Crouch();
    Run(1);
    EXPECT_EQ(tpCamera->CurrentStateName(), "CrouchingAiming");
    // The weapon's own state name takes the place of CrouchingAiming, even when it is set while
    // the hero is already aiming.
    weapon->customCrouchAimCameraState = "GrapplingRope";
    Run(1);
    EXPECT_EQ(tpCamera->CurrentStateName(), "GrapplingRope");
    Release("Mouse1");
    Run(2);
    EXPECT_FALSE(input.isAiming);
    EXPECT_FALSE(controller->isStrafing);
    // Releasing the button ends both aiming and strafing, but the hero is still crouched, so the
    // state is not Default.
    EXPECT_EQ(tpCamera->CurrentStateName(), "Crouch");
}

}  // namespace
}  // namespace varn::test

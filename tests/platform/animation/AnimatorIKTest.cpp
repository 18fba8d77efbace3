/*
 * Covers the inverse kinematics side of the Animator and its lookup of bones by role. For the
 * first, a receiver component on the animated object is called back during a frame for layers
 * marked with IKPass, and writes goals and weights that the tests read from the animator
 * afterwards. For the second, a small hierarchy is built below the animator and searched by role
 * name, with no controller set.
 */
#include "AnimationTestSupport.h"
#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/engine/Reflect.h"

namespace varn::test {
namespace {

// Pins the hands to two target objects from the IK pass, and remembers its calls.
class HandPinner : public Component, public AnimatorIKReceiver {
    VARN_COMPONENT(HandPinner)

    ObjectRef rightTarget;
    std::vector<int> layers;
    bool sawPass = false;

    void OnAnimatorIK(int layer) override {
        // Recorded before the target is checked, so calls are counted even in tests that set no
        // target.
        layers.push_back(layer);
        Animator* animator = Object().GetComponent<Animator>();
        // Overwritten on each call, so it tells whether the latest call came inside the pass.
        sawPass = animator->InIKPass();
        // Without a target nothing is written, and the goals keep whatever was set on the animator
        // from outside.
        if (!rightTarget) return;
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
        animator->SetIKPosition(AvatarIKGoal::RightHand, rightTarget->GetTransform().Position());
        animator->SetIKRotation(AvatarIKGoal::RightHand, rightTarget->GetTransform().Rotation());
    }
};

class AnimatorIKTest : public AnimatorFixture {
protected:
    void SetUp() override {
        AnimatorFixture::SetUp();
        Use(AnimatorControllerBuilder("Rider")
                .Layer("Base Layer")
                .IKPass()
                .State("Sit", 1.0f, true)
                .Layer("Face")
                .State("Blink")
                .Layer("Arms")
                .IKPass()
                .State("Grip")
                .Build());
        pinner = &hero->AddComponent<HandPinner>();
    }
    HandPinner* pinner = nullptr;
};

TEST_F(AnimatorIKTest, PassCallsReceiversOncePerIKLayerWithGoalsStored) {
    SceneObject& grip = engine.CreateObject("Grip");
    grip.GetTransform().SetPosition({0.4f, 1.1f, 0.6f});
    grip.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    pinner->rightTarget = grip;
    Frames(2);
    // Layers 0 and 2 ask for the pass and layer 1 does not, so two frames give 0, 2 twice. The
    // frame that enters the states already has its pass.
    EXPECT_EQ(pinner->layers, (std::vector<int>{0, 2, 0, 2}));
    EXPECT_TRUE(pinner->sawPass);
    // The flag is true only while receivers are being called, and is off again once the frame has
    // ended.
    EXPECT_FALSE(animator->InIKPass());
    Vec3 position = animator->GetIKPosition(AvatarIKGoal::RightHand);
    EXPECT_NEAR(position.x, 0.4f, 1e-5f);
    EXPECT_NEAR(position.y, 1.1f, 1e-5f);
    EXPECT_NEAR(position.z, 0.6f, 1e-5f);
    // Rotations are compared by the angle between them, which avoids comparing quaternion
    // components that may differ in sign for the same rotation.
    EXPECT_LT(Quat::Angle(animator->GetIKRotation(AvatarIKGoal::RightHand), Quat::Euler(0.0f, 90.0f, 0.0f)), 0.01f);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    // Goals nobody touched keep their defaults.
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
}

TEST_F(AnimatorIKTest, DisabledReceiversAndDisabledAnimatorsGetNoPass) {
    pinner->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(pinner->layers.empty());
    // The receiver is switched back on first, so that the disabled animator is the only reason
    // left for the missing call.
    pinner->SetEnabled(true);
    animator->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(pinner->layers.empty());
}

TEST_F(AnimatorIKTest, WeightsAreClampedAndStayUntilChanged) {
    // These are set outside the pass: 1.7 is cut to 1, -0.2 is raised to 0, and 0.35 is kept.
    // Three frames follow to show that a step does not reset them.
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.7f);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, -0.2f);
    animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, 0.35f);
    Frames(3);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.35f);
}

class BoneTest : public AnimatorFixture {
protected:
    void SetUp() override {
        AnimatorFixture::SetUp();
        // Parents come first, since each object is created under an existing one. The left hand
        // gets a name that differs from its role, which the renaming test relies on.
        SceneObject& armature = engine.CreateObject("Armature", hero);
        SceneObject& hips = engine.CreateObject("Hips", &armature);
        SceneObject& spine = engine.CreateObject("Spine", &hips);
        SceneObject& shoulder = engine.CreateObject("RightShoulder", &spine);
        rightHand = &engine.CreateObject("RightHand", &shoulder);
        engine.CreateObject("Rig_L_Hand", &spine);
    }
    SceneObject* rightHand = nullptr;
};

TEST_F(BoneTest, BonesAreFoundByRoleNameAnywhereBelowTheAnimator) {
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightHand), &rightHand->GetTransform());
    EXPECT_EQ(&animator->GetBoneTransform(HumanBone::Hips)->Object(), hero->FindChild("Armature/Hips"));
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), nullptr);
    // The second failed lookup is deliberate: it returns null again, but the message must appear
    // only once.
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::Head), nullptr);
    EXPECT_EQ(Log::Count("Animator on 'Hero': no bone for Head: no descendant is named 'Head'"), 1u);
}

TEST_F(BoneTest, RigsWithOtherNamesMapTheirRoles) {
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::LeftHand), nullptr);
    // The lookup before this failed under the default name. Setting a name must make the next
    // lookup search again, not repeat the earlier failure.
    animator->SetBoneName(HumanBone::LeftHand, "Rig_L_Hand");
    Transform* left = animator->GetBoneTransform(HumanBone::LeftHand);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Object().Name(), "Rig_L_Hand");
}

TEST_F(BoneTest, DestroyedOrMovedBonesAreNotReturned) {
    ASSERT_NE(animator->GetBoneTransform(HumanBone::RightHand), nullptr);
    // The bone was found a moment ago and still exists, but it is no longer below the animator. A
    // remembered result therefore has to be checked against the hierarchy before it is returned.
    rightHand->SetParent(nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightHand), nullptr);
    // Directly under hero is a different place from before, and it is found there too, since depth
    // does not matter.
    rightHand->SetParent(hero);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightHand), &rightHand->GetTransform());
    engine.Destroy(*rightHand);
    Frames(1);
    EXPECT_EQ(animator->GetBoneTransform(HumanBone::RightHand), nullptr);
}

TEST(HumanBoneTest, RoleNamesAreTheDocumentedObjectNames) {
    EXPECT_STREQ(HumanBoneName(HumanBone::Hips), "Hips");
    EXPECT_STREQ(HumanBoneName(HumanBone::UpperChest), "UpperChest");
    EXPECT_STREQ(HumanBoneName(HumanBone::LeftLowerArm), "LeftLowerArm");
    EXPECT_STREQ(HumanBoneName(HumanBone::RightFoot), "RightFoot");
    EXPECT_STREQ(HumanBoneName(HumanBone::RightToes), "RightToes");
    // The count itself is not a role, and it yields an empty string, not null.
    EXPECT_STREQ(HumanBoneName(static_cast<HumanBone>(kHumanBoneCount)), "");
}

}  // namespace

VARN_REGISTER(HandPinner, Component) {
    type.Field("rightTarget", &HandPinner::rightTarget);
}

}  // namespace varn::test

/*
 * Changes the hero between its five forms through the manager's form calls and checks that one
 * body and one camera rig remain active, with the pose, the saved form and TraficTags passed on.
 * StartAs saves the form before the first frame, because the manager chooses its starting body
 * then. It clears the call log last, so the activations counted later come from the test's own
 * calls.
 */
#include <gtest/gtest.h>

#include "OpenWorld.h"
#include "keys/PrefKeys.h"
#include "packages/indicator/OffscreenIndicator.h"

namespace varn::test {
namespace {

class Forms : public OpenWorld {
protected:
    // Starts as `form`, standing at a recognisable pose.
    void StartAs(int form) {
        keys::Write(keys::MyPlayer, form);
        Start();
        Hero(form).GetTransform().SetPosition({7.0f, 1.0f, -3.0f});
        Hero(form).GetTransform().SetEulerAngles({0.0f, 120.0f, 0.0f});
        CallLog::Clear();
    }
    // The numbers are those saved under MyPlayer and used to index the hero bodies; everything
    // outside 0 to 3 goes to RealTiger, form 4.
    void Dispatch(int target) {
        switch (target) {
            case 0:
                world->Zomba();
                break;
            case 1:
                world->Yeti();
                break;
            case 2:
                world->Bull();
                break;
            case 3:
                world->MainTiger();
                break;
            default:
                world->RealTiger();
                break;
        }
    }
    // A count of one would also accept the wrong body, so the expected entry is checked as well.
    void ExpectOnlyFormActive(int form) {
        EXPECT_EQ(keys::Read(keys::MyPlayer), form);
        EXPECT_EQ(ActiveCount(world->HeroModel), 1);
        EXPECT_EQ(ActiveCount(world->HeroCamera), 1);
        EXPECT_TRUE(Hero(form).ActiveSelf());
        EXPECT_TRUE(Rig(form).ActiveSelf());
    }
};

TEST_F(Forms, EveryDispatcherTurnsEveryFormIntoItsTargetAtTheOldPose) {
    StartAs(0);
    // Covers all 25 pairs, including a form turned into itself. The first dispatch reaches the
    // starting form whatever the last pass left behind. The pose encodes the pair, so going from 3
    // to 4 happens at (3, 2, 4) with heading 40 and a stale pose is noticed.
    for (int from = 0; from < kForms; ++from) {
        for (int to = 0; to < kForms; ++to) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            Dispatch(from);
            Hero(from).GetTransform().SetPosition({static_cast<float>(from), 2.0f, static_cast<float>(to)});
            Hero(from).GetTransform().SetEulerAngles({0.0f, 10.0f * static_cast<float>(to), 0.0f});
            Dispatch(to);
            ExpectOnlyFormActive(to);
            EXPECT_EQ(PositionOf(Hero(to)), Vec3(static_cast<float>(from), 2.0f, static_cast<float>(to)));
            EXPECT_NEAR(Hero(to).GetTransform().EulerAngles().y, 10.0f * static_cast<float>(to), 1e-3f);
            EXPECT_EQ(world->TraficTags->Parent(), &Hero(to));
        }
    }
}

TEST_F(Forms, AHigherTargetAlsoRunsItsSameFormTransformation) {
    StartAs(0);
    world->RealTiger();
    ExpectOnlyFormActive(4);
    EXPECT_EQ(Enables("Hero4"), 2);  // ZombaToReal, then RealToReal switches it off and on again
    EXPECT_EQ(PositionOf(Hero(4)), Vec3(7.0f, 1.0f, -3.0f));
}

TEST_F(Forms, ALowerTargetRunsOnlyTheOneTransformation) {
    StartAs(4);
    world->Zomba();
    ExpectOnlyFormActive(0);
    EXPECT_EQ(Enables("Hero0"), 1);
    EXPECT_EQ(Enables("Hero4"), 0);
}

TEST_F(Forms, TheIndicatorDrawsFromTheNewFormsCamera) {
    StartAs(1);
    // This turns form 1 into form 3, so the indicator must use the camera under rig 3.
    world->YetiToTiger();
    ASSERT_NE(OffscreenIndicator::instance.Get(), nullptr);
    EXPECT_EQ(OffscreenIndicator::instance->targetCamera.Get(), Rig(3).Child(0));
    EXPECT_NE(OffscreenIndicator::instance->AssignedCamera(), nullptr);
}

TEST_F(Forms, WithoutAnActiveBodyADispatcherChangesNothing) {
    StartAs(2);
    // The saved form still says 2, but without an active body there is nothing to transform, and
    // the saved value must not move ahead of the scene.
    Hero(2).SetActive(false);
    world->RealTiger();
    EXPECT_EQ(keys::Read(keys::MyPlayer), 2);
    EXPECT_EQ(ActiveCount(world->HeroModel), 0);
}

}  // namespace
}  // namespace varn::test

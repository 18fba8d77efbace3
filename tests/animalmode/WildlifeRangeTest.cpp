#include <gtest/gtest.h>

#include "animalmode/Random_Runner_General.h"
#include "animalmode/Runner_general.h"
#include "common/Advance.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"

namespace varn {
namespace {

std::shared_ptr<const AnimatorController> Creature() {
    static const auto controller = AnimatorControllerBuilder("Creature")
                                       .Bool("run")
                                       .Bool("attack")
                                       .Bool("die")
                                       .Int("Mode")
                                       .Layer("Base Layer")
                                       .State("Idle", 1.0f, true)
                                       .Build();
    return controller;
}

// One animal at the origin and the player on the x axis (100 units off at first), without a navigation mesh: the ranges
// are what is tested, not the walking.
class WildlifeRangeTest : public ::testing::Test {
protected:
    WildlifeRangeTest() {
        Prefs::Close();
        Log::Clear();
    }
    ~WildlifeRangeTest() override { Prefs::Close(); }

    template <class T>
    T& Build() {
        engine.BeginBuild();
        player = &engine.CreateObject("Player");
        player->SetTag("Player");
        player->GetTransform().SetPosition({100, 0, 0});
        player->AddComponent<Animator>().SetController(Creature());
        SceneObject& animal = engine.CreateObject("Animal");
        animal.AddComponent<Animator>().SetController(Creature());
        bar = &engine.CreateObject("Bar").AddComponent<Slider>();
        T& runner = animal.AddComponent<T>();
        runner.health = Ref<Slider>(bar);
        runner.damage = 10;
        engine.EndBuild();
        test::AdvanceFrames(engine, 2);
        animator = animal.GetComponent<Animator>();
        return runner;
    }
    void PlayerAt(float x) {
        player->GetTransform().SetPosition({x, 0, 0});
        test::AdvanceFrames(engine, 1);
    }

    Engine engine;
    SceneObject* player = nullptr;
    Animator* animator = nullptr;
    Slider* bar = nullptr;
};

TEST_F(WildlifeRangeTest, RoamingGaitChangesAtItsRangesOnly) {
    auto& boar = Build<Random_Runner_General>();
    boar.animalRange = 10;
    boar.animalRangeBack = 20;
    // Arriving at its wander target would pick a new one and skip the gait for that frame.
    boar.runawayDestination = {0, 0, 500};
    struct Step {
        float at;
        bool run;
    };
    for (const Step s : {Step{15, false}, Step{10.0f, true}, Step{15, true}, Step{20.0f, true}, Step{20.01f, false},
                         Step{10.01f, false}}) {
        PlayerAt(s.at);
        EXPECT_EQ(animator->GetBool("run"), s.run) << s.at;
    }
}

TEST_F(WildlifeRangeTest, RoamingDamageNeedsTheAttackReachAndTheCooldown) {
    auto& boar = Build<Random_Runner_General>();
    boar.damageRange = 3.0f;
    boar.runawayDestination = {0, 0, 500};
    Animator* playerAnimator = player->GetComponent<Animator>();
    struct Hit {
        float at;
        int mode;
        double after;
        float health;
    };
    // Reach is inclusive; only the two attack modes count; one hit per 1.5 s of game time.
    for (const Hit h : {Hit{3.01f, 1001, 0.0, 100}, Hit{3.0f, 0, 0.0, 100}, Hit{3.0f, 1001, 0.0, 90},
                        Hit{3.0f, 1002, 1.0, 90}, Hit{3.0f, 1002, 0.55, 80}, Hit{2.0f, 7, 1.6, 80}}) {
        test::AdvanceSeconds(engine, h.after);
        PlayerAt(h.at);
        playerAnimator->SetInteger("Mode", h.mode);
        boar.DamageApply();
        EXPECT_FLOAT_EQ(bar->Value(), h.health) << h.at << " " << h.mode << " " << h.after;
    }
}

TEST_F(WildlifeRangeTest, ShyAnimalFleesWithinItsRadiusAndCalmsBeyondItsReturn) {
    auto& deer = Build<Runner_general>();
    deer.Radius = 8;
    deer.radiusBack = 20;
    deer.looktowardrange = 15.0f;
    // Without a navigation mesh no flee point is found: it keeps this one, far away.
    deer.runawayDestination = {0, 0, 500};
    PlayerAt(8.01f);
    EXPECT_TRUE(deer.check);
    EXPECT_FALSE(deer.isChasing);
    PlayerAt(8.0f);
    EXPECT_FALSE(deer.check);
    EXPECT_FALSE(deer.looktowardbool);
    EXPECT_TRUE(deer.isChasing);
    EXPECT_TRUE(animator->GetBool("run"));
    PlayerAt(19.99f);
    EXPECT_FALSE(deer.looktowardbool);
    PlayerAt(20.0f);
    EXPECT_TRUE(deer.looktowardbool);
    EXPECT_FALSE(deer.isChasing);
    // Its damage: within reach, once per cooldown, without any attack mode.
    deer.damageRange = 2.0f;
    PlayerAt(2.0f);
    deer.DamageApply();
    deer.DamageApply();
    EXPECT_FLOAT_EQ(bar->Value(), 90.0f);
}

}  // namespace
}  // namespace varn

/*
 * Sends damage to a hero that starts at 100 health and checks its health, its ragdoll state and
 * the events it raises. SetUp attaches listeners that record events in the fixture's vectors and
 * death counter, Hit passes a record straight to the controller, and the tests compare the
 * recorded values. Time is stepped where recovery, the animator or the end of a roll is involved.
 */
#include <vector>

#include "CharacterFixture.h"

namespace varn::test {
namespace {

class DamageTest : public CharacterTest {
protected:
    void SetUp() override {
        Floor();
        BuildBareHero();
        // The listeners are added after these steps, so nothing raised during start-up is counted.
        Run(2);
        controller->onActiveRagdoll.AddListener(
            [this](const DamageRecord& d) { ragdollEvents.push_back(d.damageValue); });
        controller->onReceiveDamage.AddListener([this](const DamageRecord& d) { received.push_back(d.damageValue); });
        controller->onDead.AddListener([this](SceneObject&) { ++deaths; });
    }
    void Hit(int value, bool ragdoll) {
        DamageRecord damage(value, ragdoll);
        controller->TakeDamage(damage);
    }

    std::vector<int> ragdollEvents;
    std::vector<int> received;
    int deaths = 0;
};

TEST_F(DamageTest, DamageLowersHealthAndARagdollRequestRaisesTheRagdollEvent) {
    Hit(30, false);
    EXPECT_FLOAT_EQ(controller->currentHealth, 70.0f);
    EXPECT_TRUE(ragdollEvents.empty());
    EXPECT_FALSE(controller->isRagdolled);

    Hit(20, true);
    EXPECT_FLOAT_EQ(controller->currentHealth, 50.0f);
    EXPECT_EQ(ragdollEvents, std::vector<int>{20});
    EXPECT_TRUE(controller->isRagdolled);
    // Both hits are reported here, while the ragdoll event came just for the one that asked for
    // it.
    EXPECT_EQ(received, (std::vector<int>{30, 20}));
}

TEST_F(DamageTest, ARagdolledHeroGetsUpAfterItsRecoveryTime) {
    DamageRecord damage(10, true);
    // The checks bracket this time: still down at 0.4 s, up again by 0.6 s.
    damage.senselessTime = 0.5f;
    controller->TakeDamage(damage);
    ASSERT_TRUE(controller->isRagdolled);
    RunSeconds(0.4f);
    EXPECT_TRUE(controller->isRagdolled);
    RunSeconds(0.2f);
    EXPECT_FALSE(controller->isRagdolled);
}

TEST_F(DamageTest, DeathComesOnceAndLaterDamageOnlyRagdolls) {
    // 150 exceeds the 100 health, which stops at 0 instead of going to -50.
    Hit(150, false);
    EXPECT_TRUE(controller->IsDead());
    EXPECT_FLOAT_EQ(controller->currentHealth, 0.0f);
    EXPECT_EQ(deaths, 1);
    Hit(10, false);
    Hit(10, true);
    EXPECT_EQ(deaths, 1);
    // The two hits after death raise no damage event, so the count stays at the killing blow.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(ragdollEvents, std::vector<int>{10});
    // Dead characters stay limp.
    RunSeconds(3.0f);
    EXPECT_TRUE(controller->isRagdolled);
}

TEST_F(DamageTest, TheAnimatorPlaysTheDeath) {
    Hit(150, false);
    Run(2);
    EXPECT_TRUE(controller->CharacterAnimator()->GetBool("IsDead"));
}

// The hit is 25, so a row expects 100 health when shielded from damage and 75 when not.
struct RollCase {
    const char* name;
    bool noDamageWhileRolling;
    bool noRagdollWhileRolling;
    bool ragdollRequest;
    float expectedHealth;
    int expectedRagdollEvents;
};

class RollImmunityTest : public DamageTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollImmunityTest, RollingShieldsAsItsSettingsSay) {
    const RollCase& c = GetParam();
    controller->noDamageWhileRolling = c.noDamageWhileRolling;
    controller->noActiveRagdollWhileRolling = c.noRagdollWhileRolling;
    // No step runs between the roll and the hit, so the roll cannot expire first.
    controller->Roll();
    ASSERT_TRUE(controller->isRolling);
    Hit(25, c.ragdollRequest);
    EXPECT_FLOAT_EQ(controller->currentHealth, c.expectedHealth);
    EXPECT_EQ(static_cast<int>(ragdollEvents.size()), c.expectedRagdollEvents);
}

// The two shields are independent: the second row keeps 100 health yet still ragdolls, and the
// third loses 25 without ragdolling.
INSTANTIATE_TEST_SUITE_P(Settings, RollImmunityTest,
                         ::testing::Values(RollCase{"fullImmunity", true, true, true, 100.0f, 0},
                                           RollCase{"damageImmuneStillRagdolls", true, false, true, 100.0f, 1},
                                           RollCase{"ragdollImmuneStillHurts", false, true, true, 75.0f, 0},
                                           RollCase{"noImmunity", false, false, true, 75.0f, 1},
                                           RollCase{"plainDamageWhileImmune", true, true, false, 100.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, TheRollEndsAndWithItTheImmunity) {
    controller->Roll();
    RunSeconds(controller->rollDuration + 0.1f);
    EXPECT_FALSE(controller->isRolling);
    Hit(25, true);
    EXPECT_FLOAT_EQ(controller->currentHealth, 75.0f);
    EXPECT_EQ(ragdollEvents.size(), 1u);
}

TEST_F(DamageTest, HealthRecoversAfterItsDelay) {
    controller->healthRecovery = 10.0f;
    // At 0.9 s the delay still holds health at 50. At 2.0 s one second of recovery at 10 per
    // second has brought it to about 60.
    controller->healthRecoveryDelay = 1.0f;
    Hit(50, false);
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(controller->currentHealth, 50.0f);
    RunSeconds(1.1f);
    EXPECT_NEAR(controller->currentHealth, 60.0f, 0.5f);
}

TEST_F(DamageTest, AMaximumBelowTheHealthCapsIt) {
    controller->ChangeMaxHealth(40);
    EXPECT_EQ(controller->maxHealth, 40);
    EXPECT_FLOAT_EQ(controller->currentHealth, 40.0f);
    // The argument is the new maximum, not a change: adding -5 would give 35, but the result is
    // the floor of 1.
    controller->ChangeMaxHealth(-5);
    EXPECT_EQ(controller->maxHealth, 1);
}

}  // namespace
}  // namespace varn::test

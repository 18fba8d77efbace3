#include <gtest/gtest.h>

#include "animalmode/CoinHandler.h"
#include "animalmode/RandomSpawner.h"
#include "animalmode/Ulk_ThirdPerson.h"
#include "common/Advance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

namespace varn {

// The music player of the menus as the combat finds it: by type name, through its class-level
// instance and its "wolfmusic" field.
class MusicPlayer : public Component {
    VARN_COMPONENT(MusicPlayer)
    static Ref<MusicPlayer> instance;
    ObjectRef wolfmusic;
    void OnCreate() override { instance = Ref<MusicPlayer>(this); }
};
Ref<MusicPlayer> MusicPlayer::instance;
VARN_REGISTER(MusicPlayer, Component) {
    type.Field("wolfmusic", &MusicPlayer::wolfmusic);
    type.Instance(&MusicPlayer::instance);
}

namespace {

class SpawningAndCombatTest : public ::testing::Test {
protected:
    SpawningAndCombatTest() {
        Prefs::Close();
        Log::Clear();
        // The returned type is not needed; the call is there so that the music type is known to
        // reflection before a hit looks it up by name.
        MusicPlayer::StaticType();
    }
    ~SpawningAndCombatTest() override { Prefs::Close(); }
    SceneObject& At(const char* name, Vec3 position) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    static PrefabRef Template(const char* name) {
        // The lambda copies the pointer, not the text, so the name must outlive the prefab; the
        // string literals passed here do. The "random" tag marks the object as an enemy for the
        // combat's count.
        return MakePrefab(name, [name](Engine& e) -> SceneObject& {
            SceneObject& enemy = e.CreateObject(name);
            enemy.SetTag("random");
            return enemy;
        });
    }
    Engine engine;
};

// Hits come at 0 and 3 seconds. The music is still on at 6.95 and off at 7.05, so the second hit
// does not extend the time; otherwise it would play until 10.
TEST_F(SpawningAndCombatTest, HitMusicGoesOffSevenSecondsAfterTheFirstHit) {
    engine.BeginBuild();
    SceneObject& music = engine.CreateObject("WolfMusic");
    music.SetActive(false);
    engine.CreateObject("Music").AddComponent<MusicPlayer>().wolfmusic = music.Self();
    auto& combat = engine.CreateObject("Player").AddComponent<Ulk_ThirdPerson>();
    engine.EndBuild();
    test::AdvanceFrames(engine, 1);
    combat.HitWolf();
    EXPECT_TRUE(music.ActiveSelf());
    test::AdvanceSeconds(engine, 3.0);
    combat.HitWolf();
    test::AdvanceSeconds(engine, 3.95);
    EXPECT_TRUE(music.ActiveSelf());
    test::AdvanceSeconds(engine, 0.1);
    EXPECT_FALSE(music.ActiveSelf());
}

TEST_F(SpawningAndCombatTest, SpawnerPlacesThePlayerAndOneEnemyPerTemplate) {
    engine.BeginBuild();
    SceneObject& player = At("Player", {});
    SceneObject& spawnerObject = engine.CreateObject("Spawner");
    // Kept inactive while its lists are filled, so that activation finds them complete and
    // performs the placement.
    spawnerObject.SetActive(false);
    auto& spawner = spawnerObject.AddComponent<RandomSpawner>();
    spawner.Player = player.Self();
    spawner.PlayerRandomPos = {At("Start", {4, 0, 4}).Self()};
    // Templates and points are paired by index: Wolf goes to A at x = 10, Bear to B at x = 20, and
    // C stays empty.
    spawner.spawnPoints = {At("A", {10, 0, 0}).Self(), At("B", {20, 0, 0}).Self(), At("C", {30, 0, 0}).Self()};
    spawner.EnemyTemplates = {Template("Wolf"), Template("Bear")};
    spawnerObject.SetActive(true);
    engine.EndBuild();
    EXPECT_TRUE(Log::Contains("Player Random Tranform::0"));
    EXPECT_EQ(player.GetTransform().Position().x, 4.0f);
    ASSERT_NE(engine.Find("Wolf"), nullptr);
    ASSERT_NE(engine.Find("Bear"), nullptr);
    EXPECT_EQ(engine.Find("Wolf")->GetTransform().Position().x, 10.0f);
    EXPECT_EQ(engine.Find("Bear")->GetTransform().Position().x, 20.0f);

    // More templates than points: the rest is reported, nothing is made past the points.
    spawner.spawnPoints.resize(1);
    // With one point left, template 0 still has a place, and template 1 is the one reported.
    spawner.SpawnPlayerAtRandomPosition();
    EXPECT_TRUE(Log::Contains("RandomSpawner: enemy template 1 has no spawn point (1 points)"));

    // Empty lists only say so.
    Log::Clear();
    spawner.spawnPoints.clear();
    spawner.PlayerRandomPos.clear();
    spawner.SpawnPlayerAtRandomPosition();
    spawner.PlayerRandomPosition();
    // The two calls together must leave the message exactly twice.
    EXPECT_EQ(Log::Count("No spawn points assigned."), 2u);
}

// Ten enemies are above the limit, so the first frames add none. Removing one leaves nine, which
// triggers a refill of six: 9 + 6 = 15. The lone point and template force both logged indices to
// 0, letting the test count six identical lines.
TEST_F(SpawningAndCombatTest, EndlessModeRefillsSixWhenNineOrFewerRemain) {
    Prefs::SetInt("ModeNo", 1);
    engine.BeginBuild();
    auto& combat = engine.CreateObject("Player").AddComponent<Ulk_ThirdPerson>();
    combat.spawnPoints = {At("P", {50, 0, 0}).Self()};
    combat.enemyTemplates = {Template("Wolf")};
    for (int i = 0; i < 10; ++i) At("Enemy", {static_cast<float>(i + 1), 0, 0}).SetTag("random");
    engine.EndBuild();
    test::AdvanceFrames(engine, 2);
    EXPECT_EQ(combat.EnemyCount(), 10);
    // Removes an entry from the middle of the list; the destroyed enemy must no longer count, or
    // the total would be 16.
    engine.Destroy(*combat.enemies[3].Get());
    test::AdvanceFrames(engine, 2);
    EXPECT_EQ(combat.EnemyCount(), 15);
    EXPECT_EQ(Log::Count("Random Tranform::0::Random Enemy::0"), 6u);
    // Without spawn points, or without templates, nothing is spawned.
    combat.spawnPoints.clear();
    combat.SpawnPlayerAtRandomPosition();
    combat.spawnPoints = {At("P2", {}).Self()};
    combat.enemyTemplates.clear();
    combat.SpawnPlayerAtRandomPosition();
    EXPECT_EQ(combat.EnemyCount(), 15);
}

// The timer ends between 1.45 and 1.55 seconds after activation. The second round shows that it
// starts afresh whenever the effect is switched on again.
TEST_F(SpawningAndCombatTest, EffectsHideThemselvesAfterTheirTimer) {
    engine.BeginBuild();
    SceneObject& effect = engine.CreateObject("Effect");
    effect.SetActive(false);
    effect.AddComponent<CoinHandler>();
    engine.EndBuild();
    for (int round = 0; round < 2; ++round) {
        effect.SetActive(true);
        test::AdvanceSeconds(engine, 1.45);
        EXPECT_TRUE(effect.ActiveSelf()) << round;
        test::AdvanceSeconds(engine, 0.1);
        EXPECT_FALSE(effect.ActiveSelf()) << round;
    }
}

}  // namespace
}  // namespace varn

#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace varn {

// The player animal's combat: keeps the level's enemies, targets the nearest one every frame,
// lands the attack button's damage, plays the attack, hit and death states, shows the attack
// effects, refills the endless mode with enemies and fails the level when the animal dies.
class Ulk_ThirdPerson : public Component {
    VARN_COMPONENT(Ulk_ThirdPerson)

    static constexpr float kStrikeRange = 10.0f;
    // A strike reaches 60 degrees either side of the creature's facing, and anything within a body length.
    static constexpr float kStrikeArcCos = 0.5f;
    static constexpr float kTouchRange = 2.5f;
    static constexpr int kPressDamage = 10;
    static constexpr int kStrikeDamage = 20;
    // The endless mode refills when this many enemies or fewer remain.
    static constexpr int kEndlessLow = 9;
    static constexpr int kEndlessBatch = 6;

    static Ref<Ulk_ThirdPerson> instance;

    ObjectRef Enemy;
    ObjectRef CheckPointBlast;
    ObjectRef coinParticle;
    std::string enemyTag = "random";
    std::vector<ObjectRef> enemies;
    int DeathCount = 0;
    // Enemy templates: built fresh for every spawn.
    std::vector<PrefabRef> enemyTemplates;
    std::vector<ObjectRef> spawnPoints;
    ObjectRef swordSlash;
    ObjectRef swordSlash2;
    ObjectRef GroundHit;
    ObjectRef JumpSlash;

    void OnStart() override;
    void Update() override;

    void MainAttackWolf();
    void JumpBtnEffect();
    void HitWolf();
    void TigerDeath();
    void AnimalDeath();
    void TrueBool() { isAttack_ = true; }
    void RemoveDestroyedEnemies();
    // Spawns one enemy (not the player) at a random spawn point.
    void SpawnPlayerAtRandomPosition();

    bool IsAttack() const { return isAttack_; }
    ObjectRef EnemytoKill() const { return enemytoKill_; }
    // Switches the extra music off again, 7 s after a hit (a delayed call by name).
    void offset();
    int EnemyCount() const { return static_cast<int>(enemies.size()); }

private:
    Sequence AttackSequence();
    Sequence JumpEffect();
    Sequence LevelFailed();
    Sequence RetargetNextFrame();
    void PickNearest();
    void LandPendingStrike();
    void PlayState(const char* state);
    SceneObject* Target() const;
    bool InFront(const SceneObject& target) const;
    bool InReach(const SceneObject& target) const;

    ObjectRef enemytoKill_;
    // `player` is the component's own transform, in use from its first run on.
    bool started_ = false;
    bool isAttack_ = false;
    bool isAttack2_ = false;
    bool isAttack3_ = false;
};

}  // namespace varn

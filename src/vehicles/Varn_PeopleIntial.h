#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"

namespace varn {

class AIController;

// The passer-by spawner. When it first runs it makes one person of each template (the pool,
// parented under `spawnerhub`); after `t` seconds it checks every 3 s whether one of them may
// be moved onto a pavement node the detector found: at most every `timeSpawn` seconds, never a
// person within 50 units of the hero, never once `enemyCurrent` reached `landenemyCount`.
// Spawning only moves and re-activates pooled people, so street life allocates nothing after
// start-up.
class Varn_PeopleIntial : public Component {
    VARN_COMPONENT(Varn_PeopleIntial)

    static Ref<Varn_PeopleIntial> instance;
    // Reset to 0 when the spawner first runs; compared with landenemyCount.
    static int enemyCurrent;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();

    static constexpr float kCheckPeriod = 3.0f;
    // A person this close to the hero (or closer) is not moved.
    static constexpr float kHeroClearance = 50.0f;
    // Room for the nodes of many scans between two spawns, made once.
    static constexpr std::size_t kPathCapacity = 1024;

    std::vector<PrefabRef> land_enemies;
    std::vector<ObjectRef> land_pool;
    ObjectRef spawnerhub;
    // The walking area handed to every pooled person's AI: its children are the waypoints.
    ObjectRef Waypoint_Area;
    // Candidate spawn nodes, filled by the detector, emptied after each spawn.
    std::vector<ObjectRef> paths;
    float timeSpawn = 3.0f;
    int landenemyCount = 10;
    float t = 3.0f;
    float timetemp = 0.0f;
    int indexSpawn = 0;

    void OnCreate() override;
    void OnStart() override;

    // Timed steps, reached by name from delayed calls.
    void Wave();
    void SpawnCheck();

    int EnemyCurrent() const { return enemyCurrent; }
    void SetEnemyCurrent(int value) { enemyCurrent = value; }

private:
    static AIController* FirstAI(const SceneObject& person);
    void GiveWaypointArea(AIController& ai) const;
    void WalkOnFrom(SceneObject& person, const SceneObject& node) const;
    void MakePool();
    SceneObject* HeroBody() const;
    // Uniform in [0, count) from the street life's own sequence, so that passers-by coming
    // and going never shift the draws of the rest of the game.
    int Pick(int count);

    static constexpr std::uint32_t kSeed = 0x5eed;
    Random::State random_{};
};

}  // namespace varn

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace varn {

// Puts the player at one of several start poses and spawns the level's enemy set, one enemy per
// spawn point, each time it becomes active.
class RandomSpawner : public Component {
    VARN_COMPONENT(RandomSpawner)

    static Ref<RandomSpawner> instance;

    std::vector<ObjectRef> spawnPoints;
    // One enemy template per spawn point.
    std::vector<PrefabRef> EnemyTemplates;
    ObjectRef Player;
    std::vector<ObjectRef> PlayerRandomPos;

    void OnEnable() override;
    void OnStart() override;

    void SpawnPlayerAtRandomPosition();
    void PlayerRandomPosition();
    void AssignNewEnemy();

    // Places `player` at a random one of `poses`; shared with the handler.
    static void PlaceAtRandomPose(const ObjectRef& player, const std::vector<ObjectRef>& poses);

    // Run by its delayed call, so reachable by name.
    void AssignNow();

private:
};

// Puts the player at one of several start poses each time it becomes active.
class RandomSpawnerHandler : public Component {
    VARN_COMPONENT(RandomSpawnerHandler)

    static Ref<RandomSpawnerHandler> instance;

    ObjectRef Player;
    std::vector<ObjectRef> PlayerRandomPos;

    void OnEnable() override;
    void OnStart() override;

    void PlayerRandomPosition();
};

}  // namespace varn

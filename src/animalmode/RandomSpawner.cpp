/*
 * Places the player at a random start pose and fills the level with enemies; the handler type does
 * only the placing, through the same static function. Enabling the spawner moves the player first
 * and then spawns a new enemy set, whose copies are not tracked here. AssignNewEnemy is a separate
 * path that gives the third-person player a target after a delay.
 */
#include "animalmode/RandomSpawner.h"

#include <string>

#include "animalmode/Ulk_ThirdPerson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"

namespace varn {

Ref<RandomSpawner> RandomSpawner::instance;
Ref<RandomSpawnerHandler> RandomSpawnerHandler::instance;

VARN_REGISTER(RandomSpawner, Component) {
    type.Field("spawnPoints", &RandomSpawner::spawnPoints);
    type.Field("Player", &RandomSpawner::Player);
    type.Field("PlayerRandomPos", &RandomSpawner::PlayerRandomPos);
    type.Operation("SpawnPlayerAtRandomPosition", &RandomSpawner::SpawnPlayerAtRandomPosition);
    type.Operation("PlayerRandomPosition", &RandomSpawner::PlayerRandomPosition);
    type.Operation("AssignNewEnemy", &RandomSpawner::AssignNewEnemy);
    type.Operation("AssignNow", &RandomSpawner::AssignNow);
    type.Instance(&RandomSpawner::instance);
}

VARN_REGISTER(RandomSpawnerHandler, Component) {
    type.Field("Player", &RandomSpawnerHandler::Player);
    type.Field("PlayerRandomPos", &RandomSpawnerHandler::PlayerRandomPos);
    type.Operation("PlayerRandomPosition", &RandomSpawnerHandler::PlayerRandomPosition);
    type.Instance(&RandomSpawnerHandler::instance);
}

void RandomSpawner::PlaceAtRandomPose(const ObjectRef& player, const std::vector<ObjectRef>& poses) {
    if (poses.empty()) {
        Log::Error("No spawn points assigned.");
        return;
    }
    // The result is used directly as an index, so with four poses it must be 0 to 3: this relies
    // on Range leaving out its upper bound.
    const int index = Random::Range(0, static_cast<int>(poses.size()));
    Log::Info("Player Random Tranform::" + std::to_string(index));
    SceneObject* pose = poses[static_cast<std::size_t>(index)].Get();
    SceneObject* target = player.Get();
    if (!pose || !target) return;
    target->GetTransform().SetPosition(pose->GetTransform().Position());
    target->GetTransform().SetRotation(pose->GetTransform().Rotation());
}

void RandomSpawner::OnEnable() {
    PlayerRandomPosition();
    SpawnPlayerAtRandomPosition();
}

void RandomSpawner::OnStart() {
    // Until OnStart has run, the shared reference does not point to this spawner.
    instance = Ref<RandomSpawner>(this);
}

void RandomSpawner::PlayerRandomPosition() {
    PlaceAtRandomPose(Player, PlayerRandomPos);
}

void RandomSpawner::SpawnPlayerAtRandomPosition() {
    if (spawnPoints.empty()) {
        Log::Info("No spawn points assigned.");
        return;
    }
    Engine& engine = Engine::Current();
    // Templates and points pair up by index. With three templates and two points, templates 0 and
    // 1 spawn and index 2 is reported; surplus points stay unused.
    for (std::size_t i = 0; i < EnemyTemplates.size(); ++i) {
        // A template without its spawn point is a scene mistake: reported, and the rest still spawn.
        if (i >= spawnPoints.size()) {
            Log::Error("RandomSpawner: enemy template " + std::to_string(i) + " has no spawn point (" +
                       std::to_string(spawnPoints.size()) + " points)");
            break;
        }
        SceneObject* point = spawnPoints[i].Get();
        // An empty point or template skips its own pair only, and later pairs keep their indexes.
        if (!point || !EnemyTemplates[i]) continue;
        SceneObject& enemy =
            engine.Instantiate(*EnemyTemplates[i], point->GetTransform().Position(), point->GetTransform().Rotation());
        // Switching the copy on explicitly makes the template's own active state irrelevant.
        enemy.SetActive(true);
    }
}

void RandomSpawner::AssignNewEnemy() {
    // The call goes by name, so this string must match the operation registered above for
    // AssignNow; renaming one means renaming both.
    Invoke("AssignNow", 1.0f);
}

void RandomSpawner::AssignNow() {
    if (Ulk_ThirdPerson* player = Ulk_ThirdPerson::instance.Get()) {
        player->Enemy = ObjectRef(Engine::Current().FindWithTag("random"));
    }
}

void RandomSpawnerHandler::OnEnable() {
    PlayerRandomPosition();
}

void RandomSpawnerHandler::OnStart() {
    instance = Ref<RandomSpawnerHandler>(this);
}

void RandomSpawnerHandler::PlayerRandomPosition() {
    RandomSpawner::PlaceAtRandomPose(Player, PlayerRandomPos);
}

}  // namespace varn

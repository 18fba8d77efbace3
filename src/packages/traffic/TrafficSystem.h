#pragma once

#include <vector>

#include "packages/traffic/TrafficCar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

// City traffic around the player: a pool of cars built from templates drives a road graph of
// nodes joined by one-way lanes. Cars are placed on lanes that start between
// `minSpawnDistance` and `spawnRadius` of the player (so they appear out of the way), drive
// at up to `cruiseSpeed`, keep their distance from the car ahead, stop for the player in
// front of them, choose a random next lane at each node, and once they are more than
// `despawnRadius` away move to a new spot near the player (or, with none free, go back to the
// pool). Every choice comes from the engine's seeded Random.
//
// The player is any scene object (the game hands over its traffic anchor). A car the game
// deactivates (it took the car over, say) or removes with RemoveVehicle leaves the road and
// rests in the pool for `respawnDelay` seconds before it may be spawned again.
//
// The scene builds the graph with AddNode / AddLane and gives the templates before the
// system first runs; the pool of `maxCars` cars is made then, under this object.
class TrafficSystem : public Component {
    VARN_COMPONENT(TrafficSystem)

    struct Lane {
        int from = -1;
        int to = -1;
        float length = 0.0f;
        Vec3 direction;
    };

    // The traffic system the game reaches: the one created last.
    static Ref<TrafficSystem> instance;

    ObjectRef player;
    std::vector<PrefabRef> carTemplates;
    int maxCars = 12;
    float spawnRadius = 120.0f;
    float minSpawnDistance = 35.0f;
    float despawnRadius = 160.0f;
    float cruiseSpeed = 9.0f;
    float acceleration = 4.0f;
    float braking = 12.0f;
    float followGap = 9.0f;
    float stopDistance = 12.0f;
    float respawnDelay = 5.0f;
    // Spawn attempts per frame; keeps a refill after a jump from costing one long frame.
    int spawnsPerFrame = 1;

    int AddNode(Vec3 position);
    // A one-way lane from node `from` to node `to`; -1 (logged) for unknown nodes.
    int AddLane(int from, int to);
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    const std::vector<Lane>& Lanes() const { return lanes_; }
    Vec3 NodePosition(int node) const;

    void SetPlayer(ObjectRef newPlayer) { player = newPlayer; }
    // Takes the player up again after it moved far (a new body or spawn point): cars now out
    // of reach leave the road at once, and the road around the player fills up again.
    void ReassignPlayer();
    // Takes a car off the road (the object or any object inside a pooled car); other
    // objects are ignored. Returns whether it was a pooled car.
    bool RemoveVehicle(ObjectRef vehicle);

    const std::vector<Ref<TrafficCar>>& Pool() const { return pool_; }
    int DrivingCount() const;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void BuildPool();
    void NoticeCarsTakenAway();
    void DriveCars(float dt, Vec3 playerPosition);
    void DriveCar(TrafficCar& car, float dt, Vec3 playerPosition);
    float WantedSpeed(const TrafficCar& car, Vec3 playerPosition) const;
    float GapAhead(const TrafficCar& car) const;
    float GapOnLane(const TrafficCar& car, int lane, float offset) const;
    void SizeLaneIndex();
    void IndexAllCars();
    void IndexCar(int slot);
    void UnlinkCar(int slot);
    float SpeedForGap(float gap, float reach) const;
    bool NextLane(TrafficCar& car);
    void RecycleFarCars(Vec3 playerPosition);
    void SpawnCars(float dt, Vec3 playerPosition);
    bool TrySpawn(TrafficCar& car, Vec3 playerPosition);
    bool TrySpawnAnywhere(TrafficCar& car, Vec3 playerPosition, int tries);
    void PlaceCar(TrafficCar& car);
    void ParkCar(TrafficCar& car, float cooldown);
    Vec3 CarPosition(const TrafficCar& car) const;
    SceneObject* PlayerObject() const;

    std::vector<Vec3> nodes_;
    std::vector<Lane> lanes_;
    std::vector<std::vector<int>> outgoing_;
    std::vector<Ref<TrafficCar>> pool_;
    bool poolBuilt_ = false;

    // Which pooled cars drive on which lane, so that the car ahead is looked for among the
    // cars of two or three lanes instead of the whole pool: per lane the first car's pool slot,
    // per slot the lane it is listed on and its neighbours in that lane's list (-1: none).
    // Sized once for the pool and the graph; relisting a car never allocates.
    std::vector<int> laneFirst_;
    std::vector<int> listedLane_;
    std::vector<int> nextOnLane_;
    std::vector<int> previousOnLane_;
};

}  // namespace varn

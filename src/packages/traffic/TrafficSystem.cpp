/*
 * Runs a pool of cars along straight one-way lanes between nodes, around the player's object. Each
 * Update first parks cars that were switched off from outside, then drives the rest, moves or
 * parks those too far away, and tries to bring parked ones back. A car's speed depends on the gap
 * to the player and to the cars ahead, which are found through linked lists of pool slots, one
 * list per lane, refreshed before driving. Nodes must be added before the lanes that join them,
 * and the cars stay put while there is no player or no lane.
 */
#include "packages/traffic/TrafficSystem.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

namespace varn {

namespace {
// Tries per free car when the road around a newly assigned player fills up at once.
constexpr int kRefillTriesPerCar = 8;
// Tries to move a car that fell behind straight to a new spot before it goes to the pool.
constexpr int kRelocateTries = 4;
// The car in front is never closer than this (units between the two cars' centres).
constexpr float kStandingGap = 5.5f;
// The player counts as in front of a car only within this distance of its lane's line.
constexpr float kLaneHalfWidth = 3.0f;
// A player further than this above or below the lane, on a bridge for example, does not stop the
// car.
constexpr float kPlayerHeightReach = 4.0f;
// Wanted speeds below this become a full stop in SpeedForGap.
constexpr float kCreepSpeed = 1.0f;
}  // namespace

Ref<TrafficSystem> TrafficSystem::instance;

void TrafficSystem::OnCreate() {
    // A system created later takes the place of an earlier one.
    instance = Ref<TrafficSystem>(this);
}

void TrafficSystem::OnStart() {
    BuildPool();
}

int TrafficSystem::AddNode(Vec3 position) {
    nodes_.push_back(position);
    // `outgoing_` is indexed by node, so it has to grow together with `nodes_`, even for a node
    // that no lane leaves.
    outgoing_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
}

int TrafficSystem::AddLane(int from, int to) {
    const int count = NodeCount();
    // A lane from a node to itself is refused too: it would have neither a length nor a direction
    // to drive in.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        Log::Error("TrafficSystem '" + Object().Name() + "': lane " + std::to_string(from) + " -> " +
                   std::to_string(to) + " does not join two of the " + std::to_string(count) + " nodes");
        return -1;
    }
    Lane lane;
    lane.from = from;
    lane.to = to;
    // Lanes run one way, so a two-way road takes two of them. Length and unit direction are worked
    // out once here: from (0, 0, 0) to (30, 0, 40) they are 50 and (0.6, 0, 0.8).
    const Vec3 span = nodes_[static_cast<std::size_t>(to)] - nodes_[static_cast<std::size_t>(from)];
    lane.length = span.Length();
    lane.direction = span.Normalized();
    lanes_.push_back(lane);
    const int index = static_cast<int>(lanes_.size()) - 1;
    outgoing_[static_cast<std::size_t>(from)].push_back(index);
    return index;
}

Vec3 TrafficSystem::NodePosition(int node) const {
    if (node < 0 || node >= NodeCount()) return Vec3::Zero();
    return nodes_[static_cast<std::size_t>(node)];
}

SceneObject* TrafficSystem::PlayerObject() const {
    return player.Get();
}

void TrafficSystem::BuildPool() {
    if (poolBuilt_) return;
    // Set before the checks, so the pool is attempted once only, whether OnStart or ReassignPlayer
    // comes first; templates added after that are not picked up.
    poolBuilt_ = true;
    if (carTemplates.empty() || maxCars <= 0) {
        Log::Warning("TrafficSystem '" + Object().Name() + "': no car templates; the roads stay empty");
        return;
    }
    Engine& engine = Object().OwnerEngine();
    pool_.reserve(static_cast<std::size_t>(maxCars));
    for (int i = 0; i < maxCars; ++i) {
        const int pick = Random::Range(0, static_cast<int>(carTemplates.size()));
        const PrefabRef& carTemplate = carTemplates[static_cast<std::size_t>(pick)];
        // An empty template entry is skipped, so the pool can end up smaller than `maxCars`.
        if (!carTemplate) continue;
        SceneObject& car = engine.Instantiate(*carTemplate, &Object());
        TrafficCar* state = car.GetComponent<TrafficCar>();
        if (state == nullptr) state = &car.AddComponent<TrafficCar>();
        // Cars begin parked with no cooldown, so SpawnCars may place them on its first run.
        car.SetActive(false);
        // The car's physics is made with the pool, not when it first drives off.
        Physics::Prepare(car);
        pool_.push_back(Ref<TrafficCar>(state));
    }
}

int TrafficSystem::DrivingCount() const {
    int count = 0;
    for (const Ref<TrafficCar>& ref : pool_) {
        if (const TrafficCar* car = ref.Get(); car != nullptr && car->driving) ++count;
    }
    return count;
}

void TrafficSystem::Update() {
    const float dt = Time::DeltaTime();
    // Done before the early return below, so that a car taken away is noticed even while there is
    // no player.
    NoticeCarsTakenAway();
    SceneObject* anchor = PlayerObject();
    if (anchor == nullptr || lanes_.empty()) return;
    const Vec3 playerPosition = anchor->GetTransform().Position();
    // Driving comes first so that a car parked at a dead end, or by RecycleFarCars, with no
    // cooldown can be spawned again in the same frame.
    DriveCars(dt, playerPosition);
    RecycleFarCars(playerPosition);
    SpawnCars(dt, playerPosition);
}

void TrafficSystem::NoticeCarsTakenAway() {
    for (const Ref<TrafficCar>& ref : pool_) {
        TrafficCar* car = ref.Get();
        // ParkCar clears `driving` before it switches a car off, so a car that is inactive yet
        // still driving was switched off by other code. It waits out `respawnDelay` before it
        // returns.
        if (car != nullptr && car->driving && !car->Object().ActiveSelf()) ParkCar(*car, respawnDelay);
    }
}

void TrafficSystem::ParkCar(TrafficCar& car, float cooldown) {
    // Clearing this flag is what takes the car out of traffic: its lane and progress keep their
    // old values, and the gap and spawn checks skip it.
    car.driving = false;
    car.currentSpeed = 0.0f;
    car.cooldown = cooldown;
    if (car.Object().ActiveSelf()) car.Object().SetActive(false);
}

Vec3 TrafficSystem::CarPosition(const TrafficCar& car) const {
    // Needs a valid lane index; a car that has not been spawned yet has lane -1.
    const Lane& lane = lanes_[static_cast<std::size_t>(car.lane)];
    return nodes_[static_cast<std::size_t>(lane.from)] + lane.direction * car.progress;
}

void TrafficSystem::PlaceCar(TrafficCar& car) {
    const Lane& lane = lanes_[static_cast<std::size_t>(car.lane)];
    car.Object().GetTransform().SetPositionAndRotation(CarPosition(car), Quat::LookRotation(lane.direction));
}

void TrafficSystem::DriveCars(float dt, Vec3 playerPosition) {
    // Cars are parked, spawned and moved between frames (and their fields may be written from
    // outside), so the lane lists are brought up to date first; within the loop only the car
    // just driven can have changed lane.
    IndexAllCars();
    for (std::size_t slot = 0; slot < pool_.size(); ++slot) {
        TrafficCar* car = pool_[slot].Get();
        if (car == nullptr || !car->driving) continue;
        DriveCar(*car, dt, playerPosition);
        IndexCar(static_cast<int>(slot));
    }
}

void TrafficSystem::SizeLaneIndex() {
    const std::size_t slots = pool_.size();
    // The lists are emptied only when the number of lanes or of pooled cars has changed. Every
    // entry is then -1 (no car, no neighbour), and IndexAllCars links the cars anew.
    if (laneFirst_.size() == lanes_.size() && listedLane_.size() == slots) return;
    laneFirst_.assign(lanes_.size(), -1);
    listedLane_.assign(slots, -1);
    nextOnLane_.assign(slots, -1);
    previousOnLane_.assign(slots, -1);
}

void TrafficSystem::IndexAllCars() {
    SizeLaneIndex();
    for (std::size_t slot = 0; slot < pool_.size(); ++slot) IndexCar(static_cast<int>(slot));
}

// Brings the list entry of one pool slot in line with its car; a car that is gone, parked or on no
// valid lane belongs to no list. When the lane is unchanged it returns at once, so refreshing the
// whole pool every frame costs little.
void TrafficSystem::IndexCar(int slot) {
    const TrafficCar* car = pool_[static_cast<std::size_t>(slot)].Get();
    const bool onRoad = car != nullptr && car->driving && car->lane >= 0 && car->lane < static_cast<int>(lanes_.size());
    const int lane = onRoad ? car->lane : -1;
    if (listedLane_[static_cast<std::size_t>(slot)] == lane) return;
    UnlinkCar(slot);
    if (lane < 0) return;
    const std::size_t s = static_cast<std::size_t>(slot);
    // The car goes to the head of the list, which is therefore not sorted by progress. If slot 4
    // was first and slot 7 joins, 7 points on to 4, 4 points back to 7, and the lane now starts at
    // 7.
    const int first = laneFirst_[static_cast<std::size_t>(lane)];
    listedLane_[s] = lane;
    previousOnLane_[s] = -1;
    nextOnLane_[s] = first;
    if (first >= 0) previousOnLane_[static_cast<std::size_t>(first)] = slot;
    laneFirst_[static_cast<std::size_t>(lane)] = slot;
}

void TrafficSystem::UnlinkCar(int slot) {
    const std::size_t s = static_cast<std::size_t>(slot);
    const int lane = listedLane_[s];
    if (lane < 0) return;
    const int previous = previousOnLane_[s];
    const int next = nextOnLane_[s];
    // Without a previous slot the car was the head of its lane, so the lane's first entry has to
    // move on to the next one.
    if (previous >= 0) {
        nextOnLane_[static_cast<std::size_t>(previous)] = next;
    } else {
        laneFirst_[static_cast<std::size_t>(lane)] = next;
    }
    if (next >= 0) previousOnLane_[static_cast<std::size_t>(next)] = previous;
    listedLane_[s] = -1;
    nextOnLane_[s] = -1;
    previousOnLane_[s] = -1;
}

void TrafficSystem::DriveCar(TrafficCar& car, float dt, Vec3 playerPosition) {
    const float wanted = WantedSpeed(car, playerPosition);
    const float rate = wanted > car.currentSpeed ? acceleration : braking;
    car.currentSpeed = MathUtil::MoveTowards(car.currentSpeed, wanted, rate * dt);
    car.progress += car.currentSpeed * dt;
    // A loop, because a long frame can carry a car over several short lanes. The length is taken
    // off before NextLane changes `car.lane`, and the rest carries over: progress 51.5 on a lane
    // of 50 becomes 1.5 on the next.
    while (car.progress >= lanes_[static_cast<std::size_t>(car.lane)].length) {
        car.progress -= lanes_[static_cast<std::size_t>(car.lane)].length;
        if (!NextLane(car)) {
            // A dead end: the car leaves the road and comes back elsewhere.
            ParkCar(car, 0.0f);
            return;
        }
    }
    PlaceCar(car);
}

float TrafficSystem::WantedSpeed(const TrafficCar& car, Vec3 playerPosition) const {
    const Lane& lane = lanes_[static_cast<std::size_t>(car.lane)];
    // Splits the way to the player into a part along the lane and a part across it. For a car at
    // the origin heading along +z and a player at (2, 1, 10), `ahead` is 10 and `across` is (2, 1,
    // 0): 2 to the side and 1 up are within reach, so the car slows if `stopDistance` is above 10.
    const Vec3 toPlayer = playerPosition - CarPosition(car);
    const float ahead = Vec3::Dot(toPlayer, lane.direction);
    const Vec3 across = toPlayer - lane.direction * ahead;
    const bool playerInFront = ahead > 0.0f && ahead < stopDistance && std::fabs(across.y) < kPlayerHeightReach &&
                               Vec3{across.x, 0.0f, across.z}.Length() < kLaneHalfWidth;
    float wanted = cruiseSpeed;
    if (playerInFront) wanted = MathUtil::Min(wanted, SpeedForGap(ahead, stopDistance));
    const float gap = GapAhead(car);
    // The player and the car in front each set a limit, and the lower one counts.
    if (gap < followGap) wanted = MathUtil::Min(wanted, SpeedForGap(gap, followGap));
    return wanted;
}

// Slows down evenly from the cruising speed at `reach` to a standstill a car's length short
// of whatever is ahead.
float TrafficSystem::SpeedForGap(float gap, float reach) const {
    // The lower bound of 0.1 keeps the division valid when `reach` is no larger than the standing
    // gap. With a reach of 15.5 and a cruising speed of 10, a gap of 10.5 gives half the room and
    // speed 5; a gap of 6 gives 0.5, which is below the creeping speed and becomes 0.
    const float room = (gap - kStandingGap) / MathUtil::Max(reach - kStandingGap, 0.1f);
    const float speed = cruiseSpeed * MathUtil::Clamp01(room);
    // Creeping up ever more slowly would never quite stop; a car this close just waits.
    return speed < kCreepSpeed ? 0.0f : speed;
}

// The nearest car ahead: on the same lane further along, or on any lane leaving the node this
// lane ends at (measured on from the end of this one).
float TrafficSystem::GapAhead(const TrafficCar& car) const {
    const Lane& lane = lanes_[static_cast<std::size_t>(car.lane)];
    float gap = GapOnLane(car, car.lane, -car.progress);
    // A car 45 along a lane of 50 has 5 left, so another car 3 into a following lane is 8 ahead.
    // The search goes one lane on and no further; with nobody there the gap is infinite and sets
    // no limit.
    for (int next : outgoing_[static_cast<std::size_t>(lane.to)]) {
        gap = MathUtil::Min(gap, GapOnLane(car, next, lane.length - car.progress));
    }
    return gap;
}

// The smallest `offset + progress` of the driving cars listed on `lane` (ahead of `car` when it
// is the car's own lane).
float TrafficSystem::GapOnLane(const TrafficCar& car, int lane, float offset) const {
    const bool ownLane = lane == car.lane;
    float gap = MathUtil::kInfinity;
    for (int slot = laneFirst_[static_cast<std::size_t>(lane)]; slot >= 0;
         slot = nextOnLane_[static_cast<std::size_t>(slot)]) {
        const TrafficCar* other = pool_[static_cast<std::size_t>(slot)].Get();
        // The list tells which slots to look at, but the car's own fields decide whether it
        // counts.
        if (other == nullptr || other == &car || !other->driving || other->lane != lane) continue;
        // Strictly further along: two cars at the same progress do not count as ahead of each
        // other, otherwise each would wait for the other.
        if (ownLane && !(other->progress > car.progress)) continue;
        gap = MathUtil::Min(gap, ownLane ? other->progress - car.progress : offset + other->progress);
    }
    return gap;
}

// Picks a random lane out of the node where the current one ends, and fails when none leaves it.
// Only `car.lane` changes; the caller adjusts the progress.
bool TrafficSystem::NextLane(TrafficCar& car) {
    const Lane& lane = lanes_[static_cast<std::size_t>(car.lane)];
    const std::vector<int>& choices = outgoing_[static_cast<std::size_t>(lane.to)];
    if (choices.empty()) return false;
    int forwardChoices = 0;
    // A lane counts as turning back when it ends at the node the car has just come from.
    for (int next : choices) forwardChoices += lanes_[static_cast<std::size_t>(next)].to != lane.from ? 1 : 0;
    // Turning back the way it came only when the road goes nowhere else.
    if (forwardChoices == 0) {
        car.lane = choices[static_cast<std::size_t>(Random::Range(0, static_cast<int>(choices.size())))];
        return true;
    }
    int pick = Random::Range(0, forwardChoices);
    for (int next : choices) {
        if (lanes_[static_cast<std::size_t>(next)].to == lane.from) continue;
        // Counts down over the forward lanes only. With two of them and a pick of 1, the first
        // lowers it to 0 and the second is taken, so each has the same chance.
        if (pick-- == 0) {
            car.lane = next;
            return true;
        }
    }
    return false;
}

void TrafficSystem::RecycleFarCars(Vec3 playerPosition) {
    for (const Ref<TrafficCar>& ref : pool_) {
        TrafficCar* car = ref.Get();
        if (car == nullptr || !car->driving) continue;
        // `despawnRadius` should not be smaller than `spawnRadius`, or a car spawned between the
        // two would be moved again on the next pass.
        if (Vec3::Distance(CarPosition(*car), playerPosition) <= despawnRadius) continue;
        // Straight to a new spot where one is free: switching the car off and on again would
        // take it out of the physics world and put it back.
        if (!TrySpawnAnywhere(*car, playerPosition, kRelocateTries)) ParkCar(*car, 0.0f);
    }
}

void TrafficSystem::SpawnCars(float dt, Vec3 playerPosition) {
    int attempts = spawnsPerFrame;
    for (const Ref<TrafficCar>& ref : pool_) {
        TrafficCar* car = ref.Get();
        if (car == nullptr || car->driving) continue;
        if (car->cooldown > 0.0f) {
            car->cooldown -= dt;
            continue;
        }
        // Goes on instead of leaving the loop, so that the cooldowns of the remaining cars still
        // run down. Failed tries use up attempts as well, which bounds the work per frame.
        if (attempts <= 0) continue;
        --attempts;
        TrySpawn(*car, playerPosition);
    }
}

// Tries one random point on one random lane. The car is not touched until every check has passed,
// so after a failure it is still where it was and RecycleFarCars can try again or park it.
bool TrafficSystem::TrySpawn(TrafficCar& car, Vec3 playerPosition) {
    const int laneIndex = Random::Range(0, static_cast<int>(lanes_.size()));
    const Lane& lane = lanes_[static_cast<std::size_t>(laneIndex)];
    const float progress = Random::Range(0.0f, lane.length);
    const Vec3 position = nodes_[static_cast<std::size_t>(lane.from)] + lane.direction * progress;
    const float distance = Vec3::Distance(position, playerPosition);
    // Cars appear only in a ring around the player, neither right beside them nor out of range.
    if (distance < minSpawnDistance || distance > spawnRadius) return false;
    for (const Ref<TrafficCar>& ref : pool_) {
        const TrafficCar* other = ref.Get();
        if (other != nullptr && other != &car && other->driving &&
            Vec3::Distance(CarPosition(*other), position) < followGap) {
            return false;
        }
    }
    car.lane = laneIndex;
    car.progress = progress;
    // Joins at half the cruising speed, so it neither starts from a standstill nor runs up at full
    // speed on a car ahead.
    car.currentSpeed = cruiseSpeed * 0.5f;
    car.driving = true;
    // Placed before it is switched on, so that it does not show up at its old position first. A
    // car being relocated is already active and is only moved.
    PlaceCar(car);
    if (!car.Object().ActiveSelf()) car.Object().SetActive(true);
    return true;
}

bool TrafficSystem::TrySpawnAnywhere(TrafficCar& car, Vec3 playerPosition, int tries) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (TrySpawn(car, playerPosition)) return true;
    }
    return false;
}

void TrafficSystem::ReassignPlayer() {
    SceneObject* anchor = PlayerObject();
    if (anchor == nullptr || lanes_.empty()) return;
    // This can be called before OnStart has built the pool.
    BuildPool();
    const Vec3 playerPosition = anchor->GetTransform().Position();
    RecycleFarCars(playerPosition);
    for (const Ref<TrafficCar>& ref : pool_) {
        TrafficCar* car = ref.Get();
        // `spawnsPerFrame` does not apply here: each free car gets several tries at once, so the
        // roads around the new player fill in one call. Cars still cooling down are left out.
        if (car == nullptr || car->driving || car->cooldown > 0.0f) continue;
        TrySpawnAnywhere(*car, playerPosition, kRefillTriesPerCar);
    }
}

bool TrafficSystem::RemoveVehicle(ObjectRef vehicle) {
    SceneObject* object = vehicle.Get();
    if (object == nullptr) return false;
    for (const Ref<TrafficCar>& ref : pool_) {
        TrafficCar* car = ref.Get();
        if (car == nullptr) continue;
        SceneObject& carObject = car->Object();
        // Any object inside the car, such as its body model or driver, also identifies it. The car
        // goes back to the pool and is not destroyed; for one that is already parked the cooldown
        // starts again.
        if (object == &carObject || object->IsDescendantOf(carObject)) {
            ParkCar(*car, respawnDelay);
            return true;
        }
    }
    return false;
}

VARN_REGISTER(TrafficSystem, Component) {
    // The quoted names stand apart from the members, so renaming a member does not change the name
    // registered for it.
    type.Field("player", &TrafficSystem::player);
    type.Field("maxCars", &TrafficSystem::maxCars);
    type.Field("spawnRadius", &TrafficSystem::spawnRadius);
    type.Field("minSpawnDistance", &TrafficSystem::minSpawnDistance);
    type.Field("despawnRadius", &TrafficSystem::despawnRadius);
    type.Field("cruiseSpeed", &TrafficSystem::cruiseSpeed);
    type.Field("followGap", &TrafficSystem::followGap);
    type.Field("stopDistance", &TrafficSystem::stopDistance);
    type.Field("respawnDelay", &TrafficSystem::respawnDelay);
    type.Field("spawnsPerFrame", &TrafficSystem::spawnsPerFrame);
    type.Operation("ReassignPlayer", &TrafficSystem::ReassignPlayer);
    type.Instance(&TrafficSystem::instance);
}

}  // namespace varn

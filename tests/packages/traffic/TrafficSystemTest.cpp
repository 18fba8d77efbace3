/*
 * Drives pooled traffic cars over a small street grid around a player anchor. The fixture seeds
 * the random generator, registers the car templates, builds the grid and names the player;
 * stepping the engine then fills the roads. Tests move the anchor, switch cars off or place them
 * by hand, and check spawning distances, return to the pool, lane keeping, stopping distances and
 * repeatability. Cars are found through the pool, whose objects are reused, so a car seen earlier
 * may since have left the road.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "common/Advance.h"
#include "packages/traffic/TrafficCarTemplate.h"
#include "packages/traffic/TrafficSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace varn {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGrid = 6;
constexpr float kSpacing = 50.0f;

// A square grid of two-way streets centred on the origin.
void BuildGrid(TrafficSystem& traffic) {
    // The middle of the grid lies on the world origin: with five gaps of 50 the nodes run from
    // -125 to 125.
    const float origin = -kSpacing * (kGrid - 1) * 0.5f;
    for (int row = 0; row < kGrid; ++row) {
        for (int col = 0; col < kGrid; ++col) traffic.AddNode({origin + col * kSpacing, 0, origin + row * kSpacing});
    }
    // Matches the order in which the nodes were added, row by row, so node(1, 0) is 6. A change to
    // one order needs the same change in the other.
    auto node = [](int row, int col) { return row * kGrid + col; };
    for (int row = 0; row < kGrid; ++row) {
        for (int col = 0; col < kGrid; ++col) {
            if (col + 1 < kGrid) {
                // Each neighbouring pair gets one lane per direction. The first call makes lane 0,
                // from node 0 to node 1 along +x, which the following-distance test relies on.
                traffic.AddLane(node(row, col), node(row, col + 1));
                traffic.AddLane(node(row, col + 1), node(row, col));
            }
            if (row + 1 < kGrid) {
                traffic.AddLane(node(row, col), node(row + 1, col));
                traffic.AddLane(node(row + 1, col), node(row, col));
            }
        }
    }
}

class TrafficTest : public ::testing::Test {
protected:
    TrafficTest() {
        // A fixed seed comes before anything is created, so each test meets the same traffic on
        // every run.
        Random::InitState(7);
        anchor = engine.CreateObject("TraficTags").Self();
        traffic = &engine.CreateObject("Traffic").AddComponent<TrafficSystem>();
        for (const char* name : TrafficCarModelNames()) traffic->carTemplates.push_back(MakeTrafficCarTemplate({name}));
        traffic->maxCars = 10;
        BuildGrid(*traffic);
        traffic->SetPlayer(anchor);
    }
    void Run(float seconds) { test::AdvanceSeconds(engine, seconds, kFrame); }
    // A snapshot in pool order. It is not kept up to date, so a test that runs on has to ask again
    // or check driving on each car.
    std::vector<TrafficCar*> Driving() const {
        std::vector<TrafficCar*> out;
        for (const Ref<TrafficCar>& car : traffic->Pool()) {
            if (car && car->driving) out.push_back(car.Get());
        }
        return out;
    }
    Vec3 PlayerPos() const { return anchor->GetTransform().Position(); }

    Engine engine;
    ObjectRef anchor;
    TrafficSystem* traffic = nullptr;
};

TEST_F(TrafficTest, FillsTheRoadsAroundThePlayerWithinItsRadius) {
    Run(3.0f);
    // The pool holds as many cars as maxCars allows, and three seconds are enough to put all of
    // them on the road.
    EXPECT_EQ(static_cast<int>(traffic->Pool().size()), 10);
    EXPECT_EQ(traffic->DrivingCount(), 10);
    for (TrafficCar* car : Driving()) {
        EXPECT_TRUE(car->Object().ActiveSelf());
        EXPECT_LE(Vec3::Distance(car->GetTransform().Position(), PlayerPos()), traffic->despawnRadius);
    }
    EXPECT_EQ(TrafficSystem::instance.Get(), traffic);
}

TEST_F(TrafficTest, CarsAppearOutOfTheWayOfThePlayer) {
    traffic->spawnsPerFrame = 1;
    // The cars placed by this first step are not checked; the loop looks at those that appear
    // afterwards.
    engine.Step(kFrame);
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<TrafficCar*> before = Driving();
        engine.Step(kFrame);
        for (TrafficCar* car : Driving()) {
            // A car that was already driving before the step may be anywhere by now, so only
            // newcomers are measured. Both bounds get one unit of slack.
            if (std::find(before.begin(), before.end(), car) != before.end()) continue;
            const float distance = Vec3::Distance(car->GetTransform().Position(), PlayerPos());
            EXPECT_GE(distance, traffic->minSpawnDistance - 1.0f);
            EXPECT_LE(distance, traffic->spawnRadius + 1.0f);
        }
    }
}

TEST_F(TrafficTest, CarsFarFromAPlayerWhoMovedAwayGoBackToThePool) {
    Run(3.0f);
    // The streets end at 125, so no lane is within reach of the new place and no car can be put
    // back at once.
    anchor->GetTransform().SetPosition({2000, 0, 2000});
    engine.Step(kFrame);
    EXPECT_EQ(traffic->DrivingCount(), 0) << "the new place is off the road network";
    for (const Ref<TrafficCar>& car : traffic->Pool()) EXPECT_FALSE(car->Object().ActiveSelf());
}

TEST_F(TrafficTest, ReassigningThePlayerRefillsTheRoadAroundItsNewPlaceAtOnce) {
    Run(3.0f);
    // This is the node in row 4, column 4: -125 + 4 * 50 = 75 on both axes. No engine step
    // follows, so the refill must happen inside ReassignPlayer.
    anchor->GetTransform().SetPosition({75, 0, 75});
    traffic->ReassignPlayer();
    EXPECT_GT(traffic->DrivingCount(), 5);
    for (TrafficCar* car : Driving()) {
        EXPECT_LE(Vec3::Distance(car->GetTransform().Position(), PlayerPos()), traffic->despawnRadius);
    }
}

TEST_F(TrafficTest, CarsKeepToTheirLanesAndMoveAlong) {
    Run(2.0f);
    std::vector<TrafficCar*> cars = Driving();
    ASSERT_FALSE(cars.empty());
    std::vector<Vec3> before;
    for (TrafficCar* car : cars) before.push_back(car->GetTransform().Position());
    Run(2.0f);
    int moved = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // A car may have gone back to the pool during the second run, and its position then says
        // nothing about lanes.
        if (!cars[i]->driving) continue;
        moved += Vec3::Distance(before[i], cars[i]->GetTransform().Position()) > 5.0f ? 1 : 0;
        const Vec3 p = cars[i]->GetTransform().Position();
        // On a street of the grid: one of the coordinates sits on a grid line.
        const float gx = std::fmod(p.x + 125.0f + 1000.0f, kSpacing);
        // Adding 125 moves the grid lines onto multiples of 50. The extra 1000 is itself a
        // multiple and keeps the sum positive, as fmod takes the sign of its first argument. For
        // -75 this gives 1050, remainder 0.
        const float gz = std::fmod(p.z + 125.0f + 1000.0f, kSpacing);
        // Rounding can leave a car just under a line, for example at 49.995, so the distance to
        // the next line counts too.
        const bool onLine = std::min(gx, kSpacing - gx) < 0.01f || std::min(gz, kSpacing - gz) < 0.01f;
        EXPECT_TRUE(onLine) << p.x << ", " << p.z;
    }
    EXPECT_GT(moved, 0);
}

TEST_F(TrafficTest, ACarStopsForThePlayerStandingInFrontOfIt) {
    Run(2.0f);
    TrafficCar* car = Driving().front();
    const TrafficSystem::Lane& lane = traffic->Lanes()[static_cast<std::size_t>(car->lane)];
    // The player stands on the car's lane a little further than the car looks ahead.
    car->progress = std::min(car->progress, lane.length - 14.0f);
    const Vec3 carAt = traffic->NodePosition(lane.from) + lane.direction * car->progress;
    // 13 units ahead is still on the same lane: on a lane of 50 the car is at 36 at most and the
    // player at 49.
    anchor->GetTransform().SetPosition(carAt + lane.direction * 13.0f);
    Run(2.0f);
    EXPECT_EQ(car->currentSpeed, 0.0f);
    // The car starts 13 away and may roll closer while braking, but must halt before it reaches
    // the player.
    EXPECT_GT(Vec3::Distance(car->GetTransform().Position(), PlayerPos()), 4.0f);
    // Now behind the car, so the way ahead is free and it must pull away again within a second.
    anchor->GetTransform().SetPosition(carAt - lane.direction * 20.0f);
    Run(1.0f);
    EXPECT_GT(car->currentSpeed, 0.0f);
}

TEST_F(TrafficTest, RemoveVehicleTakesAPooledCarOffTheRoadForAWhile) {
    traffic->respawnDelay = 1.0f;
    Run(3.0f);
    TrafficCar* car = Driving().front();
    // The test passes the model, a child of the car's root object, so RemoveVehicle has to find
    // the car from a part of it.
    SceneObject* model = car->Object().Child(0);
    EXPECT_TRUE(traffic->RemoveVehicle(model->Self()));
    EXPECT_FALSE(car->driving);
    EXPECT_FALSE(car->Object().ActiveSelf());
    EXPECT_FALSE(traffic->RemoveVehicle(anchor)) << "not a traffic car";
    EXPECT_FALSE(traffic->RemoveVehicle(ObjectRef()));
    // Half of the one-second delay. The next run brings the total to 3.5 s, well past it.
    Run(0.5f);
    EXPECT_FALSE(car->driving) << "still resting";
    Run(3.0f);
    EXPECT_TRUE(car->driving) << "back on the road after its rest";
}

TEST_F(TrafficTest, ACarTheGameSwitchesOffLeavesTheRoad) {
    Run(3.0f);
    TrafficCar* car = Driving().front();
    // Switched off directly, without telling the traffic system. The next step has to notice it,
    // take the car off the road and start its cooldown.
    car->Object().SetActive(false);
    engine.Step(kFrame);
    EXPECT_FALSE(car->driving);
    EXPECT_GT(car->cooldown, 0.0f);
}

// A car held by the player standing in front of it, and a second car driving up behind it:
// on the same lane, or on a lane that ends where the held car's lane begins.
struct FollowCase {
    const char* name;
    bool acrossTheNode;
    // Where the held car is put, as distance from the start of lane 0.
    float heldProgress;
    // Distance from the held car to the player, along the same lane.
    float playerAhead;
    // The follower's start, as distance behind the held car along the road.
    float followerBehind;
};

TEST_F(TrafficTest, ACarStopsBehindTheCarAheadOnItsLaneOrPastTheNextNode) {
    // On lanes of 50, the first case puts the held car at 28, the follower at 3 and the player at
    // 41. In the second the held car is at 0.5 and the player at 8, while the follower starts on
    // the lane before, at 50 + 0.5 - 25 = 25.5.
    const FollowCase cases[] = {{"same lane", false, 28.0f, 13.0f, 25.0f}, {"next lane", true, 0.5f, 7.5f, 25.0f}};
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run(1.0f);
        // Taken anew for each case, because the previous one removed all but two cars.
        std::vector<TrafficCar*> cars = Driving();
        ASSERT_GE(cars.size(), 2u);
        TrafficCar& held = *cars[0];
        TrafficCar& follower = *cars[1];
        // Every other car leaves the road, so nothing else comes between the two.
        for (std::size_t i = 2; i < cars.size(); ++i) traffic->RemoveVehicle(cars[i]->Object().Self());
        const auto& lanes = traffic->Lanes();
        // Also the mark for "none found" below. That is unambiguous, since lane 0 ends at node 1
        // and can never lead into its own start.
        int followLane = 0;
        if (c.acrossTheNode) {
            // A lane into the start node of lane 0, other than lane 0 coming back.
            for (std::size_t i = 0; i < lanes.size(); ++i) {
                // Node 0 is a corner with only nodes 1 and 6 as neighbours. Leaving out the lane
                // from node 1 leaves the one from node 6, so the follower has to look round a
                // corner.
                if (lanes[i].to == lanes[0].from && lanes[i].from != lanes[0].to) followLane = static_cast<int>(i);
            }
            ASSERT_NE(followLane, 0);
        }
        // Lane and progress are overwritten directly, which puts both cars in place whatever they
        // were doing before.
        held.lane = 0;
        held.progress = c.heldProgress;
        follower.lane = followLane;
        follower.progress = c.acrossTheNode
                                ? lanes[static_cast<std::size_t>(followLane)].length + c.heldProgress - c.followerBehind
                                : c.heldProgress - c.followerBehind;
        const TrafficSystem::Lane& lead = lanes[0];
        anchor->GetTransform().SetPosition(traffic->NodePosition(lead.from) +
                                           lead.direction * (c.heldProgress + c.playerAhead));
        Run(4.0f);
        // Both must still be on the road: a car back in the pool would also stand still and prove
        // nothing.
        ASSERT_TRUE(held.driving);
        ASSERT_TRUE(follower.driving);
        EXPECT_EQ(held.currentSpeed, 0.0f);
        EXPECT_EQ(follower.currentSpeed, 0.0f) << "the follower waits behind";
        EXPECT_EQ(follower.lane, followLane) << "it never passed the held car";
        // Along the road, round the corner when it is on the next lane.
        const float gap = (c.acrossTheNode ? lanes[static_cast<std::size_t>(followLane)].length : 0.0f) -
                          follower.progress + held.progress;
        // Close enough to count as following, yet with room between the two cars.
        EXPECT_GT(gap, 5.0f);
        EXPECT_LT(gap, traffic->followGap);
        // Returns the player to the middle of the grid and lets traffic run before the next case
        // places its cars.
        anchor->GetTransform().SetPosition({0, 0, 0});
        Run(1.0f);
    }
}

// Plays ten seconds of traffic and folds the end state into one number. Each value is combined by
// exclusive or and then multiplied, so the order of the cars counts as well as their values.
std::uint64_t RunAndHash(std::uint32_t seed) {
    // Seeded before the engine exists, so no random draw comes ahead of it.
    Random::InitState(seed);
    Engine engine;
    SceneObject& anchor = engine.CreateObject("TraficTags");
    TrafficSystem& traffic = engine.CreateObject("Traffic").AddComponent<TrafficSystem>();
    for (const char* name : TrafficCarModelNames()) traffic.carTemplates.push_back(MakeTrafficCarTemplate({name}));
    BuildGrid(traffic);
    traffic.SetPlayer(anchor.Self());
    std::uint64_t hash = 1469598103934665603ull;
    for (int frame = 0; frame < 600; ++frame) {
        // Moves 0.2 a frame, reaching x = 119.8 near the edge of the grid, so the traffic has to
        // follow a moving player.
        anchor.GetTransform().SetPosition({frame * 0.2f, 0, 0});
        engine.Step(kFrame);
    }
    for (const Ref<TrafficCar>& car : traffic.Pool()) {
        const Vec3 p = car->GetTransform().Position();
        const float values[4] = {p.x, p.y, p.z, static_cast<float>(car->lane)};
        for (float v : values) {
            std::uint32_t bits = 0;
            // Hashes the exact bits of the float, so even a difference in the last place shows.
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
        // Of the model name only its length goes in.
        hash = (hash ^ car->Object().Child(0)->Name().size()) * 1099511628211ull;
    }
    return hash;
}

TEST(TrafficDeterminism, TheSameSeedDrivesTheSameTraffic) {
    EXPECT_EQ(RunAndHash(42), RunAndHash(42));
    // Guards the check above: a hash that ignored the seed would pass the first comparison but not
    // this one.
    EXPECT_NE(RunAndHash(42), RunAndHash(43));
}

TEST_F(TrafficTest, TrafficCarsCarryTheirModelNameAndTakeOverVolume) {
    Run(1.0f);
    const Ref<TrafficCar>& car = traffic->Pool().front();
    SceneObject& root = car->Object();
    EXPECT_EQ(root.Tag(), "carsnatch");
    const auto& names = TrafficCarModelNames();
    // The model is the first child of the car's root, and its name must be one from the template
    // list.
    EXPECT_NE(std::find_if(names.begin(), names.end(), [&](const char* n) { return root.Child(0)->Name() == n; }),
              names.end());
    // Pins the fifth name letter by letter, so a change in its spelling fails here.
    EXPECT_STREQ(names[4], "4_Limounsne");
}

TEST(TrafficSetup, WithoutTemplatesTheRoadsStayEmptyAndSaySo) {
    Engine engine;
    Log::Clear();
    TrafficSystem& traffic = engine.CreateObject("Traffic").AddComponent<TrafficSystem>();
    BuildGrid(traffic);
    traffic.SetPlayer(engine.CreateObject("anchor").Self());
    // A player and a full road grid are in place, so the missing templates alone keep the roads
    // empty.
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_TRUE(Log::Contains("no car templates"));
    EXPECT_EQ(traffic.DrivingCount(), 0);
}

TEST(TrafficSetup, ALaneBetweenUnknownNodesIsRefused) {
    Engine engine;
    Log::Clear();
    TrafficSystem& traffic = engine.CreateObject("Traffic").AddComponent<TrafficSystem>();
    // Only node 0 exists, so the first lane has an unknown end. The second would lead from a node
    // to itself. Both return -1 and add nothing to the list.
    traffic.AddNode({0, 0, 0});
    EXPECT_EQ(traffic.AddLane(0, 3), -1);
    EXPECT_EQ(traffic.AddLane(0, 0), -1);
    EXPECT_TRUE(Log::Contains("lane 0 -> 3"));
    EXPECT_TRUE(traffic.Lanes().empty());
}

}  // namespace
}  // namespace varn

/*
 * Builds the open world's surroundings: light, ground, streets, buildings, venues, railway, props,
 * traffic, poses and enemies. The pieces are made through kit_, and the groups and poses that the
 * game switches or moves to are handed to world_. BuildCity sets environment_ first and then
 * venues_, which the venue builders fill, and their trigger managers are collected in triggers_.
 * BuildTraffic needs trafficAnchor_ to exist. Many positions repeat numbers from the layout or
 * from a neighbouring piece, so moving a venue means checking its volumes and poses too.
 */
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "packages/spline/SplinePath.h"
#include "packages/traffic/TrafficCarTemplate.h"
#include "packages/traffic/TrafficSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quat.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ModelTag.h"
#include "platform/render/RenderSettings.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneControllers.h"
#include "scenes/GamePlaySceneLayout.h"
#include "vehicles/Jump.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"
#include "world/Varn_WorldBounds.h"
#include "world/VehicleSpot.h"

namespace varn {

using namespace gameplay_layout;

namespace {

constexpr Color kGrass{0.36f, 0.62f, 0.28f, 1.0f};
constexpr Color kLawn{0.3f, 0.55f, 0.22f, 1.0f};
constexpr Color kAsphalt{0.32f, 0.33f, 0.35f, 1.0f};
constexpr Color kRoadLine{0.95f, 0.85f, 0.2f, 1.0f};
constexpr Color kConcrete{0.72f, 0.72f, 0.7f, 1.0f};
constexpr Color kWall{0.93f, 0.88f, 0.78f, 1.0f};
constexpr Color kRoof{0.62f, 0.25f, 0.18f, 1.0f};
constexpr Color kWood{0.6f, 0.42f, 0.25f, 1.0f};
constexpr Color kGlass{0.62f, 0.78f, 0.9f, 1.0f};
constexpr Color kWater{0.15f, 0.5f, 0.95f, 1.0f};
constexpr Color kTrunk{0.45f, 0.3f, 0.15f, 1.0f};
constexpr Color kLeaves{0.2f, 0.5f, 0.18f, 1.0f};
constexpr Color kDino{0.2f, 0.45f, 0.25f, 1.0f};
constexpr Color kEnemy{0.35f, 0.05f, 0.08f, 1.0f};

// The longest a piece of track may be; the real length is rounded down from this so that whole
// pieces fill the curve.
constexpr float kTrackSegmentLength = 8.0f;

// A box given by its middle, so center.y has to be half of size.y for it to stand on the ground: a
// tower 36 high has its centre at 18.
struct Building {
    Vec3 center;
    Vec3 size;
    Color color;
};

// Downtown's towers (the south-west block) and the buildings round the ring road.
constexpr Building kDowntown[] = {
    {{-60.0f, 18.0f, -60.0f}, {18.0f, 36.0f, 18.0f}, {0.45f, 0.55f, 0.7f, 1.0f}},
    {{-30.0f, 12.0f, -62.0f}, {16.0f, 24.0f, 16.0f}, {0.25f, 0.6f, 0.6f, 1.0f}},
    {{-62.0f, 14.0f, -28.0f}, {16.0f, 28.0f, 18.0f}, {0.85f, 0.75f, 0.5f, 1.0f}},
    {{-30.0f, 22.0f, -30.0f}, {18.0f, 44.0f, 18.0f}, {0.55f, 0.4f, 0.7f, 1.0f}},
};
// These stand between the ring streets, whose outer edge is at 86, and the track at 125. The first
// one spans x from -116 to -96.
constexpr Building kOuterBuildings[] = {
    {{-106.0f, 9.0f, 70.0f}, {20.0f, 18.0f, 24.0f}, {0.8f, 0.5f, 0.4f, 1.0f}},
    {{-106.0f, 7.0f, 30.0f}, {18.0f, 14.0f, 20.0f}, {0.5f, 0.7f, 0.5f, 1.0f}},
    {{-106.0f, 11.0f, -72.0f}, {20.0f, 22.0f, 22.0f}, {0.7f, 0.7f, 0.85f, 1.0f}},
    {{-70.0f, 8.0f, -106.0f}, {22.0f, 16.0f, 18.0f}, {0.9f, 0.6f, 0.3f, 1.0f}},
    {{-38.0f, 6.0f, -106.0f}, {16.0f, 12.0f, 16.0f}, {0.6f, 0.35f, 0.45f, 1.0f}},
    {{38.0f, 6.0f, -106.0f}, {16.0f, 12.0f, 16.0f}, {0.4f, 0.5f, 0.8f, 1.0f}},
    {{70.0f, 10.0f, -106.0f}, {22.0f, 20.0f, 18.0f}, {0.75f, 0.8f, 0.45f, 1.0f}},
    {{106.0f, 12.0f, -60.0f}, {18.0f, 24.0f, 26.0f}, {0.55f, 0.55f, 0.6f, 1.0f}},
    {{106.0f, 8.0f, 60.0f}, {18.0f, 16.0f, 26.0f}, {0.85f, 0.45f, 0.55f, 1.0f}},
    {{-100.0f, 6.0f, 108.0f}, {18.0f, 12.0f, 14.0f}, {0.6f, 0.6f, 0.45f, 1.0f}},
};

// Street corners and park paths that get a tree.
constexpr Vec3 kTrees[] = {
    {-70.0f, 0.0f, 10.0f},  {-70.0f, 0.0f, 70.0f}, {-10.0f, 0.0f, 70.0f}, {-25.0f, 0.0f, 30.0f},
    {-55.0f, 0.0f, 35.0f},  {-20.0f, 0.0f, 48.0f}, {-62.0f, 0.0f, 62.0f}, {10.0f, 0.0f, 70.0f},
    {70.0f, 0.0f, 70.0f},   {70.0f, 0.0f, 12.0f},  {10.0f, 0.0f, 30.0f},  {-10.0f, 0.0f, -72.0f},
    {-72.0f, 0.0f, -10.0f}, {72.0f, 0.0f, -10.0f}, {72.0f, 0.0f, -72.0f}, {10.0f, 0.0f, -72.0f},
};

// Each lamp stands 8 from the middle of a street, 2 beyond the edge of the 12-wide asphalt.
constexpr Vec3 kLamps[] = {
    {-8.0f, 0.0f, -40.0f}, {8.0f, 0.0f, 40.0f},   {-8.0f, 0.0f, 40.0f}, {8.0f, 0.0f, -40.0f},
    {40.0f, 0.0f, 8.0f},   {-40.0f, 0.0f, -8.0f}, {40.0f, 0.0f, -8.0f}, {-40.0f, 0.0f, 8.0f},
    {-88.0f, 0.0f, 40.0f}, {88.0f, 0.0f, -40.0f}, {40.0f, 0.0f, 88.0f}, {-40.0f, 0.0f, -88.0f},
};

// Ground positions; BuildProps adds half a bench's height. The first two stand just south of the
// pool deck, whose edge is at z = 46.
constexpr Vec3 kBenches[] = {{-30.0f, 0.0f, 44.0f}, {-50.0f, 0.0f, 44.0f}, {20.0f, 0.0f, -10.0f}};

// The enemy group's figures, around the group's origin (moved onto the hero's spawn point on
// a later start, they stand a few steps off).
constexpr Vec3 kEnemyOffsets[] = {{8.0f, 0.0f, 6.0f}, {-7.0f, 0.0f, 8.0f}, {5.0f, 0.0f, -9.0f}};

// The right-hand side of a street for a car heading along `direction` (left-handed, y up).
Vec3 RightOf(Vec3 direction) {
    // Heading north (0, 0, 1) gives east (1, 0, 0). The result has the length of the input, so
    // pass a unit direction before scaling by a lane offset.
    return {direction.z, 0.0f, -direction.x};
}

// Adds a trigger manager to the object and also notes it in the list. The list holds plain
// pointers, so it must not be read once those objects are gone.
Varn_TrigerManager& AddTriggers(SceneObject& object, std::vector<Varn_TrigerManager*>& all) {
    auto& triggers = object.AddComponent<Varn_TrigerManager>();
    all.push_back(&triggers);
    return triggers;
}

}  // namespace

void GamePlayScene::BuildLighting() {
    SceneObject& sun = kit_.Group("Sun");
    // A positive pitch tilts the forward axis down, so the sunlight falls at 50 degrees below the
    // horizontal.
    sun.GetTransform().SetLocalRotation(Quat::Euler(50.0f, -30.0f, 0.0f));
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 1.1f;
    light.color = Color(1.0f, 0.96f, 0.88f, 1.0f);
    light.castShadows = true;
    // The render settings get the address of this component, so the sun has to be replaced here if
    // the object is ever rebuilt or removed.
    RenderSettings::SetSun(&light);
    RenderSettings::SetAmbientLight(Color(0.45f, 0.5f, 0.58f, 1.0f));
}

// Creates the two parent groups and fills them. environment_ must be set before venues_, which
// hangs under it, and both before the builders that take them as a parent.
void GamePlayScene::BuildCity() {
    environment_ = &kit_.Group("Environment");
    world_->Env = environment_->Self();
    BuildGround(*environment_);
    BuildRoads(*environment_);

    // The blocks get no parent, unlike the venues, so Env1 can be switched without touching Env.
    SceneObject& blocks = kit_.Group("CityBlocks", nullptr, {}, 0.0f, false);
    world_->Env1 = blocks.Self();
    BuildDowntown(blocks);
    BuildOuterBuildings(blocks);

    venues_ = &kit_.Group("Venues", environment_);
    BuildHome(*venues_);
    BuildPoolAndPark(*venues_);
    BuildGym(*venues_);
    BuildShowroom(*venues_);
    BuildHelipadAndAirstrip(*venues_);
    BuildStuntLot(*venues_);
    BuildStation(*venues_);
    BuildTrainTrack(*environment_);
}

void GamePlayScene::BuildGround(SceneObject& env) {
    SceneObject& ground = kit_.Group("Ground", &env);
    // Thick and wider than the play area, so nothing that falls or drives fast gets through
    // it or round its edge.
    auto& box = ground.AddComponent<BoxCollider>();
    // (150 + 40) * 2 = 380 across, which carries the solid past the outer faces of the edge walls
    // at 154.
    const float solidSize = (kGroundHalfSize + kWorldEdgeMargin) * 2.0f;
    box.size = {solidSize, kGroundThickness, solidSize};
    // The box is centred on its middle, so lowering it by half its thickness puts the top face at
    // y = 0, the height the rest of the city is built on.
    box.center = {0.0f, -kGroundThickness * 0.5f, 0.0f};
    auto& floor = ground.AddComponent<NavMeshSource>();
    floor.shape = NavMeshSourceShape::Plane;
    // The navigation floor covers the play area alone, 300 across, and not the margin the collider
    // adds.
    floor.size = {kGroundHalfSize * 2.0f, 0.0f, kGroundHalfSize * 2.0f};
    // 300 / 10 gives a scale of 30.
    const float planeScale = kGroundHalfSize * 2.0f / 10.0f;  // the plane mesh is 10 x 10
    kit_.Shape("Grass", &ground, PrimitiveMesh::Plane, {}, {planeScale, 1.0f, planeScale}, kGrass);
    BuildWorldEdge(env);
    BuildHorizon(env);
}

// The land beyond the play area out to the camera's reach: fields a little below the city's
// ground, a lake to the east and hills all round, so that flying past the edge or standing at
// a corner shows a country and not an empty void. Nothing of it has a collider: the walls keep
// the hero in, and it costs the physics nothing.
void GamePlayScene::BuildHorizon(SceneObject& env) {
    constexpr Color kFields{0.42f, 0.6f, 0.3f, 1.0f};
    constexpr Color kHills{0.33f, 0.5f, 0.3f, 1.0f};
    constexpr Color kFarHills{0.45f, 0.55f, 0.5f, 1.0f};
    constexpr float kLandHalfSize = 900.0f;
    SceneObject& land = kit_.Group("Horizon", &env);
    const float landScale = kLandHalfSize * 2.0f / 10.0f;  // the plane mesh is 10 x 10
    // The fields lie at -0.3 and the lake at -0.2, so the lake shows above the fields while the
    // grass at 0 covers both inside the city. Equal heights would make the surfaces flicker.
    kit_.Shape("Fields", &land, PrimitiveMesh::Plane, {0.0f, -0.3f, 0.0f}, {landScale, 1.0f, landScale}, kFields);
    // The 10-unit plane scaled by 40 and 90 is 400 by 900, so the lake runs from x = 280 to 680,
    // well clear of the walls.
    kit_.Shape("Lake", &land, PrimitiveMesh::Plane, {480.0f, -0.2f, 60.0f}, {40.0f, 1.0f, 90.0f}, kWater);
    struct Hill {
        Vec3 at;
        Vec3 size;
        bool far;
    };
    // The centres lie below the ground, so less than half of each sphere shows, as a rounded hill.
    // The last field picks the paler colour for the distant ones.
    constexpr Hill kHillsRound[] = {
        {{0.0f, -20.0f, 420.0f}, {360.0f, 110.0f, 160.0f}, false},
        {{-380.0f, -20.0f, 300.0f}, {260.0f, 90.0f, 220.0f}, false},
        {{-430.0f, -25.0f, -120.0f}, {200.0f, 120.0f, 340.0f}, false},
        {{-260.0f, -20.0f, -420.0f}, {380.0f, 100.0f, 180.0f}, false},
        {{180.0f, -20.0f, -440.0f}, {320.0f, 90.0f, 160.0f}, false},
        {{420.0f, -20.0f, -330.0f}, {220.0f, 80.0f, 220.0f}, false},
        {{380.0f, -20.0f, 380.0f}, {240.0f, 100.0f, 200.0f}, false},
        {{0.0f, -40.0f, 820.0f}, {900.0f, 260.0f, 200.0f}, true},
        {{0.0f, -40.0f, -820.0f}, {900.0f, 240.0f, 200.0f}, true},
        {{820.0f, -40.0f, 0.0f}, {200.0f, 220.0f, 900.0f}, true},
        {{-820.0f, -40.0f, 0.0f}, {200.0f, 260.0f, 900.0f}, true},
    };
    int index = 0;
    for (const Hill& hill : kHillsRound) {
        kit_.Shape("Hill" + std::to_string(index++), &land, PrimitiveMesh::Sphere, hill.at, hill.size,
                   hill.far ? kFarHills : kHills);
    }
}

// Invisible walls along the four sides of the play area, higher than anything flies, and the
// bounds that bring back whatever gets past them.
void GamePlayScene::BuildWorldEdge(SceneObject& env) {
    SceneObject& edge = kit_.Group("WorldEdge", &env);
    // 150 + 2 = 152 is the middle of a wall 4 thick, which puts its inner face exactly on the edge
    // of the play area.
    const float half = kGroundHalfSize + kWorldWallThickness * 0.5f;
    // (150 + 4) * 2 = 308 reaches the outer faces of the neighbouring walls, so the corners are
    // closed.
    const float length = (kGroundHalfSize + kWorldWallThickness) * 2.0f;
    const struct {
        const char* name;
        Vec3 center;
        Vec3 size;
    } walls[] = {
        {"EdgeNorth", {0.0f, kWorldCeiling * 0.5f, half}, {length, kWorldCeiling, kWorldWallThickness}},
        {"EdgeSouth", {0.0f, kWorldCeiling * 0.5f, -half}, {length, kWorldCeiling, kWorldWallThickness}},
        {"EdgeEast", {half, kWorldCeiling * 0.5f, 0.0f}, {kWorldWallThickness, kWorldCeiling, length}},
        {"EdgeWest", {-half, kWorldCeiling * 0.5f, 0.0f}, {kWorldWallThickness, kWorldCeiling, length}},
    };
    for (const auto& wall : walls) {
        SceneObject& object = kit_.Group(wall.name, &edge, wall.center);
        // A collider without any shape is what makes the wall solid but unseen.
        object.AddComponent<BoxCollider>().size = wall.size;
    }
    // The bounds use the same edge and ceiling constants as the walls, so the two agree when the
    // layout changes.
    auto& bounds = edge.AddComponent<Varn_WorldBounds>();
    bounds.halfSize = kGroundHalfSize;
    bounds.ceiling = kWorldCeiling;
    bounds.groundHeight = 0.0f;
    // The streets' centre lines, where a hero who left the area is put back.
    const float reach = kGridSpacing + kRoadWidth * 0.5f;
    // The lines fall at -80, 0 and 80. Each pass adds a north-south and an east-west street,
    // reaching to 86, the outer edge of the ring streets.
    for (int i = 0; i < kGridLines; ++i) {
        const float line = -kGridSpacing + kGridSpacing * static_cast<float>(i);
        bounds.streets.push_back({{line, 0.0f, -reach}, {line, 0.0f, reach}});
        bounds.streets.push_back({{-reach, 0.0f, line}, {reach, 0.0f, line}});
    }
}

void GamePlayScene::BuildRoads(SceneObject& env) {
    SceneObject& roads = kit_.Group("Roads", &env);
    // 160 + 12 = 172: the extra street width fills the outer corners, where two ring streets meet.
    const float length = kGridSpacing * 2.0f + kRoadWidth;
    for (int i = 0; i < kGridLines; ++i) {
        const float line = -kGridSpacing + kGridSpacing * static_cast<float>(i);
        const std::string index = std::to_string(i);
        // The four layers have tops at 0.02, 0.022, 0.03 and 0.031. Streets and lines overlap at
        // each crossing, and different heights keep them from flickering there.
        kit_.Shape("StreetNS" + index, &roads, PrimitiveMesh::Cube, {line, 0.01f, 0.0f}, {kRoadWidth, 0.02f, length},
                   kAsphalt);
        kit_.Shape("StreetEW" + index, &roads, PrimitiveMesh::Cube, {0.0f, 0.012f, line}, {length, 0.02f, kRoadWidth},
                   kAsphalt);
        kit_.Shape("LineNS" + index, &roads, PrimitiveMesh::Cube, {line, 0.025f, 0.0f}, {0.25f, 0.01f, length},
                   kRoadLine);
        kit_.Shape("LineEW" + index, &roads, PrimitiveMesh::Cube, {0.0f, 0.026f, line}, {length, 0.01f, 0.25f},
                   kRoadLine);
    }
}

void GamePlayScene::BuildTraffic() {
    SceneObject& object = kit_.Group("TrafficSystem");
    traffic_ = &object.AddComponent<TrafficSystem>();
    // trafficAnchor_ is dereferenced here, so it must have been created before this method runs.
    traffic_->player = trafficAnchor_->Self();
    traffic_->maxCars = 12;
    AddTrafficCarTemplates(*traffic_);
    BuildTrafficGraph(*traffic_);
}

void GamePlayScene::AddTrafficCarTemplates(TrafficSystem& traffic) {
    const auto& models = TrafficCarModelNames();
    for (std::size_t i = 0; i < models.size(); ++i) {
        // Index 4 is the Limousine in the layout's catalogue order. The model names must follow
        // that order and not outnumber the seven colours, since both are read with the same index.
        const Vec3 size = i == 4 ? kLimousineSize : kCarSize;
        traffic.carTemplates.push_back(MakeTrafficCarTemplate({models[i], kCarColors[i], size}));
    }
}

// The road graph: every crossing has a node per direction a car can arrive from, offset to
// the right-hand lane; from there a lane leads to the next crossing in every direction but
// straight back, so cars go on, turn left or turn right at each crossing.
void GamePlayScene::BuildTrafficGraph(TrafficSystem& traffic) {
    // North, east, south, west. Going round in quarter turns makes (d + 2) % 4 the opposite of d,
    // which both passes below rely on.
    constexpr std::array<Vec3, 4> kDirections{{{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}};
    auto inGrid = [](int gx, int gz) { return gx >= 0 && gx < kGridLines && gz >= 0 && gz < kGridLines; };
    auto crossing = [](int gx, int gz) {
        return Vec3{-kGridSpacing + kGridSpacing * static_cast<float>(gx), 0.0f,
                    -kGridSpacing + kGridSpacing * static_cast<float>(gz)};
    };
    auto step = [&](int d, int& gx, int& gz) {
        gx += static_cast<int>(kDirections[d].x);
        gz += static_cast<int>(kDirections[d].z);
    };
    // node[gx][gz][d]: arriving at the crossing heading d (-1 where no street leads in).
    int node[kGridLines][kGridLines][4];
    for (int gx = 0; gx < kGridLines; ++gx) {
        for (int gz = 0; gz < kGridLines; ++gz) {
            for (int d = 0; d < 4; ++d) {
                int bx = gx, bz = gz;
                // One step backwards finds the crossing a car would come from. Heading north into
                // crossing (0, 0) would start at (0, -1), outside the grid, so that entry becomes
                // -1.
                step((d + 2) % 4, bx, bz);
                node[gx][gz][d] =
                    inGrid(bx, bz) ? traffic.AddNode(crossing(gx, gz) + RightOf(kDirections[d]) * kLaneOffset) : -1;
            }
        }
    }
    // A second pass, because a lane may lead to a crossing that the first pass reaches later; all
    // nodes have to exist before they are joined.
    for (int gx = 0; gx < kGridLines; ++gx) {
        for (int gz = 0; gz < kGridLines; ++gz) {
            for (int d = 0; d < 4; ++d) {
                if (node[gx][gz][d] < 0) continue;
                for (int out = 0; out < 4; ++out) {
                    // Leaving the way the car came would be a U-turn.
                    if (out == (d + 2) % 4) continue;
                    int nx = gx, nz = gz;
                    step(out, nx, nz);
                    // The target node cannot be -1 here: a car arriving there heading `out` comes
                    // from this crossing, which is in the grid. The middle crossing gets 4 * 3 =
                    // 12 lanes.
                    if (inGrid(nx, nz)) traffic.AddLane(node[gx][gz][d], node[nx][nz][out]);
                }
            }
        }
    }
}

void GamePlayScene::BuildDowntown(SceneObject& blocks) {
    int index = 0;
    for (const Building& tower : kDowntown) {
        kit_.Block("Tower" + std::to_string(index++), &blocks, tower.center, tower.size, tower.color, true);
    }
}

void GamePlayScene::BuildOuterBuildings(SceneObject& blocks) {
    int index = 0;
    for (const Building& building : kOuterBuildings) {
        kit_.Block("Building" + std::to_string(index++), &blocks, building.center, building.size, building.color, true);
    }
}

// The home: three rooms side by side behind a front door facing the street (bedroom to the
// west, TV lounge in the middle, bathroom to the east), each with its buy volume, and the
// house's own volume at the door.
void GamePlayScene::BuildHome(SceneObject& env) {
    // The group stands at the origin, so the numbers below are world positions, unlike those of
    // the gym or the paddock.
    SceneObject& home = kit_.Group("Home", &env);
    kit_.Shape("Floor", &home, PrimitiveMesh::Cube, {40.0f, 0.03f, 46.0f}, {30.0f, 0.05f, 20.0f}, kWood);
    kit_.Block("BackWall", &home, {40.0f, 2.0f, 56.0f}, {30.0f, 4.0f, 0.4f}, kWall, true);
    kit_.Block("WestWall", &home, {25.0f, 2.0f, 46.0f}, {0.4f, 4.0f, 20.0f}, kWall, true);
    kit_.Block("EastWall", &home, {55.0f, 2.0f, 46.0f}, {0.4f, 4.0f, 20.0f}, kWall, true);
    // The two front walls cover x from 25 to 38 and from 42 to 55. The gap of 4 between them is
    // the front door, and the lintel leaves it 3 high.
    kit_.Block("FrontWallWest", &home, {31.5f, 2.0f, 36.0f}, {13.0f, 4.0f, 0.4f}, kWall, true);
    kit_.Block("FrontWallEast", &home, {48.5f, 2.0f, 36.0f}, {13.0f, 4.0f, 0.4f}, kWall, true);
    kit_.Block("DoorLintel", &home, {40.0f, 3.5f, 36.0f}, {4.0f, 1.0f, 0.4f}, kWall);
    // The inner walls run from z = 40 to 56 and stop 4 short of the front wall, which leaves a
    // passage joining the three rooms.
    kit_.Block("BedroomWall", &home, {35.0f, 2.0f, 48.0f}, {0.3f, 4.0f, 16.0f}, kWall, true);
    kit_.Block("BathroomWall", &home, {45.0f, 2.0f, 48.0f}, {0.3f, 4.0f, 16.0f}, kWall, true);
    // The underside is at 4.15 - 0.15 = 4, right on the wall tops, and the roof juts out by 0.4 on
    // each side.
    kit_.Block("Roof", &home, {40.0f, 4.15f, 46.0f}, {30.8f, 0.3f, 20.8f}, kRoof);

    kit_.Block("Bed", &home, {29.0f, 0.3f, 52.0f}, {3.2f, 0.6f, 4.6f}, {0.3f, 0.4f, 0.8f, 1.0f});
    kit_.Block("Wardrobe", &home, {26.0f, 1.2f, 40.0f}, {1.2f, 2.4f, 3.0f}, kWood);
    kit_.Block("Sofa", &home, {40.0f, 0.4f, 47.0f}, {5.0f, 0.8f, 1.4f}, {0.7f, 0.2f, 0.25f, 1.0f});
    kit_.Block("TV", &home, {40.0f, 1.6f, 55.6f}, {4.0f, 2.2f, 0.2f}, {0.05f, 0.05f, 0.07f, 1.0f});
    kit_.Shape("ShowerTray", &home, PrimitiveMesh::Cube, {52.0f, 0.1f, 53.0f}, {3.0f, 0.2f, 3.0f},
               {0.8f, 0.92f, 1.0f, 1.0f});
    kit_.Block("Toilet", &home, {48.0f, 0.4f, 54.6f}, {0.8f, 0.8f, 1.0f}, Color::White());

    // This reaches from z = 31 to 35, in front of the door wall at 36, so it is met before
    // stepping inside.
    kit_.Volume("House", &home, {40.0f, 1.0f, 33.0f}, {6.0f, 2.0f, 4.0f}, "House");
    // The three room volumes leave gaps of 2 around the inner walls (26 to 34, 36 to 44, 46 to 54
    // in x), so standing in one room does not touch the next room's volume.
    kit_.Volume("Bedroom", &home, {30.0f, 1.0f, 46.0f}, {8.0f, 2.0f, 16.0f}, "BedBuy");
    kit_.Volume("TvLounge", &home, {40.0f, 1.0f, 50.0f}, {8.0f, 2.0f, 10.0f}, "TvBuy");
    kit_.Volume("Bathroom", &home, {50.0f, 1.0f, 46.0f}, {8.0f, 2.0f, 16.0f}, "BathBuy");
}

void GamePlayScene::BuildPoolAndPark(SceneObject& env) {
    SceneObject& park = kit_.Group("Park", &env);
    // The lawn spans 7 to 73 in z and -73 to -7 in x, one unit inside the streets' edges. Lawn,
    // deck and water rise in small steps, so the upper one shows where they overlap.
    kit_.Shape("Lawn", &park, PrimitiveMesh::Cube, {-40.0f, 0.015f, 40.0f}, {66.0f, 0.02f, 66.0f}, kLawn);
    kit_.Shape("PoolDeck", &park, PrimitiveMesh::Cube, kPoolCenter + Vec3{0.0f, 0.03f, 0.0f}, {24.0f, 0.04f, 16.0f},
               {0.92f, 0.9f, 0.85f, 1.0f});
    kit_.Shape("PoolWater", &park, PrimitiveMesh::Cube, kPoolCenter + Vec3{0.0f, 0.05f, 0.0f}, {20.0f, 0.04f, 12.0f},
               kWater);

    // The dinosaur paddock: a low fence open to the east, a statue of the ride, and the
    // volume where the hero is offered the ride.
    SceneObject& paddock = kit_.Group("DinoPaddock", &park, kDinoPaddock);
    // Positions are relative to kDinoPaddock from here on, so the fence, statue and volume move
    // together with it.
    kit_.Block("FenceNorth", &paddock, {0.0f, 0.6f, 7.0f}, {14.0f, 1.2f, 0.3f}, kWood);
    kit_.Block("FenceSouth", &paddock, {0.0f, 0.6f, -7.0f}, {14.0f, 1.2f, 0.3f}, kWood);
    kit_.Block("FenceWest", &paddock, {-7.0f, 0.6f, 0.0f}, {0.3f, 1.2f, 14.0f}, kWood);
    kit_.Shape("StatueBody", &paddock, PrimitiveMesh::Capsule, {-2.0f, 1.6f, 0.0f}, {1.6f, 1.2f, 1.6f}, kDino);
    kit_.Shape("StatueNeck", &paddock, PrimitiveMesh::Cube, {-2.0f, 2.8f, 1.2f}, {0.6f, 1.8f, 0.6f}, kDino);
    kit_.Shape("StatueHead", &paddock, PrimitiveMesh::Cube, {-2.0f, 3.7f, 1.8f}, {0.8f, 0.7f, 1.4f}, kDino);
    // The volume fills the whole 14 by 14 paddock, so entering from the open side is enough to be
    // inside it.
    SceneObject& stand = kit_.Volume("DinoStand", &paddock, {0.0f, 1.5f, 0.0f}, {14.0f, 3.0f, 14.0f}, "Dino");
    AddTriggers(stand, triggers_);
}

void GamePlayScene::BuildGym(SceneObject& env) {
    // The parts are placed relative to the gym's centre; a local x of 10 is the front, at -100 in
    // the world.
    SceneObject& gym = kit_.Group("Gym", &env, kGymCenter);
    const Color walls{0.35f, 0.4f, 0.5f, 1.0f};
    kit_.Shape("Floor", &gym, PrimitiveMesh::Cube, {0.0f, 0.03f, 0.0f}, {20.0f, 0.05f, 24.0f},
               {0.3f, 0.3f, 0.32f, 1.0f});
    kit_.Block("BackWall", &gym, {-10.0f, 3.0f, 0.0f}, {0.4f, 6.0f, 24.0f}, walls, true);
    kit_.Block("SouthWall", &gym, {0.0f, 3.0f, -12.0f}, {20.0f, 6.0f, 0.4f}, walls, true);
    kit_.Block("NorthWall", &gym, {0.0f, 3.0f, 12.0f}, {20.0f, 6.0f, 0.4f}, walls, true);
    // The front pieces cover z from -12 to -4 and from 4 to 12, which leaves a doorway 8 wide
    // between them.
    kit_.Block("FrontSouth", &gym, {10.0f, 3.0f, -8.0f}, {0.4f, 6.0f, 8.0f}, walls, true);
    kit_.Block("FrontNorth", &gym, {10.0f, 3.0f, 8.0f}, {0.4f, 6.0f, 8.0f}, walls, true);
    kit_.Block("Roof", &gym, {0.0f, 6.15f, 0.0f}, {20.8f, 0.3f, 24.8f}, {0.2f, 0.22f, 0.28f, 1.0f});
    kit_.Block("WeightBench", &gym, {-5.0f, 0.4f, -6.0f}, {1.0f, 0.8f, 2.4f}, {0.1f, 0.1f, 0.1f, 1.0f});
    kit_.Block("Treadmill", &gym, {-5.0f, 0.5f, 5.0f}, {1.2f, 1.0f, 2.6f}, {0.2f, 0.2f, 0.25f, 1.0f});
    kit_.Block("Rack", &gym, {-8.5f, 1.0f, 0.0f}, {0.8f, 2.0f, 4.0f}, {0.6f, 0.1f, 0.1f, 1.0f});
    // Spans x from 6 to 10 across the doorway's full width, so whoever comes in through the front
    // passes it.
    kit_.Volume("GymDesk", &gym, {8.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 8.0f}, "GymBuy");
}

// The showroom's entrance has a two-winged gate that opens for the hero and for cars; the
// wings only show (they stand open for anything driving through).
void GamePlayScene::BuildShowroom(SceneObject& env) {
    SceneObject& showroom = kit_.Group("Showroom", &env);
    kit_.Shape("Floor", &showroom, PrimitiveMesh::Cube, {50.0f, 0.03f, -46.0f}, {36.0f, 0.05f, 28.0f},
               {0.85f, 0.85f, 0.9f, 1.0f});
    kit_.Block("BackWall", &showroom, {50.0f, 3.5f, -60.0f}, {36.0f, 7.0f, 0.4f}, kGlass, true);
    kit_.Block("WestWall", &showroom, {32.0f, 3.5f, -46.0f}, {0.4f, 7.0f, 28.0f}, kGlass, true);
    kit_.Block("EastWall", &showroom, {68.0f, 3.5f, -46.0f}, {0.4f, 7.0f, 28.0f}, kGlass, true);
    // The front walls end at x = 44 and start again at 56. The opening is 12 wide, and 5 high
    // under the lintel, whose lower edge is at 6 - 1.
    kit_.Block("FrontWest", &showroom, {38.0f, 3.5f, -32.0f}, {12.0f, 7.0f, 0.4f}, kGlass, true);
    kit_.Block("FrontEast", &showroom, {62.0f, 3.5f, -32.0f}, {12.0f, 7.0f, 0.4f}, kGlass, true);
    kit_.Block("Lintel", &showroom, {50.0f, 6.0f, -32.0f}, {12.0f, 2.0f, 0.4f}, kGlass);
    kit_.Block("Roof", &showroom, {50.0f, 7.15f, -46.0f}, {36.8f, 0.3f, 28.8f}, {0.3f, 0.32f, 0.4f, 1.0f});

    // The two wings, 6 wide each, meet at x = 50 and together fill the opening, just outside the
    // front wall at z = -32.
    SceneObject& left = kit_.Shape("GateWingLeft", &showroom, PrimitiveMesh::Cube, {47.0f, 1.5f, -31.4f},
                                   {6.0f, 3.0f, 0.15f}, {0.2f, 0.2f, 0.22f, 1.0f});
    SceneObject& right = kit_.Shape("GateWingRight", &showroom, PrimitiveMesh::Cube, {53.0f, 1.5f, -31.4f},
                                    {6.0f, 3.0f, 0.15f}, {0.2f, 0.2f, 0.22f, 1.0f});
    // Static, so each wing's controller is built on the first call and reused if the scene is
    // built again in the same run.
    static const auto wing1 = GamePlaySceneControllers::GateWing(1);
    static const auto wing2 = GamePlaySceneControllers::GateWing(2);
    auto& door1 = left.AddComponent<Animator>();
    door1.SetController(wing1);
    auto& door2 = right.AddComponent<Animator>();
    door2.SetController(wing2);

    SceneObject& gate = kit_.Volume("ShowroomGate", &showroom, {50.0f, 1.5f, -29.0f}, {12.0f, 3.0f, 6.0f}, "WallRun");
    gate.AddComponent<AudioSource>().clip = AudioClip::Create("sfx_gate", 1.5f);
    // The manager gets pointers to the wings' animators, so the wings must live as long as the
    // gate volume.
    Varn_TrigerManager& triggers = AddTriggers(gate, triggers_);
    triggers.Door1 = &door1;
    triggers.Door2 = &door2;

    // Just inside the entrance, from z = -38.5 to -33.5; the ShowRoomPos pose at z = -35 falls
    // within it.
    kit_.Volume("ShowroomDesk", &showroom, {50.0f, 1.0f, -36.0f}, {10.0f, 2.0f, 5.0f}, "ShowRoomBuy");
}

void GamePlayScene::BuildHelipadAndAirstrip(SceneObject& env) {
    SceneObject& pad = kit_.Group("Helipad", &env, kHelipad);
    // Its top is at 0.3, the height kParkedHelicopters uses, so changing the pad's thickness means
    // changing those positions too.
    kit_.Block("Pad", &pad, {0.0f, 0.15f, 0.0f}, {34.0f, 0.3f, 16.0f}, {0.25f, 0.25f, 0.27f, 1.0f}, true);
    for (int i = 0; i < kHelicopters; ++i) {
        // World to pad coordinates: -48 - (-40) = -8 and -32 - (-40) = 8. kHelicopters must not
        // exceed the number of parked positions.
        const float x = kParkedHelicopters[static_cast<std::size_t>(i)].x - kHelipad.x;
        kit_.Shape("Mark" + std::to_string(i + 1), &pad, PrimitiveMesh::Cylinder, {x, 0.31f, 0.0f}, {7.0f, 0.01f, 7.0f},
                   {0.95f, 0.8f, 0.1f, 1.0f});
    }
    SceneObject& strip = kit_.Group("Airstrip", &env, kAirstrip);
    // The runway spans x from 24 to 96 in the world, so the jet parked at 32 starts near its west
    // end.
    kit_.Shape("Runway", &strip, PrimitiveMesh::Cube, {0.0f, 0.02f, 0.0f}, {72.0f, 0.03f, 12.0f},
               {0.2f, 0.2f, 0.22f, 1.0f});
    kit_.Shape("CentreLine", &strip, PrimitiveMesh::Cube, {0.0f, 0.04f, 0.0f}, {68.0f, 0.01f, 0.4f}, Color::White());
}

void GamePlayScene::BuildStuntLot(SceneObject& env) {
    SceneObject& lot = kit_.Group("StuntLot", &env, kStuntLot);
    kit_.Shape("Lot", &lot, PrimitiveMesh::Cube, {0.0f, 0.02f, 0.0f}, {40.0f, 0.03f, 24.0f}, {0.75f, 0.5f, 0.3f, 1.0f});
    // A slab by its middle, its size before tilting and its pitch in degrees; a negative pitch
    // lifts the +z end.
    struct Ramp {
        Vec3 center;
        Vec3 size;
        float pitch;
    };
    // Inside this method the name hides the layout's kRamps, the ones on the ring streets. The
    // heights fit the tilt: half of 9 at 12 degrees rises about 0.94, so a centre at 0.9 brings
    // the lower end to the ground and the upper to about 1.84.
    constexpr Ramp kRamps[] = {
        {{-12.0f, 0.9f, -2.0f}, {6.0f, 0.4f, 9.0f}, -12.0f},
        {{0.0f, 1.3f, 2.0f}, {7.0f, 0.4f, 11.0f}, -16.0f},
        {{12.0f, 0.9f, -2.0f}, {6.0f, 0.4f, 9.0f}, -12.0f},
    };
    int index = 1;
    for (const Ramp& ramp : kRamps) {
        // The counter moves on while the name is made, so the volume below uses index - 1 to carry
        // the same number as its ramp. The volume is a child of the lot and not of the slab, so it
        // stays level.
        SceneObject& block =
            kit_.Block("Ramp" + std::to_string(index++), &lot, ramp.center, ramp.size, {0.95f, 0.3f, 0.1f, 1.0f});
        block.GetTransform().SetLocalRotation(Quat::Euler(ramp.pitch, 0.0f, 0.0f));
        block.SetTag("Climb");
        // At the top edge: a vehicle leaving the ramp pays out and starts its barrel roll.
        kit_.Volume("JumpVolume" + std::to_string(index - 1), &lot, ramp.center + Vec3{0.0f, 1.2f, ramp.size.z * 0.45f},
                    {ramp.size.x, 2.0f, 1.5f}, "Climb")
            .AddComponent<Jump>();
    }

    // The barrier at the lot's entrance rises for the cars (their sensors are tagged
    // "GameController").
    SceneObject& barrier = kit_.Group("Barrier", &env, kBarrier);
    // The posts' inner faces are at -5.25 and 5.25, so the arm, 10.5 long, just fits between them.
    kit_.Block("PostWest", &barrier, {-5.5f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.5f}, kConcrete);
    kit_.Block("PostEast", &barrier, {5.5f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.5f}, kConcrete);
    SceneObject& arm = kit_.Shape("Arm", &barrier, PrimitiveMesh::Cube, {0.0f, 1.6f, 0.0f}, {10.5f, 0.25f, 0.25f},
                                  {0.9f, 0.1f, 0.1f, 1.0f});
    auto& armAnimator = arm.AddComponent<Animator>();
    armAnimator.SetController(GamePlaySceneControllers::Barrier());
    // Spans z from -95 to -87 in the world, on both sides of the arm at -91, so a car is noticed
    // before it gets there.
    SceneObject& volume = kit_.Volume("BarrierVolume", &barrier, {0.0f, 1.5f, 0.0f}, {10.0f, 3.0f, 8.0f}, "Barrier");
    AddTriggers(volume, triggers_).Barrier = &armAnimator;
}

void GamePlayScene::BuildStation(SceneObject& env) {
    SceneObject& station = kit_.Group("Station", &env, kStation);
    // Raised by half its height so that it rests on the ground with its top at kPlatformHeight,
    // the level of kStationExit. It starts at x = 129, beside the track at 125.
    kit_.Block("Platform", &station, {0.0f, kPlatformHeight * 0.5f, 0.0f}, {6.0f, kPlatformHeight, 40.0f}, kConcrete,
               true);
    kit_.Shape("Canopy", &station, PrimitiveMesh::Cube, {1.0f, 4.0f, 0.0f}, {5.0f, 0.2f, 30.0f},
               {0.25f, 0.45f, 0.3f, 1.0f});
    // The pillars stand at z = -12, 0 and 12 and run from the platform's top at 0.5 up to the
    // canopy at 4.
    for (int i = -1; i <= 1; ++i) {
        kit_.Block("Pillar" + std::to_string(i + 1), &station, {2.5f, 2.25f, 12.0f * static_cast<float>(i)},
                   {0.4f, 3.5f, 0.4f}, kConcrete);
    }
    kit_.Shape("Sign", &station, PrimitiveMesh::Cube, {2.8f, 3.0f, 0.0f}, {0.1f, 1.0f, 6.0f}, {0.1f, 0.3f, 0.7f, 1.0f});
    // The boarding volume covers the platform's length, the pose the phone brings the hero to
    // included, so the prompt is up wherever the hero waits.
    SceneObject& boarding = kit_.Volume("TrainStation", &station, {-0.5f, 1.5f, 0.0f}, {5.0f, 3.0f, 32.0f}, "Train");
    AddTriggers(boarding, triggers_);
}

// Copies the layout's points in their order, so kStationTrackPoint still names the station's point
// in the path.
void GamePlayScene::SetTrackPoints(SplinePath& track) {
    track.SetPoints(std::vector<Vec3>(kTrackPoints.begin(), kTrackPoints.end()));
}

// A closed curve round the city; its bed and rails are laid in straight pieces along it.
void GamePlayScene::BuildTrainTrack(SceneObject& env) {
    SceneObject& trackObject = kit_.Group("TrainTrack", &env);
    track_ = &trackObject.AddComponent<SplinePath>();
    // The path is closed and given its points before its length is read below, so that the pieces
    // also cover the stretch from the last point back to the first.
    track_->closed = true;
    SetTrackPoints(*track_);

    SceneObject& pieces = kit_.Group("Rails", &trackObject);
    const float length = track_->Length();
    // Rounding up and then dividing makes equal pieces no longer than 8 with no odd remainder. A
    // length of 900 would give 113 pieces of about 7.96.
    const int count = static_cast<int>(std::ceil(length / kTrackSegmentLength));
    const float piece = length / static_cast<float>(count);
    const Color bed{0.4f, 0.3f, 0.22f, 1.0f};
    const Color steel{0.7f, 0.72f, 0.75f, 1.0f};
    for (int i = 0; i < count; ++i) {
        const Vec3 from = track_->PositionAt(piece * static_cast<float>(i));
        const Vec3 to = track_->PositionAt(piece * static_cast<float>(i + 1));
        const Vec3 along = to - from;
        // Turns the +z axis along the piece, which is why the span goes in the z size of the parts
        // below.
        const Quat heading = Quat::LookRotation(along);
        const Vec3 middle = (from + to) * 0.5f;
        // The rails are 1.44 apart, measured between their middles, whichever way the track runs.
        const Vec3 side = RightOf(along.Normalized()) * 0.72f;
        // The extra 0.2 makes neighbouring pieces overlap by their ends, so the bends show fewer
        // gaps.
        const float span = along.Length() + 0.2f;
        const std::string index = std::to_string(i);
        // The bed's top is at 0.16, and the rails, 0.12 high around 0.22, sit exactly on it.
        SceneObject* parts[] = {
            &kit_.Shape("Bed" + index, &pieces, PrimitiveMesh::Cube, middle + Vec3{0.0f, 0.08f, 0.0f},
                        {3.0f, 0.16f, span}, bed),
            &kit_.Shape("RailL" + index, &pieces, PrimitiveMesh::Cube, middle - side + Vec3{0.0f, 0.22f, 0.0f},
                        {0.12f, 0.12f, span}, steel),
            &kit_.Shape("RailR" + index, &pieces, PrimitiveMesh::Cube, middle + side + Vec3{0.0f, 0.22f, 0.0f},
                        {0.12f, 0.12f, span}, steel),
        };
        // The parts are placed by their middle, so turning them afterwards leaves them centred on
        // the track.
        for (SceneObject* part : parts) part->GetTransform().SetLocalRotation(heading);
        // The railway's own space: called vehicles and left ones keep off it.
        kit_.Volume("Railway" + index, &pieces, middle + Vec3{0.0f, 1.5f, 0.0f}, {5.0f, 3.0f, span},
                    VehicleSpot::kRailwayTag)
            .GetTransform()
            .SetLocalRotation(heading);
    }
}

// Trees and benches (Env2, shown at start-up) and the street lamps (a starting object).
void GamePlayScene::BuildProps() {
    SceneObject& props = kit_.Group("StreetProps", nullptr, {}, 0.0f, false);
    world_->Env2 = props.Self();
    int index = 0;
    for (const Vec3& spot : kTrees) {
        // The group stands at the spot, so trunk and crown are given relative to the tree's foot.
        SceneObject& tree = kit_.Group("Tree" + std::to_string(index++), &props, spot);
        kit_.Block("Trunk", &tree, {0.0f, 1.5f, 0.0f}, {0.5f, 3.0f, 0.5f}, kTrunk);
        kit_.Shape("Crown", &tree, PrimitiveMesh::Sphere, {0.0f, 4.2f, 0.0f}, {3.4f, 3.0f, 3.4f}, kLeaves);
    }
    // The benches have a group of their own, handed over through StartingObject with the lamps;
    // Env2 holds the trees.
    SceneObject& benches = kit_.Group("Benches", nullptr, {}, 0.0f, false);
    // Restarted for each kind of prop, so names count from 0 within their group.
    index = 0;
    for (const Vec3& spot : kBenches) {
        // Half of the bench's 0.5 height, so that it rests on the ground.
        kit_.Block("Bench" + std::to_string(index++), &benches, spot + Vec3{0.0f, 0.25f, 0.0f}, {2.0f, 0.5f, 0.6f},
                   kWood);
    }
    SceneObject& lamps = kit_.Group("StreetLamps", nullptr, {}, 0.0f, false);
    index = 0;
    for (const Vec3& spot : kLamps) {
        SceneObject& lamp = kit_.Group("Lamp" + std::to_string(index++), &lamps, spot);
        kit_.Block("Post", &lamp, {0.0f, 2.5f, 0.0f}, {0.2f, 5.0f, 0.2f}, {0.2f, 0.2f, 0.22f, 1.0f});
        kit_.Shape("Bulb", &lamp, PrimitiveMesh::Sphere, {0.0f, 5.1f, 0.0f}, {0.6f, 0.6f, 0.6f},
                   {1.0f, 0.95f, 0.6f, 1.0f});
    }
    world_->StartingObject = {lamps.Self(), benches.Self()};
}

// Makes bare groups that carry just a position and a heading, and gives them to world_ as places
// to put the hero, the dog and others. Several repeat the numbers of furniture set in BuildHome
// and must be moved along with it.
void GamePlayScene::BuildVenuePoses() {
    SceneObject& poses = kit_.Group("VenuePoses");
    auto pose = [&](const char* name, Vec3 position, float yaw) {
        return kit_.Group(name, &poses, position, yaw).Self();
    };
    world_->PoolPos = pose("PoolPos", kPoolSide, 0.0f);
    world_->homePos = pose("homePos", kHomeDoor, 0.0f);
    // Seven units in from the door is x = -103, inside the GymDesk volume, and 270 degrees faces
    // west into the gym.
    world_->GymPos = pose("GymPos", kGymDoor + Vec3{-7.0f, 0.0f, 0.0f}, 270.0f);
    world_->ShowRoomPos = pose("ShowRoomPos", kShowroomDoor + Vec3{0.0f, 0.0f, -9.0f}, 180.0f);
    // The bed's top is at 0.6, so this lies just above it, over the bed's middle.
    world_->SleepPos = pose("SleepPos", {29.0f, 0.65f, 52.0f}, 0.0f);
    world_->SitPos = pose("SitPos", {40.0f, 0.5f, 47.0f}, 0.0f);
    // At the middle of the shower tray and level with its top at 0.2. The pose after it is off the
    // tray, on the floor.
    world_->ShowerPos = pose("ShowerPos", {52.0f, 0.2f, 53.0f}, 180.0f);
    world_->ShoweroffPos = pose("ShoweroffPos", {50.0f, 0.0f, 50.0f}, 180.0f);
    // Half a unit in front of the toilet, whose near edge is at z = 54.1, and facing it.
    world_->pissingPos = pose("pissingPos", {48.0f, 0.0f, 53.6f}, 0.0f);
    world_->OpenPos = pose("OpenPos", kOpenPos, 0.0f);
    world_->DogPos = pose("DogPos", kDogPos, 0.0f);
    // On the platform, turned west towards the track.
    world_->TrainExitPos = pose("TrainExitPos", kStationExit, 270.0f);
}

void GamePlayScene::BuildEnemies() {
    // The figures are children placed by offset, so moving this one group takes them all along in
    // the same formation.
    SceneObject& enemies = kit_.Group("Enemies", nullptr, {-40.0f, 0.0f, -46.0f}, 0.0f, false);
    world_->Enemies = enemies.Self();
    int index = 0;
    for (const Vec3& offset : kEnemyOffsets) {
        SceneObject& enemy = kit_.Group("Enemy" + std::to_string(index++), &enemies, offset, 180.0f);
        enemy.SetTag("Enemy");
        auto& capsule = enemy.AddComponent<CapsuleCollider>();
        capsule.center = {0.0f, 1.0f, 0.0f};
        capsule.radius = 0.4f;
        auto& body = enemy.AddComponent<Rigidbody>();
        // Kinematic bodies are not pushed by forces or collisions, so the figures stay where they
        // are put until something moves them.
        body.isKinematic = true;
        kit_.Shape("Figure", &enemy, PrimitiveMesh::Capsule, {0.0f, 1.0f, 0.0f}, {0.8f, 1.0f, 0.8f}, kEnemy);
        // The last argument names the child shape made just above, so the two names have to match.
        ModelTag::Set(enemy, "Enemy", "", {"Figure"});
    }
}

}  // namespace varn

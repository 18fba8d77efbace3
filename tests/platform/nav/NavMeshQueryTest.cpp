/*
 * Runs NavMesh queries against a small scene of floor and wall, then checks what they return and
 * when a change to the scene shows in the mesh. Each test starts from the fixture's two sources
 * and may change them or add more. The mesh follows by one of three ways: an explicit Rebuild, a
 * SetBuildSettings call, or enough frames for the delayed tile update. Queries that need no change
 * run straight after set-up, with no frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshService.h"

namespace varn::test {
namespace {

using NavMeshQueryTest = NavTestScene;

// The expected point is read only when found is true, so the cases that miss leave it empty.
struct SampleCase {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;
};

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    const SampleCase cases[] = {
        {"above the floor", {3, 1, 3}, 2.0f, true, {3, 0, 3}},
        {"on the floor", {-6, 0, 7}, 0.5f, true, {-6, 0, 7}},
        {"too far above", {3, 10, 3}, 2.0f, false, {}},
        {"beyond the floor's edge", {30, 0, 0}, 5.0f, false, {}},
        {"just past the edge", {10.5f, 0, 0}, 2.0f, true, {9.4f, 0, 0}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a hit left by one case cannot pass for the result of
        // the next.
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.05f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
        // Measured to the returned point, not the expected one. From x = 10.5 to about 9.4 it is
        // near 1.1, within the 2.0 allowed.
        EXPECT_NEAR(hit.distance, Vec3::Distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
}

TEST_F(NavMeshQueryTest, SamplePositionInsideTheWallLandsBesideIt) {
    NavMeshHit hit;
    // The point is 0.5 from either long face but 3 from the nearer end of the wall, so the closest
    // floor lies to the side in z.
    ASSERT_TRUE(NavMesh::SamplePosition({2, 0.5f, 0}, 3.0f, hit));
    // The floor keeps the agent's radius clear of the wall.
    EXPECT_GE(std::abs(hit.position.z), kWallHalfThickness + 0.4f);
    // The wall's top at y = 2 is also within reach, 1.5 above the point; a height near 0 shows
    // that the floor was chosen.
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
}

TEST_F(NavMeshQueryTest, StraightLineThroughTheWallIsBlockedAndBesideItIsClear) {
    NavMeshHit hit;
    // Raycast returns true when something blocks the line. The hit must then lie on the near side
    // of the wall, between z = -1.5 and z = -0.5.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_LT(hit.position.z, -kWallHalfThickness);
    EXPECT_GT(hit.position.z, -kWallHalfThickness - 1.0f);

    EXPECT_FALSE(NavMesh::Raycast({7, 0, -5}, {7, 0, 5}, hit));
    // A clear ray still fills in the hit, with the end of the line as its position.
    EXPECT_NEAR(hit.position.z, 5.0f, 1e-3f);
}

TEST_F(NavMeshQueryTest, PathGoesRoundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // A start, an end and at least one bend between them.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -5.0f, 0.1f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.1f);
    // Round an end of the wall: at least 2 * sqrt(5^2 + 5^2).
    EXPECT_GT(path.Length(), 14.0f);
    for (const Vec3& corner : path.corners) EXPECT_FALSE(InsideWall(corner)) << corner.x << ", " << corner.z;
}

TEST_F(NavMeshQueryTest, PathToAnUnconnectedIslandIsPartialAndEndsOnTheFloor) {
    // The island covers x from 37 to 43 while the floor ends at x = 10, so no walkable link joins
    // them.
    AddSource("Island", NavMeshSourceShape::Plane, Vec3(40, 0, 0), Vec3(6, 0, 6));
    NavMeshPath path;
    // A partial path still counts as success; only the status tells it from a complete one.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {40, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // The path stops at the floor's edge towards the goal, which the agent's radius keeps a little
    // short of x = 10.
    EXPECT_LT(path.corners.back().x, 10.0f);
    EXPECT_GT(path.corners.back().x, 8.0f);
}

// A switch made between frames counts as one of the next frame: its tiles go into the mesh at
// the start of the frame kApplyDelayFrames after that one, and the old mesh serves until then.
bool BlockedOnEveryFrameUntilTheSwitchLands(NavTestScene& scene, bool blockedBefore) {
    NavMeshHit hit;
    // Each pass queries before it runs a frame, so a change that lands early returns false. With a
    // delay of 3 the loop runs four frames: the switch counts as frame 1 and lands at the start of
    // frame 4.
    for (int frame = 0; frame <= NavMeshService::kApplyDelayFrames; ++frame) {
        if (NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit) != blockedBefore) return false;
        scene.Frames(1);
    }
    // The last frame run above is the one that applies the tiles, so a change that lands late
    // fails here.
    return NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit) != blockedBefore;
}

TEST_F(NavMeshQueryTest, SwitchingASourceChangesTheMeshAFixedNumberOfFramesLater) {
    NavMeshHit hit;
    // The mesh with the wall in it has to exist before the switch, or there would be no old state
    // to serve during the delay.
    ASSERT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    wall->SetEnabled(false);
    EXPECT_TRUE(BlockedOnEveryFrameUntilTheSwitchLands(*this, true)) << "the wall is gone exactly then";
    wall->Object().SetActive(false);
    wall->SetEnabled(true);
    // One frame more than the switch needs, so the wall would be back by now if the enabled
    // component alone counted.
    Frames(NavMeshService::kApplyDelayFrames + 2);
    EXPECT_FALSE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit)) << "a source on an inactive object adds nothing";
    // The component is already enabled, so this checks that activating the object counts as a
    // switch in its own right.
    wall->Object().SetActive(true);
    EXPECT_TRUE(BlockedOnEveryFrameUntilTheSwitchLands(*this, false)) << "the wall is back exactly then";
}

TEST_F(NavMeshQueryTest, ASwitchedSourceRebuildsOnlyItsTilesAndGivesTheMeshOfAWholeBuild) {
    floor->size = Vec3(100, 0, 100);
    NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    settings.cellHeight = 0.2f;
    settings.tileSize = 32;
    NavMesh::SetBuildSettings(settings);
    NavMeshService& nav = engine.Service<NavMeshService>();
    const int tiles = nav.TileCount();
    // A tile is 32 cells of 0.5, so 16 units wide. The floor of 100 needs 7 a side, 49 in all.
    ASSERT_GT(tiles, 30);
    NavMeshSource& block = AddSource("Block", NavMeshSourceShape::Box, Vec3(30, 1, 30), Vec3(4, 2, 4));
    Frames(NavMeshService::kApplyDelayFrames + 1);
    // A whole build leaves this count at 0, so at least 1 shows that only single tiles were
    // replaced.
    EXPECT_GE(nav.LastRebuiltTileCount(), 1);
    EXPECT_LE(nav.LastRebuiltTileCount(), 4) << "a small block touches at most the four tiles round a corner";
    EXPECT_EQ(nav.TileCount(), tiles);

    // Round the block, on the updated tiles and after a whole build alike.
    NavMeshPath updated;
    ASSERT_TRUE(NavMesh::CalculatePath({30, 0, 25}, {30, 0, 35}, updated));
    // The block covers z from 28 to 32 across the straight line of 10 units. Even a path touching
    // its corners would be about 11.2 long.
    EXPECT_GT(updated.Length(), 10.5f);
    ASSERT_TRUE(NavMesh::Rebuild());
    NavMeshPath whole;
    ASSERT_TRUE(NavMesh::CalculatePath({30, 0, 25}, {30, 0, 35}, whole));
    EXPECT_NEAR(updated.Length(), whole.Length(), 0.05f);

    block.SetEnabled(false);
    Frames(NavMeshService::kApplyDelayFrames + 1);
    NavMeshPath cleared;
    ASSERT_TRUE(NavMesh::CalculatePath({30, 0, 25}, {30, 0, 35}, cleared));
    EXPECT_NEAR(cleared.Length(), 10.0f, 0.05f) << "straight through where the block was";
}

TEST_F(NavMeshQueryTest, ASourceBeyondTheMeshGrowsItWithAWholeRebuild) {
    NavMeshService& nav = engine.Service<NavMeshService>();
    ASSERT_TRUE(nav.HasMesh());
    // Covers x from 30 to 50, outside the area the first mesh was built for, so replacing existing
    // tiles cannot be enough.
    AddSource("Annexe", NavMeshSourceShape::Plane, Vec3(40, 0, 0), Vec3(20, 0, 20));
    Frames(NavMeshService::kApplyDelayFrames + 1);
    EXPECT_EQ(nav.LastRebuiltTileCount(), 0) << "a whole build";
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({45, 0, 0}, 0.5f, hit));
}

TEST_F(NavMeshQueryTest, RotatedWallBlocksAlongItsNewDirection) {
    wall->Object().GetTransform().SetEulerAngles({0, 90, 0});
    NavMesh::Rebuild();
    NavMeshHit hit;
    // This line crossed the wall before the turn. Now the wall reaches only 0.5 to each side of x
    // = 0.
    EXPECT_FALSE(NavMesh::Raycast({2, 0, -5}, {2, 0, 5}, hit)) << "the wall now lies along z, beside this line";
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 2}, {5, 0, 2}, hit));
}

TEST_F(NavMeshQueryTest, InsideOfAClosedBoxIsNotFloor) {
    // A box taller than the agent: its inside has room enough, but it is solid.
    wall->size = Vec3(10, 3, 10);
    // The object stands at y = 1, so the offset puts the box's middle at 1.5 and the box from y =
    // 0 to y = 3.
    wall->center = Vec3(0, 0.5f, 0);
    NavMeshBuildSettings settings;
    settings.agentHeight = 1.0f;
    NavMesh::SetBuildSettings(settings);
    NavMeshHit hit;
    // The reach of 1.5 gets neither to the lid, 2.9 above, nor to the open floor, more than 5
    // away, so a hit could only be inside the box.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0.1f, 0}, 1.5f, hit));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 3.5f, 0}, 1.0f, hit)) << "its lid is floor";
    EXPECT_NEAR(hit.position.y, 3.0f, 0.15f);
}

TEST_F(NavMeshQueryTest, SourceThatIsNotWalkableOnlyBlocks) {
    wall->walkable = false;
    wall->size = Vec3(10, 1, 10);
    // The block now spans y from 0 to 1 and 5 units each way from the centre.
    wall->center = Vec3(0, -0.5f, 0);
    NavMesh::Rebuild();
    NavMeshHit hit;
    // The top is 0.1 below the point and well within reach, while the floor at y = 0 is not, so a
    // miss can only mean that the top is no floor.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 1.1f, 0}, 0.5f, hit)) << "no floor on its top";
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -8}, {0, 0, 8}, hit));
}

TEST_F(NavMeshQueryTest, MeshSourceTrianglesAreFloorWhicheverWayTheyWind) {
    floor->SetEnabled(false);
    wall->SetEnabled(false);
    // The triangles are relative to the object, so its position lifts them to y = 2.
    NavMeshSource& ramp = AddSource("Ground", NavMeshSourceShape::Mesh, Vec3(0, 2, 0), Vec3{});
    // Two triangles of one square, wound opposite ways.
    ramp.triangles = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    NavMesh::Rebuild();
    NavMeshHit hit;
    // One point over each triangle, on either side of their shared diagonal x = z, so dropping
    // either winding fails one of them.
    for (const Vec3& point : {Vec3(3, 2.5f, -2), Vec3(-3, 2.5f, 2)}) {
        ASSERT_TRUE(NavMesh::SamplePosition(point, 1.0f, hit));
        EXPECT_NEAR(hit.position.y, 2.0f, 0.15f);
    }
}

TEST_F(NavMeshQueryTest, LargeFloorIsSplitIntoTilesThatConnect) {
    floor->size = Vec3(200, 0, 200);
    wall->SetEnabled(false);
    NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    settings.cellHeight = 0.2f;
    settings.tileSize = 32;
    NavMesh::SetBuildSettings(settings);
    NavMeshService& nav = engine.Service<NavMeshService>();
    EXPECT_GT(nav.TileCount(), 100);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-90, 0, -90}, {90, 0, 90}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // The straight diagonal is about 254.6 long. A path held to within 2 of that crosses the tile
    // borders without detours.
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 180.0f, 2.0f);
}

TEST_F(NavMeshQueryTest, WithoutSourcesThereIsNoMeshAndQueriesFail) {
    floor->SetEnabled(false);
    wall->SetEnabled(false);
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10.0f, hit));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    // Has to come before Rebuild, whose own message contains this text. A failed query stays
    // silent, but an explicit rebuild reports the lack of sources.
    EXPECT_FALSE(Log::Contains("NavMesh")) << "an empty scene is not an error";
    EXPECT_FALSE(NavMesh::Rebuild());
    EXPECT_TRUE(Log::Contains("no active NavMeshSource"));
}

// Each spoil function damages one field of otherwise default settings, and the log must name that
// field.
struct BadSettingsCase {
    const char* field;
    void (*spoil)(NavMeshBuildSettings&);
};

TEST_F(NavMeshQueryTest, BadSettingsAreRefusedNamingTheField) {
    const BadSettingsCase cases[] = {
        {"cellSize", [](NavMeshBuildSettings& s) { s.cellSize = 0.0f; }},
        {"agentRadius", [](NavMeshBuildSettings& s) { s.agentRadius = -1.0f; }},
        {"agentHeight", [](NavMeshBuildSettings& s) { s.agentHeight = NAN; }},
        {"agentMaxSlope", [](NavMeshBuildSettings& s) { s.agentMaxSlope = 90.0f; }},
        {"tileSize", [](NavMeshBuildSettings& s) { s.tileSize = 4; }},
    };
    for (const BadSettingsCase& c : cases) {
        SCOPED_TRACE(c.field);
        // Without this a message from an earlier case could satisfy the check.
        Log::Clear();
        NavMeshBuildSettings settings;
        c.spoil(settings);
        NavMesh::SetBuildSettings(settings);
        EXPECT_TRUE(Log::Contains(c.field));
        EXPECT_EQ(NavMesh::BuildSettings().cellSize, NavMeshBuildSettings{}.cellSize);
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 3}, 1.0f, hit)) << "the old settings still hold";
    }
}

}  // namespace
}  // namespace varn::test

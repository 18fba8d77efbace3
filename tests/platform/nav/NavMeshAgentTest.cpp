/*
 * Tests agents walking on a navigation mesh, mostly in the fixture's scene, where a wall stands
 * between a start and a goal. A test places an agent, gives it a destination, steps frames and
 * then checks where it is, whether it still has a path and how far it has left to go. Others
 * change something on the way: they hold the agent, move or warp it, or take the wall away. The
 * last test builds its own scene, to show that agents and mesh sources created together need no
 * explicit mesh build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestScene.h"
#include "common/Advance.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMesh.h"

namespace varn::test {
namespace {

using NavMeshAgentTest = NavTestScene;

// Ten units apart in a straight line, with the wall in between, so any longer path shows a detour.
const Vec3 kStart(0, 0, -5);
const Vec3 kGoal(0, 0, 5);

Vec3 PositionOf(const NavMeshAgent& agent) {
    return agent.Object().GetTransform().Position();
}

// Steps until the agent has no path left, at most `limit` frames; the frames taken.
int WalkUntilArrived(NavTestScene& scene, NavMeshAgent& agent, int limit, std::vector<Vec3>* trail = nullptr) {
    // Running out of frames returns limit + 1, so callers compare the result with limit. Losing
    // the path ends the loop for whatever reason, which is why callers also check the final
    // position.
    for (int frame = 1; frame <= limit; ++frame) {
        scene.engine.Step(1.0f / 60.0f);
        // Recorded before the path is checked, so the trail includes the last position.
        if (trail != nullptr) trail->push_back(PositionOf(agent));
        if (!agent.hasPath) return frame;
    }
    return limit + 1;
}

TEST_F(NavMeshAgentTest, ReachesTheDestinationRoundTheWall) {
    NavMeshAgent& agent = AddAgent(kStart);
    NavMeshHit hit;
    // Raycast returns true when something blocks the line. If it did not, the wall checks below
    // would prove nothing.
    ASSERT_TRUE(NavMesh::Raycast(kStart, kGoal, hit)) << "the straight line must be blocked";

    ASSERT_TRUE(agent.SetDestination(kGoal));
    EXPECT_TRUE(agent.hasPath);
    EXPECT_FALSE(agent.pathPending);
    EXPECT_EQ(agent.pathStatus, NavMeshPathStatus::Complete);
    // More than 14 units, against 10 in a straight line, means the path goes round the wall.
    EXPECT_GT(agent.remainingDistance, 14.0f);

    std::vector<Vec3> trail;
    const int frames = WalkUntilArrived(*this, agent, 60 * 20, &trail);
    ASSERT_LE(frames, 60 * 20) << "still walking after 20 s";
    for (const Vec3& p : trail) ASSERT_FALSE(InsideWall(p)) << "walked through the wall at " << p.x << ", " << p.z;
    EXPECT_LT(Vec3::Distance(PositionOf(agent), kGoal), 0.1f);
    EXPECT_EQ(agent.velocity, Vec3{});
    // At 3.5 units a second a walk of at least 14 units takes over 4 s.
    EXPECT_GT(frames, 4 * 60);
}

TEST_F(NavMeshAgentTest, NeverMovesFasterThanItsSpeed) {
    NavMeshAgent& agent = AddAgent(kStart);
    agent.speed = 2.0f;
    // High acceleration brings the agent to full speed within a few frames, so the lower bound at
    // the end can be met.
    agent.acceleration = 100.0f;
    ASSERT_TRUE(agent.SetDestination(kGoal));
    Vec3 previous = PositionOf(agent);
    float fastest = 0.0f;
    // Two seconds at 2 units a second cover at most 4 units of a path of more than 14, so the
    // agent is walking the whole time.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const Vec3 now = PositionOf(agent);
        // Height is left out, so that small steps in the mesh surface do not count as speed.
        const Vec3 step(now.x - previous.x, 0, now.z - previous.z);
        fastest = std::max(fastest, step.Length() / kFrame);
        previous = now;
    }
    EXPECT_LE(fastest, 2.0f + 1e-3f);
    EXPECT_GT(fastest, 1.9f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceShrinksAndResetPathStopsTheAgent) {
    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    float previous = agent.remainingDistance;
    // In these 1.5 s the agent covers about 5 units at most, so it cannot arrive and the distance
    // has to shrink in each frame.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        ASSERT_LT(agent.remainingDistance, previous) << "frame " << frame;
        previous = agent.remainingDistance;
    }

    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath);
    const Vec3 stoppedAt = PositionOf(agent);
    Frames(60);
    // An exact comparison: without a path the agent must not drift at all.
    EXPECT_EQ(PositionOf(agent), stoppedAt);
    EXPECT_EQ(agent.velocity, Vec3{});
    EXPECT_FALSE(agent.hasPath);
    EXPECT_EQ(agent.remainingDistance, 0.0f);
}

TEST_F(NavMeshAgentTest, IsStoppedHoldsTheAgentAndKeepsItsPath) {
    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    Frames(30);
    agent.isStopped = true;
    // The position is taken one frame after the stop, so a last bit of movement in that frame
    // would not count against it.
    Frames(1);
    const Vec3 heldAt = PositionOf(agent);
    Frames(60);
    EXPECT_EQ(PositionOf(agent), heldAt);
    // Unlike ResetPath, isStopped keeps the path, so clearing it is enough to walk on.
    EXPECT_TRUE(agent.hasPath);
    agent.isStopped = false;
    EXPECT_LE(WalkUntilArrived(*this, agent, 60 * 20), 60 * 20);
    EXPECT_LT(Vec3::Distance(PositionOf(agent), kGoal), 0.1f);
}

TEST_F(NavMeshAgentTest, StopsAtItsStoppingDistance) {
    NavMeshAgent& agent = AddAgent(Vec3(7, 0, -5));
    agent.stoppingDistance = 2.0f;
    ASSERT_TRUE(agent.SetDestination(Vec3(7, 0, 5)));
    ASSERT_LE(WalkUntilArrived(*this, agent, 60 * 10), 60 * 10);
    const float left = Vec3::Distance(PositionOf(agent), Vec3(7, 0, 5));
    EXPECT_LE(left, 2.0f + 1e-3f);
    // The lower bound catches an agent that coasts too far inside its stopping distance.
    EXPECT_GT(left, 1.8f);
    Frames(30);
    EXPECT_NEAR(Vec3::Distance(PositionOf(agent), Vec3(7, 0, 5)), left, 1e-5f) << "it stays stopped";
}

TEST_F(NavMeshAgentTest, SameDestinationEveryFrameKeepsWalking) {
    NavMeshAgent& agent = AddAgent(kStart);
    // The distance ends this loop, not hasPath, because each call sends the agent again. Repeating
    // a destination must not set the walk back to its start.
    for (int frame = 0; frame < 60 * 20 && Vec3::Distance(PositionOf(agent), kGoal) > 0.05f; ++frame) {
        ASSERT_TRUE(agent.SetDestination(kGoal));
        Frames(1);
    }
    EXPECT_LT(Vec3::Distance(PositionOf(agent), kGoal), 0.1f);
}

TEST_F(NavMeshAgentTest, WritingTheDestinationFieldSendsTheAgent) {
    NavMeshAgent& agent = AddAgent(Vec3(7, 0, -5));
    const FieldInfo* field = agent.Type().FindField("destination");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->set(agent, Value(Vec3(7, 0, 5))));
    // Writing the field through the registry only stores a wish; the agent has its path after the
    // next frame.
    Frames(1);
    EXPECT_TRUE(agent.hasPath);
    EXPECT_LE(WalkUntilArrived(*this, agent, 60 * 10), 60 * 10);
    EXPECT_LT(Vec3::Distance(PositionOf(agent), Vec3(7, 0, 5)), 0.1f);
}

TEST_F(NavMeshAgentTest, FacesWhereItWalksAndKeepsItsBaseOffset) {
    NavMeshAgent& agent = AddAgent(Vec3(-8, 1, 7));
    // The transform stands this far above the mesh, so it stays near y = 1 although the
    // destination is given at y = 0.
    agent.baseOffset = 1.0f;
    // At 720 degrees a second a quarter turn takes 0.125 s, so after 60 frames the agent faces
    // along its way, +X.
    agent.angularSpeed = 720.0f;
    ASSERT_TRUE(agent.SetDestination(Vec3(8, 0, 7)));
    Frames(60);
    const Transform& transform = agent.Object().GetTransform();
    EXPECT_NEAR(transform.Position().y, 1.0f, 0.15f);
    EXPECT_GT(Vec3::Dot(transform.Forward(), Vec3::Right()), 0.99f);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshRefusesDestinationsWithOneError) {
    NavMeshAgent& agent = AddAgent(Vec3(50, 0, 50));
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(agent.SetDestination(kGoal));
        Frames(1);
    }
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.hasPath);
    // Ten refused calls leave one message, so asking in each frame does not flood the log.
    EXPECT_EQ(Log::Count("NavMeshAgent.SetDestination on 'Agent': no navigation mesh near"), 1u);
    // The agent is not pulled onto the mesh; it stays exactly where it was put.
    EXPECT_EQ(PositionOf(agent), Vec3(50, 0, 50));
}

TEST_F(NavMeshAgentTest, DestinationFarFromTheMeshIsRefused) {
    NavMeshAgent& agent = AddAgent(kStart);
    // The start is on the mesh here; it is the goal that has no mesh near it.
    EXPECT_FALSE(agent.SetDestination(Vec3(0, 0, 60)));
    EXPECT_FALSE(agent.hasPath);
    EXPECT_EQ(agent.pathStatus, NavMeshPathStatus::Invalid);
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentOnTheMeshAndDropsItsPath) {
    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    // The point is half a unit above the ground, and the agent is set down on the mesh at about y
    // = 0.
    ASSERT_TRUE(agent.Warp(Vec3(6, 0.5f, 6)));
    EXPECT_FALSE(agent.hasPath);
    EXPECT_NEAR(PositionOf(agent).x, 6.0f, 1e-3f);
    EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.15f);
    // With its path dropped, the agent must not set off again for the old goal.
    Frames(10);
    EXPECT_NEAR(PositionOf(agent).x, 6.0f, 1e-3f);
    EXPECT_FALSE(agent.Warp(Vec3(60, 0, 60)));
    EXPECT_TRUE(Log::Contains("NavMeshAgent.Warp on 'Agent'"));
}

TEST_F(NavMeshAgentTest, AgentMovedFromOutsideWalksOnFromWhereItWasPut) {
    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    Frames(20);
    // Moves the transform behind the agent's back, as game code may. The agent has to take this as
    // its new position and still head for the same goal.
    agent.Object().GetTransform().SetPosition(Vec3(-8, 0, -8));
    Frames(1);
    EXPECT_LT(Vec3::Distance(PositionOf(agent), Vec3(-8, 0, -8)), 0.2f) << "it must not jump back";
    std::vector<Vec3> trail;
    ASSERT_LE(WalkUntilArrived(*this, agent, 60 * 20, &trail), 60 * 20);
    for (const Vec3& p : trail) ASSERT_FALSE(InsideWall(p));
    EXPECT_LT(Vec3::Distance(PositionOf(agent), kGoal), 0.1f);
}

TEST_F(NavMeshAgentTest, WalkingAgentReplansWhenTheMeshChanges) {
    NavMeshAgent& agent = AddAgent(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    Frames(10);
    wall->SetEnabled(false);
    // A changed source reaches the mesh only after this delay, so the test waits that long and one
    // frame more before it looks at the path.
    Frames(NavMeshService::kApplyDelayFrames + 1);
    // With the wall gone the rest of the way is straight.
    EXPECT_NEAR(agent.remainingDistance, Vec3::Distance(PositionOf(agent), kGoal), 0.05f);
    EXPECT_LE(WalkUntilArrived(*this, agent, 60 * 10), 60 * 10);
    EXPECT_LT(Vec3::Distance(PositionOf(agent), kGoal), 0.1f);
}

// A ground and a walker sent across it, built in one pass.
void BuildWalkerScene(Engine& engine) {
    SceneObject& ground = engine.CreateObject("Ground");
    NavMeshSource& source = ground.AddComponent<NavMeshSource>();
    source.shape = NavMeshSourceShape::Plane;
    source.size = Vec3(10, 0, 10);
    SceneObject& walker = engine.CreateObject("Walker");
    walker.GetTransform().SetPosition(Vec3(-3, 0, -3));
    // The destination is written before any mesh exists, so the agent has to keep it until one has
    // been built.
    walker.AddComponent<NavMeshAgent>().destination = Vec3(3, 0, 3);
}

TEST(NavMeshAgentSceneTest, AgentsAndSourcesBuiltWithASceneWorkWithoutAnExplicitBuild) {
    // Both ways of creating the objects must give the same result.
    for (const bool asScene : {false, true}) {
        SCOPED_TRACE(asScene ? "loaded as a scene" : "built in one pass");
        Engine engine;
        if (asScene) {
            BuildList scenes;
            scenes.Add(0, "Walk", &BuildWalkerScene);
            engine.SetBuildList(scenes);
            ASSERT_TRUE(engine.LoadSceneNow(0));
            EXPECT_TRUE(engine.Service<NavMeshService>().UpdatePending()) << "its mesh is being built already";
        } else {
            // The pair brackets the whole construction, so the ground and the walker are created
            // as one batch.
            engine.BeginBuild();
            BuildWalkerScene(engine);
            engine.EndBuild();
        }
        // The way is about 8.5 units, some 2.4 s at 3.5 units a second, so 5 s also leaves time
        // for building the mesh.
        AdvanceFrames(engine, 60 * 5);
        SceneObject* walker = engine.Find("Walker");
        ASSERT_NE(walker, nullptr);
        EXPECT_LT(Vec3::Distance(walker->GetTransform().Position(), Vec3(3, 0, 3)), 0.1f);
    }
}

}  // namespace
}  // namespace varn::test

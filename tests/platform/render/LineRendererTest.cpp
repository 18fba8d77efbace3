/*
 * Checks how a line stores its points: resizing, index checks, local and world space, reflection
 * and listing for drawing. The fixture builds one line on an object called Rope and then clears
 * the log, so the messages looked for come from the test body. Tests that write single points set
 * the count first, since an index outside it is reported and ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderWorld.h"

namespace varn::test {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    LineRendererTest() : line(engine.CreateObject("Rope").AddComponent<LineRenderer>()) { Log::Clear(); }

    Engine engine;
    LineRenderer& line;
};

TEST_F(LineRendererTest, ShrinkingAndRegrowingReusesTheSameBuffer) {
    line.SetPositionCount(501);
    // Taken at the largest size used, so a later change of address or capacity would mean the
    // buffer was allocated again.
    const Vec3* buffer = line.Positions().data();
    const int capacity = line.Capacity();
    // A rope retracting and thrown again, frame after frame.
    for (int frame = 0; frame < 10; ++frame) {
        line.SetPositionCount(0);
        EXPECT_EQ(line.PositionCount(), 0);
        // The last frame is 9, which is odd, so the loop ends with 200 points and 199 is the last
        // valid index.
        line.SetPositionCount(frame % 2 == 0 ? 501 : 200);
        for (int i = 0; i < line.PositionCount(); ++i) line.SetPosition(i, {static_cast<float>(i), 0, 0});
    }
    EXPECT_EQ(line.Capacity(), capacity);
    EXPECT_EQ(line.Positions().data(), buffer);
    EXPECT_EQ(line.GetPosition(199), Vec3(199, 0, 0));
}

TEST_F(LineRendererTest, PointsAreStoredAndNewOnesStartAtTheOrigin) {
    const std::vector<Vec3> points = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    line.SetPositions(points.data(), 3);
    ASSERT_EQ(line.PositionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), Vec3(6, 7, 8));
    line.SetPositionCount(2);
    // Index 2 held (6, 7, 8) before the shrink. Growing has to reset it, or the old value would
    // come back.
    line.SetPositionCount(4);
    EXPECT_EQ(line.GetPosition(1), Vec3(3, 4, 5));
    EXPECT_EQ(line.GetPosition(2), Vec3::Zero());
    EXPECT_EQ(line.GetPosition(3), Vec3::Zero());
}

TEST_F(LineRendererTest, BadIndicesAndCountsAreReportedAndChangeNothing) {
    line.SetPositionCount(2);
    line.SetPosition(0, {1, 1, 1});
    // With 2 points, index 2 is the first one past the end.
    line.SetPosition(2, {9, 9, 9});
    line.SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line.GetPosition(5), Vec3::Zero());
    EXPECT_EQ(line.GetPosition(0), Vec3(1, 1, 1));
    EXPECT_TRUE(Log::Contains("LineRenderer on 'Rope': SetPosition index 2 is outside 0..1 (2 points)"));
    EXPECT_TRUE(Log::Contains("SetPosition index -1"));
    EXPECT_TRUE(Log::Contains("GetPosition index 5"));

    // A negative count is logged and taken as 0, so the two existing points are dropped.
    line.SetPositionCount(-3);
    EXPECT_EQ(line.PositionCount(), 0);
    EXPECT_TRUE(Log::Contains("point count -3 is negative"));
}

TEST_F(LineRendererTest, LocalSpacePointsFollowTheObject) {
    line.useWorldSpace = false;
    line.GetTransform().SetPosition({10, 0, 0});
    line.SetPositionCount(1);
    line.SetPosition(0, {0, 2, 0});
    EXPECT_EQ(line.WorldPosition(0), Vec3(10, 2, 0));
    // The stored point stays (0, 2, 0); the flag decides whether the object's transform is applied
    // when it is read.
    line.useWorldSpace = true;
    EXPECT_EQ(line.WorldPosition(0), Vec3(0, 2, 0));
}

TEST_F(LineRendererTest, ThePointCountIsReflectedThroughTheBuffer) {
    const FieldInfo* count = LineRenderer::StaticType().FindField("positionCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->kind, ValueKind::Int);
    // Setting the field must resize the points just as SetPositionCount does, so the size of
    // Positions() is checked as well.
    EXPECT_TRUE(count->set(line, Value(5)));
    EXPECT_EQ(line.PositionCount(), 5);
    EXPECT_EQ(line.Positions().size(), 5u);
    EXPECT_EQ(std::get<int>(count->get(line)), 5);
    EXPECT_FALSE(count->set(line, Value(std::string("five"))));
}

TEST_F(LineRendererTest, EnabledLinesAreListedForDrawing) {
    const auto& lines = engine.Service<RenderWorld>().LineRenderers();
    ASSERT_EQ(lines.size(), 1u);
    line.SetEnabled(false);
    EXPECT_TRUE(lines.empty());
    line.SetEnabled(true);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace varn::test

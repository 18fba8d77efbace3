// The client's small helpers: key names, scene choice, frame statistics, terrain meshes.
#include <gtest/gtest.h>

#include "client/FrameTimes.h"
#include "client/LowDetailMeshes.h"
#include "client/SceneChoice.h"
#include "client/SdlKeyNames.h"
#include "client/TerrainMeshBuilder.h"
#include "platform/engine/BuildList.h"
#include "platform/input/KeyNames.h"

namespace varn {
namespace {

// Walks SDL's whole scancode range, so a key mapped to a name the engine does not know fails with
// its number. Unmapped scancodes give an empty name and are skipped, and the final count catches a
// table that has lost entries.
TEST(SdlKeyNamesTest, EveryMappedKeyHasAnEngineName) {
    int mapped = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const std::string_view name = SdlKeyNames::ForScancode(static_cast<SDL_Scancode>(scancode));
        if (name.empty()) continue;
        ++mapped;
        EXPECT_GE(KeyNames::IndexOf(name), 0) << "scancode " << scancode << " maps to unknown '" << name << "'";
    }
    // Every engine key but the mouse buttons can be typed.
    EXPECT_GE(mapped, KeyNames::Count() - KeyNames::kMouseButtons);
    EXPECT_EQ(SdlKeyNames::ForScancode(SDL_SCANCODE_W), "W");
    EXPECT_EQ(SdlKeyNames::ForScancode(SDL_SCANCODE_1), "Alpha1");
    EXPECT_EQ(SdlKeyNames::ForScancode(SDL_SCANCODE_ESCAPE), "Escape");
    // A value outside SDL's range gives an empty name, the same answer as an unmapped key.
    EXPECT_EQ(SdlKeyNames::ForScancode(static_cast<SDL_Scancode>(-1)), "");
}

// SDL counts buttons from 1 in the order left, middle, right, X1, X2, while the engine counts from
// 0 with right before middle. Subtracting one is therefore right for left and X2 (5 becomes 4),
// but middle and right must also change places.
TEST(SdlKeyNamesTest, MouseButtonsAreNumberedAsTheEngineNamesThem) {
    EXPECT_EQ(SdlKeyNames::MouseButtonIndex(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(SdlKeyNames::MouseButtonIndex(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(SdlKeyNames::MouseButtonIndex(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(SdlKeyNames::MouseButtonIndex(SDL_BUTTON_X2), 4);
    // SDL has no button 0, so it gives -1 and cannot be taken for the left button, whose index is
    // 0.
    EXPECT_EQ(SdlKeyNames::MouseButtonIndex(0), -1);
}

// Fills the builder slot of every listed scene; the cases below turn on index and name alone.
void Nothing(Engine&) {}

TEST(SceneChoiceTest, StartsAtSceneZeroTheOpenWorldOrWhateverThereIs) {
    struct Case {
        std::vector<std::pair<int, const char*>> scenes;
        const char* asked;
        int expected;
    };
    // An empty request takes scene 0, unless that is RunnerTest and Varn_GamePlay is listed: the
    // second row expects 2. With neither choice open, a lone scene is taken whatever its index,
    // such as 5 for Level. A request may be a name or an index in digits, so "Varn_GamePlay" and
    // "2" both give 2. An unknown request or an empty list gives -1.
    const Case cases[] = {
        {{{0, "Splash"}, {1, "Dorn_MainMenu"}, {2, "Varn_GamePlay"}}, "", 0},
        {{{0, "RunnerTest"}, {2, "Varn_GamePlay"}}, "", 2},
        {{{3, "Varn_GamePlay"}, {99, "RunnerTest"}}, "", 3},
        {{{0, "RunnerTest"}}, "", 0},
        {{{5, "Level"}}, "", 5},
        {{{0, "Splash"}, {2, "Varn_GamePlay"}}, "Varn_GamePlay", 2},
        {{{0, "Splash"}, {2, "Varn_GamePlay"}}, "2", 2},
        {{{0, "Splash"}}, "Nowhere", -1},
        {{{0, "Splash"}}, "7", -1},
        {{}, "", -1},
    };
    for (const Case& c : cases) {
        BuildList list;
        for (const auto& [index, name] : c.scenes) list.Add(index, name, &Nothing);
        std::string error;
        EXPECT_EQ(SceneChoice::Resolve(list, c.asked, error), c.expected) << "asked '" << c.asked << "'";
        // A refused choice must also leave a message for the caller to show.
        if (c.expected < 0) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(FrameTimesTest, MedianAndPercentileComeFromTheLastWindow) {
    FrameTimes times;
    EXPECT_EQ(times.Median(), 0.0);
    for (int i = 1; i <= 100; ++i) times.Add(static_cast<double>(i));
    // With 1 to 100 in the window the median is the lower of the two middle values, 50 and not
    // 50.5, and the 99th percentile is the 99th value in order. These numbers need a window of at
    // least 100 frames.
    EXPECT_DOUBLE_EQ(times.Median(), 50.0);
    EXPECT_DOUBLE_EQ(times.Percentile99(), 99.0);
    EXPECT_DOUBLE_EQ(times.Last(), 100.0);
    // Old frames leave the window.
    for (std::size_t i = 0; i < FrameTimes::kWindow; ++i) times.Add(5.0);
    EXPECT_DOUBLE_EQ(times.Percentile99(), 5.0);
    // More samples than this were added in all, so the count stops at the window's size.
    EXPECT_EQ(times.Count(), FrameTimes::kWindow);
}

TEST(TerrainMeshBuilderTest, TheSurfaceFollowsTheHeightsAndFacesUp) {
    const float heights[] = {0, 0, 0, 0, 1, 0, 0, 0, 0};  // a peak in the middle of 3 x 3
    TerrainDraw terrain;
    terrain.position = {10, 0, 20};
    terrain.size = {100, 30, 100};
    terrain.resolution = 3;
    terrain.heights = heights;
    terrain.tileSize = 50;
    const Mesh mesh = TerrainMeshBuilder::Build(terrain);
    ASSERT_EQ(mesh.vertices.size(), 9u);
    // Three samples a side make 2 x 2 cells of two triangles each.
    EXPECT_EQ(mesh.TriangleCount(), 8);
    // Heights are fractions of size.y and samples are spread evenly over the size: the middle one
    // lies 50 along x and z, giving 10 + 50, 1 * 30 and 20 + 50.
    EXPECT_EQ(mesh.vertices[4], Vec3(60, 30, 70));
    // Texture coordinates come from the position including the terrain's offset, so the far corner
    // uses 10 + 100 and 20 + 100.
    EXPECT_EQ(mesh.uv[8], Vec2(110.0f / 50, 120.0f / 50));
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.triangles[t]];
        const Vec3 b = mesh.vertices[mesh.triangles[t + 1]];
        const Vec3 c = mesh.vertices[mesh.triangles[t + 2]];
        // The cross product of two edges gives the side a triangle faces by its winding; a
        // positive y means up.
        EXPECT_GT(Vec3::Cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces down";
    }
}

TEST(TerrainMeshBuilderTest, LargeHeightmapsAreSampledDown) {
    std::vector<float> heights(513 * 513, 0.5f);
    TerrainDraw terrain;
    terrain.resolution = 513;
    terrain.heights = heights.data();
    const Mesh mesh = TerrainMeshBuilder::Build(terrain);
    EXPECT_EQ(mesh.vertices.size(),
              static_cast<std::size_t>(TerrainMeshBuilder::kMaxSide * TerrainMeshBuilder::kMaxSide));
    // The heightmap is flat, so the expected height holds whichever samples were kept.
    EXPECT_FLOAT_EQ(mesh.vertices[100].y, 0.5f * terrain.size.y);
}

TEST(LowDetailMeshesTest, CoarseShapesMatchTheBuiltInOnesInSizeAndFacing) {
    for (PrimitiveMesh shape : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
        SCOPED_TRACE(PrimitiveMeshName(shape));
        const auto fine = Mesh::Primitive(shape);
        const auto coarse = LowDetailMeshes::For(fine.get());
        ASSERT_NE(coarse, nullptr);
        // A coarse shape has to save at least half of the triangles.
        EXPECT_LE(coarse->TriangleCount() * 2, fine->TriangleCount());
        EXPECT_TRUE(Vec3::Approximately(coarse->BoundsMin(), fine->BoundsMin(), 1e-4f));
        EXPECT_TRUE(Vec3::Approximately(coarse->BoundsMax(), fine->BoundsMax(), 1e-4f));
        // Every face points away from the axis (or up and down for the caps), as the fine
        // shape's do: a face turned inwards would be culled from outside.
        for (std::size_t t = 0; t < coarse->triangles.size(); t += 3) {
            const Vec3 a = coarse->vertices[coarse->triangles[t]];
            const Vec3 b = coarse->vertices[coarse->triangles[t + 1]];
            const Vec3 c = coarse->vertices[coarse->triangles[t + 2]];
            const Vec3 centroid = (a + b + c) / 3.0f;
            // These shapes are convex and centred on the origin, so an outward normal points the
            // same way as the face's centroid. A face with no area gives 0 and fails too.
            EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), centroid), 0.0f) << "triangle " << t / 3;
        }
    }
    // Null means there is no coarser shape, so a caller has to handle that result.
    EXPECT_EQ(LowDetailMeshes::For(Mesh::Primitive(PrimitiveMesh::Cube).get()), nullptr);
}

}  // namespace
}  // namespace varn

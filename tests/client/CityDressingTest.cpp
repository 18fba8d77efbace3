// The detail added to the city's plain blocks: windows on walls, pavements along streets.
#include <gtest/gtest.h>

#include <cmath>

#include "client/models/CityDressing.h"
#include "client/models/KitMeshes.h"

namespace varn {
namespace {

// A drawn box in world units, read back from its instance matrix.
struct Box {
    Vec3 center;
    Vec3 size;
};

// Only batches of the box mesh count, and only the first ActiveBatchCount of them. The centre is
// the matrix's fourth column; the sizes are the lengths of the first three, which a rotation
// leaves unchanged. A scale of {10, 0.02, 200} reads back as just that.
std::vector<Box> Boxes(const SceneDrawList& list) {
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < list.ActiveBatchCount(); ++i) {
        const MeshBatch& batch = list.Batches()[i];
        if (batch.mesh != KitMeshes::Of(KitShape::Box)) continue;
        for (const MeshInstance& instance : batch.instances) {
            const Mat4& m = instance.model;
            boxes.push_back(
                {{m.At(0, 3), m.At(1, 3), m.At(2, 3)},
                 {Vec3(m.At(0, 0), m.At(1, 0), m.At(2, 0)).Length(), Vec3(m.At(0, 1), m.At(1, 1), m.At(2, 1)).Length(),
                  Vec3(m.At(0, 2), m.At(1, 2), m.At(2, 2)).Length()}});
        }
    }
    return boxes;
}

TEST(CityDressingTest, PavementsRunAlongStreetsAndLeaveCrossingsOpen) {
    CityDressing dressing;
    SceneDrawList list;
    dressing.Begin();
    dressing.Dress("StreetNS0", Mat4::TRS({0.0f, 0.01f, 0.0f}, Quat::Identity(), {10.0f, 0.02f, 200.0f}),
                   Color::Black());
    // The first street covers x from -5 to 5, this one z from 45 to 55, so they cross in a 10 by
    // 10 square around (0, 50).
    dressing.Dress("StreetEW0", Mat4::TRS({0.0f, 0.01f, 50.0f}, Quat::Identity(), {200.0f, 0.02f, 10.0f}),
                   Color::Black());
    dressing.Emit(list);
    const std::vector<Box> boxes = Boxes(list);
    ASSERT_FALSE(boxes.empty());
    float alongside = 0.0f;
    for (const Box& box : boxes) {
        // Nothing of the dressing lies on the crossing itself.
        const bool overX = std::abs(box.center.x) < 5.0f + box.size.x * 0.5f - 0.01f;
        // Two extents overlap when their centres are closer than the sum of their half sizes; the
        // 0.01 lets a pavement end exactly at the crossing's edge.
        const bool overZ = std::abs(box.center.z - 50.0f) < 5.0f + box.size.z * 0.5f - 0.01f;
        // Boxes that lie wholly within the width of either street are left out of the crossing
        // check.
        const bool onRoad = std::abs(box.center.x) + box.size.x * 0.5f < 5.0f ||
                            std::abs(box.center.z - 50.0f) + box.size.z * 0.5f < 5.0f;
        if (!onRoad) {
            EXPECT_FALSE(overX && overZ) << "a pavement at " << box.center.x << ", " << box.center.z
                                         << " blocks the crossing";
        }
        // 6.25 is 1.25 outside the street's edge at 5; taking the absolute value gathers both
        // sides into one length.
        if (std::abs(std::abs(box.center.x) - 6.25f) < 0.01f) alongside += box.size.z;
    }
    // Both sides of the north-south street, its whole length but for the crossing.
    EXPECT_NEAR(alongside, 2.0f * (200.0f - 10.0f - 2.0f * CityDressing::kPavementWidth), 0.5f);
}

TEST(CityDressingTest, TallBuildingsGetWindowsOnEveryWallAndLowBlocksNone) {
    CityDressing dressing;
    SceneDrawList list;
    dressing.Begin();
    dressing.Dress("Tower3", Mat4::TRS({0.0f, 15.0f, 0.0f}, Quat::Identity(), {20.0f, 30.0f, 12.0f}), Color::White());
    dressing.Dress("Bed", Mat4::TRS({40.0f, 0.3f, 0.0f}, Quat::Identity(), {3.0f, 0.6f, 4.0f}), Color::White());
    // Named like a building but only 2 high, so a name alone must not bring windows.
    dressing.Dress("Building1", Mat4::TRS({80.0f, 1.0f, 0.0f}, Quat::Identity(), {6.0f, 2.0f, 6.0f}), Color::White());
    dressing.Emit(list);
    int walls[4] = {0, 0, 0, 0};
    for (const Box& box : Boxes(list)) {
        EXPECT_LT(std::abs(box.center.x), 10.2f) << "detail only on the tower";
        // The tower's walls stand at z = 6 and -6 and x = 10 and -10; a box centred beyond one of
        // these belongs to that wall.
        if (box.center.z > 6.0f) ++walls[0];
        if (box.center.z < -6.0f) ++walls[1];
        if (box.center.x > 10.0f) ++walls[2];
        if (box.center.x < -10.0f) ++walls[3];
    }
    // Whole storeys in the 29 units left after taking off 1; a storey height of 3 would give 9.
    const int storeys = static_cast<int>((30.0f - 1.0f) / CityDressing::kStoreyHeight);
    for (int count : walls) EXPECT_GE(count, storeys) << "a wall without its rows of windows";
}

}  // namespace
}  // namespace varn

/*
 * Checks the built-in meshes for size, matching arrays, valid indices, outward winding and unit
 * normals, then checks which mesh a renderer uses. The shape table gives the expected bounds and
 * facing, and one loop runs the same checks on each row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace varn::test {
namespace {

struct Shape {
    PrimitiveMesh primitive;
    Vec3 min;
    Vec3 max;
    // Closed shapes face away from their centre; flat ones face along `facing`.
    bool closed;
    // Read only when closed is false; closed shapes leave it empty.
    Vec3 facing;
};

const Shape kShapes[] = {
    {PrimitiveMesh::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
    {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
    {PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true, {}},
    {PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true, {}},
    {PrimitiveMesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false, Vec3::Up()},
    {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false, Vec3::Back()},
};

TEST(MeshTest, PrimitivesHaveTheirDocumentedSizeAndFaceOutward) {
    for (const Shape& shape : kShapes) {
        const char* name = PrimitiveMeshName(shape.primitive);
        auto mesh = Mesh::Primitive(shape.primitive);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_TRUE(Vec3::Approximately(mesh->BoundsMin(), shape.min, 1e-4f)) << name;
        EXPECT_TRUE(Vec3::Approximately(mesh->BoundsMax(), shape.max, 1e-4f)) << name;
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size()) << name;
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size()) << name;
        // Together with the index check below, this keeps the loop's reads inside the arrays: a
        // failed ASSERT leaves the test at once.
        ASSERT_EQ(mesh->triangles.size() % 3, 0u) << name;
        EXPECT_GT(mesh->TriangleCount(), 0) << name;
        int inward = 0;
        for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
            const int ia = mesh->triangles[t], ib = mesh->triangles[t + 1], ic = mesh->triangles[t + 2];
            for (int i : {ia, ib, ic}) ASSERT_TRUE(i >= 0 && i < static_cast<int>(mesh->vertices.size())) << name;
            const Vec3 a = mesh->vertices[ia], b = mesh->vertices[ib], c = mesh->vertices[ic];
            // The winding gives the face direction. For a triangle (-0.5, -0.5, 0), (-0.5, 0.5,
            // 0), (0.5, 0.5, 0) the cross product is (0, 0, -1), which is the way the Quad must
            // face.
            const Vec3 face = Vec3::Cross(b - a, c - a);
            // The closed shapes are convex and centred on the origin, so the middle of a triangle,
            // taken as a vector, points outward.
            const Vec3 out = shape.closed ? (a + b + c) / 3.0f : shape.facing;
            // Zero counts as a failure too, so a triangle without area is caught.
            if (Vec3::Dot(face, out) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
        for (const Vec3& n : mesh->normals) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f) << name;
    }
}

TEST(MeshTest, RenderersShareOnePrimitiveAndACustomMeshWins) {
    Engine engine;
    MeshRenderer& a = engine.CreateObject("a").AddComponent<MeshRenderer>();
    MeshRenderer& b = engine.CreateObject("b").AddComponent<MeshRenderer>();
    EXPECT_EQ(a.GetMesh(), nullptr);
    a.primitive = b.primitive = PrimitiveMesh::Capsule;
    EXPECT_EQ(a.GetMesh(), b.GetMesh());
    auto custom = std::make_shared<Mesh>();
    custom->name = "Wreck";
    b.mesh = custom;
    // The capsule is still set on b, so this shows that a custom mesh comes before the primitive.
    EXPECT_EQ(b.GetMesh()->name, "Wreck");
}

}  // namespace
}  // namespace varn::test

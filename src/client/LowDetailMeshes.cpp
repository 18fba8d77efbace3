/*
 * Builds coarse spheres, capsules and cylinders by turning a profile around the y axis. Each Build
 * method lists profile points from top to bottom, and Lathe makes a ring of vertices from each
 * point, joins neighbouring rings with triangles and can close the ends. For creates the three
 * meshes on its first call and then hands out the same shared ones, picked by the address of the
 * built-in mesh.
 */
#include "client/LowDetailMeshes.h"

#include <cmath>
#include <vector>

#include "platform/engine/MathUtil.h"

namespace varn {

namespace {
constexpr float kTwoPi = 2.0f * MathUtil::kPi;

// Adds a triangle wound so that its cross product points the same way as its vertex normals;
// callers need not care about the order of b and c. Vertices and normals must already be in the
// mesh.
void AddOutwardTriangle(Mesh& mesh, int a, int b, int c) {
    const Vec3 pa = mesh.vertices[static_cast<std::size_t>(a)];
    const Vec3 face =
        Vec3::Cross(mesh.vertices[static_cast<std::size_t>(b)] - pa, mesh.vertices[static_cast<std::size_t>(c)] - pa);
    if (face.SqrLength() < 1e-12f) return;  // the poles of a lathe
    const Vec3 normal = mesh.normals[static_cast<std::size_t>(a)] + mesh.normals[static_cast<std::size_t>(b)] +
                        mesh.normals[static_cast<std::size_t>(c)];
    if (Vec3::Dot(face, normal) < 0.0f) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// Appends to the three arrays together, so that one index is valid in all of them, and returns
// that index.
int AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal.Normalized());
    mesh.uv.push_back(uv);
    return static_cast<int>(mesh.vertices.size()) - 1;
}
}  // namespace

// Needs at least two profile points, since v is divided by count - 1: it runs from 1 at the first
// point to 0 at the last. The points must go from top to bottom, because the first end is capped
// facing up and the other facing down.
std::shared_ptr<const Mesh> LowDetailMeshes::Lathe(const char* name, const ProfilePoint* profile, int count,
                                                   bool caps) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // One vertex more than there are segments: the seam position is stored twice, with u = 0 and u
    // = 1, so the texture does not run backwards across the last segment.
    const int ring = kSegments + 1;
    for (int p = 0; p < count; ++p) {
        for (int s = 0; s <= kSegments; ++s) {
            const float u = static_cast<float>(s) / kSegments;
            const float c = std::cos(u * kTwoPi), sn = std::sin(u * kTwoPi);
            const ProfilePoint& pt = profile[p];
            AddVertex(*mesh, {c * pt.radius, pt.y, sn * pt.radius}, {c * pt.normalOut, pt.normalUp, sn * pt.normalOut},
                      {u, 1.0f - static_cast<float>(p) / static_cast<float>(count - 1)});
        }
    }
    for (int p = 0; p + 1 < count; ++p) {
        for (int s = 0; s < kSegments; ++s) {
            // Lower-left index of a quad in the vertex grid: ring 1, segment 2 gives 1 * 13 + 2 =
            // 15, and its partner in the next ring is 28.
            const int a = p * ring + s;
            AddOutwardTriangle(*mesh, a, a + ring, a + ring + 1);
            AddOutwardTriangle(*mesh, a, a + ring + 1, a + 1);
        }
    }
    if (caps) {
        // Caps get vertices of their own, because the rim needs a vertical normal here and an
        // outward one on the side.
        for (int end = 0; end < 2; ++end) {
            const ProfilePoint& pt = profile[end == 0 ? 0 : count - 1];
            const Vec3 normal = end == 0 ? Vec3::Up() : Vec3::Down();
            const int center = AddVertex(*mesh, {0, pt.y, 0}, normal, {0.5f, 0.5f});
            const int first = static_cast<int>(mesh->vertices.size());
            for (int s = 0; s <= kSegments; ++s) {
                const float angle = static_cast<float>(s) / kSegments * kTwoPi;
                AddVertex(*mesh, {std::cos(angle) * pt.radius, pt.y, std::sin(angle) * pt.radius}, normal,
                          {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
            }
            for (int s = 0; s < kSegments; ++s) AddOutwardTriangle(*mesh, center, first + s, first + s + 1);
        }
    }
    return mesh;
}

// Walks theta from the top pole to the bottom one in 7 points; r = 3 is the equator, with radius
// 0.5 and y = 0. Of the 144 triangles, the 24 that collapse at the poles are dropped, which leaves
// 120.
std::shared_ptr<const Mesh> LowDetailMeshes::BuildSphere() {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= kSphereRings; ++r) {
        const float theta = MathUtil::kPi * static_cast<float>(r) / kSphereRings;
        profile.push_back({0.5f * std::sin(theta), 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    return Lathe("Sphere (low detail)", profile.data(), static_cast<int>(profile.size()), false);
}

std::shared_ptr<const Mesh> LowDetailMeshes::BuildCapsule() {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= kCapRings; ++r) {
        const float theta = 0.5f * MathUtil::kPi * static_cast<float>(r) / kCapRings;
        profile.push_back({0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta), std::sin(theta), std::cos(theta)});
    }
    // Starts again at the equator, 1 lower than where the upper cap ended. The band between these
    // two rings of equal radius forms the straight side, so it needs no points of its own.
    for (int r = 0; r <= kCapRings; ++r) {
        const float theta = 0.5f * MathUtil::kPi * static_cast<float>(r) / kCapRings;
        profile.push_back({0.5f * std::cos(theta), -0.5f - 0.5f * std::sin(theta), std::cos(theta), -std::sin(theta)});
    }
    return Lathe("Capsule (low detail)", profile.data(), static_cast<int>(profile.size()), false);
}

std::shared_ptr<const Mesh> LowDetailMeshes::BuildCylinder() {
    const ProfilePoint profile[] = {{0.5f, 1.0f, 1, 0}, {0.5f, -1.0f, 1, 0}};
    return Lathe("Cylinder (low detail)", profile, 2, true);
}

// Compares addresses, not shapes, so a copy of a built-in mesh yields null like any other mesh.
std::shared_ptr<const Mesh> LowDetailMeshes::For(const Mesh* mesh) {
    static const Mesh* const sphere = Mesh::Primitive(PrimitiveMesh::Sphere).get();
    static const Mesh* const capsule = Mesh::Primitive(PrimitiveMesh::Capsule).get();
    static const Mesh* const cylinder = Mesh::Primitive(PrimitiveMesh::Cylinder).get();
    static const std::shared_ptr<const Mesh> lowSphere = BuildSphere();
    static const std::shared_ptr<const Mesh> lowCapsule = BuildCapsule();
    static const std::shared_ptr<const Mesh> lowCylinder = BuildCylinder();
    if (mesh == sphere) return lowSphere;
    if (mesh == capsule) return lowCapsule;
    if (mesh == cylinder) return lowCylinder;
    return nullptr;
}

}  // namespace varn

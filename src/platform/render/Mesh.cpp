/*
 * Builds the six built-in shapes as triangle meshes and measures the bounds of a mesh. Box-like
 * and flat shapes come from subdivided rectangles, round ones from a profile turned about the y
 * axis, and both go through one builder that owns the mesh until it is handed over. The builder
 * settles winding from the vertex normals, so a shape has to supply correct normals but need not
 * care about corner order. The finished meshes are const and live in function-local statics, from
 * which callers receive shared pointers.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

#include "platform/engine/MathUtil.h"

namespace varn {
namespace {

// Lathes and discs both step round the axis with this count, so the rim of a cylinder cap lies
// exactly on the edge of its side. Changing it for only one of them would open gaps.
constexpr int kSegments = 24;
// Steps from equator to pole: 8 steps of 11.25 degrees, giving 9 profile points per hemisphere.
constexpr int kHemisphereRings = 8;

// One point of a profile turned about the y axis: its distance from the axis, its height,
// and its normal in the profile plane (outward, up).
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

// Collects one mesh. Vertices must be added before the triangles that index them, since winding is
// decided from the stored positions and normals.
class MeshBuilder {
public:
    explicit MeshBuilder(const char* name) { mesh_.name = name; }

    // Positions, normals and texture coordinates are parallel arrays, so they must grow together
    // for one index to address all three. The returned index is what the triangle methods expect.
    int AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
        mesh_.vertices.push_back(position);
        mesh_.normals.push_back(normal.Normalized());
        mesh_.uv.push_back(uv);
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }

    // Adds the triangle facing the way its vertex normals point; triangles without area
    // (at the poles of a lathe) are skipped.
    void AddTriangle(int a, int b, int c) {
        const Vec3 pa = mesh_.vertices[a];
        const Vec3 face = Vec3::Cross(mesh_.vertices[b] - pa, mesh_.vertices[c] - pa);
        // The cross product's length is twice the area, so this drops triangles whose doubled area
        // is below 1e-6. An exact zero test would not do: in floats the cosine at a pole is tiny
        // rather than 0.
        if (face.SqrLength() < 1e-12f) return;
        const Vec3 normal = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
        // Swapping two corners reverses the face. For the Quad, right x up gives +z while its
        // normals point to -z, so the dot product is negative and both of its triangles are
        // flipped.
        if (Vec3::Dot(face, normal) < 0.0f) std::swap(b, c);
        mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
    }

    // The corners must follow the outline, because the quad is split along a-c. Where one edge
    // collapses at a pole, one half is skipped and the other still closes the surface.
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    // Lays a grid of (cellsX + 1) * (cellsY + 1) vertices centred on the origin; the Plane's 10 x
    // 10 cells take 121 vertices and 200 triangles. Both cell counts must be at least 1, as they
    // are divisors.
    void AddFace(Vec3 normal, Vec3 right, Vec3 up, float halfWidth, float halfHeight, int cellsX, int cellsY) {
        const int first = static_cast<int>(mesh_.vertices.size());
        for (int j = 0; j <= cellsY; ++j) {
            for (int i = 0; i <= cellsX; ++i) {
                const float u = static_cast<float>(i) / cellsX;
                const float v = static_cast<float>(j) / cellsY;
                // Maps u and v from 0..1 to -1..1 before scaling, so a half width of 5 spans -5 to
                // 5.
                const Vec3 p = right * ((u * 2 - 1) * halfWidth) + up * ((v * 2 - 1) * halfHeight);
                AddVertex(p, normal, {u, v});
            }
        }
        const int row = cellsX + 1;
        for (int j = 0; j < cellsY; ++j) {
            for (int i = 0; i < cellsX; ++i) {
                const int a = first + j * row + i;
                AddQuad(a, a + 1, a + row + 1, a + row);
            }
        }
    }

    // Moves every vertex from firstVertex to the end, so it has to run before anything else is
    // appended. Normals stay as they are because a translation does not turn them.
    void Offset(int firstVertex, Vec3 by) {
        for (std::size_t i = static_cast<std::size_t>(firstVertex); i < mesh_.vertices.size(); ++i) {
            mesh_.vertices[i] += by;
        }
    }

    int VertexCount() const { return static_cast<int>(mesh_.vertices.size()); }

    // Turns the profile about the y axis into rings of kSegments + 1 vertices (the seam is
    // doubled so that texture coordinates wrap) and joins neighbouring rings.
    void AddLathe(const ProfilePoint* profile, int count) {
        const int first = VertexCount();
        const int ring = kSegments + 1;
        for (int k = 0; k < count; ++k) {
            const ProfilePoint& p = profile[k];
            for (int s = 0; s <= kSegments; ++s) {
                const float angle = 2.0f * MathUtil::kPi * static_cast<float>(s) / kSegments;
                // The angle starts at +z and turns towards +x. The same direction carries both the
                // radius and the outward part of the normal.
                const Vec3 out{std::sin(angle), 0.0f, std::cos(angle)};
                const Vec3 position = out * p.radius + Vec3::Up() * p.y;
                const Vec3 normal = out * p.normalOut + Vec3::Up() * p.normalUp;
                AddVertex(position, normal, {static_cast<float>(s) / kSegments, static_cast<float>(k) / (count - 1)});
            }
        }
        for (int k = 0; k + 1 < count; ++k) {
            for (int s = 0; s < kSegments; ++s) {
                // With 25 vertices per ring, a + ring is the same segment one ring further along
                // the profile.
                const int a = first + k * ring + s;
                AddQuad(a, a + 1, a + ring + 1, a + ring);
            }
        }
    }

    // The centre and rim get vertices of their own instead of reusing those of a side wall, so the
    // cap shades flat with a hard edge. A facing of 1 points up and -1 down; the index order is
    // the same for both, and AddTriangle flips the downward one.
    void AddDisc(float y, float radius, float facing) {
        const Vec3 normal{0, facing, 0};
        const int center = AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
        const int first = VertexCount();
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = 2.0f * MathUtil::kPi * static_cast<float>(s) / kSegments;
            AddVertex({std::sin(angle) * radius, y, std::cos(angle) * radius}, normal,
                      {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)});
        }
        for (int s = 0; s < kSegments; ++s) AddTriangle(center, first + s, first + s + 1);
    }

    // Moves the mesh out, so the builder must not be used afterwards.
    std::shared_ptr<const Mesh> Finish() { return std::make_shared<const Mesh>(std::move(mesh_)); }

private:
    Mesh mesh_;
};

// Quarter circles of radius 0.5 from the equator to a pole, around a centre height.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float centerY, bool upper) {
    for (int k = 0; k <= kHemisphereRings; ++k) {
        const int step = upper ? k : kHemisphereRings - k;
        const float angle = (upper ? 1.0f : -1.0f) * 0.5f * MathUtil::kPi * static_cast<float>(step) / kHemisphereRings;
        profile.push_back({0.5f * std::cos(angle), centerY + 0.5f * std::sin(angle), std::cos(angle), std::sin(angle)});
    }
}

// Six separate faces make 24 vertices and 12 triangles; corners are not shared, because each face
// needs its own normal there.
std::shared_ptr<const Mesh> BuildCube() {
    MeshBuilder b("Cube");
    const std::array<std::array<Vec3, 3>, 6> faces = {{
        {Vec3::Right(), Vec3::Forward(), Vec3::Up()},
        {Vec3::Left(), Vec3::Back(), Vec3::Up()},
        {Vec3::Up(), Vec3::Right(), Vec3::Forward()},
        {Vec3::Down(), Vec3::Right(), Vec3::Back()},
        {Vec3::Forward(), Vec3::Left(), Vec3::Up()},
        {Vec3::Back(), Vec3::Right(), Vec3::Up()},
    }};
    for (const auto& f : faces) {
        const int first = b.VertexCount();
        b.AddFace(f[0], f[1], f[2], 0.5f, 0.5f, 1, 1);
        // The face was built through the origin, so it is pushed out along its normal by half the
        // cube's size.
        b.Offset(first, f[0] * 0.5f);
    }
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildSphere() {
    std::vector<ProfilePoint> profile;
    AppendHemisphere(profile, 0.0f, false);
    // The profile ends up with 8 + 9 = 17 points. Keeping both equator points would add a band
    // without area and shift v.
    profile.pop_back();  // the equator is shared by both halves
    AppendHemisphere(profile, 0.0f, true);
    MeshBuilder b("Sphere");
    b.AddLathe(profile.data(), static_cast<int>(profile.size()));
    return b.Finish();
}

// Here both equators stay, at heights -0.5 and 0.5: the band joining them is the straight wall,
// and the poles reach -1 and 1.
std::shared_ptr<const Mesh> BuildCapsule() {
    std::vector<ProfilePoint> profile;
    AppendHemisphere(profile, -0.5f, false);
    AppendHemisphere(profile, 0.5f, true);
    MeshBuilder b("Capsule");
    b.AddLathe(profile.data(), static_cast<int>(profile.size()));
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildCylinder() {
    const ProfilePoint side[2] = {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}};
    MeshBuilder b("Cylinder");
    b.AddLathe(side, 2);
    b.AddDisc(1.0f, 0.5f, 1.0f);
    b.AddDisc(-1.0f, 0.5f, -1.0f);
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildPlane() {
    MeshBuilder b("Plane");
    b.AddFace(Vec3::Up(), Vec3::Right(), Vec3::Forward(), 5.0f, 5.0f, 10, 10);
    return b.Finish();
}

std::shared_ptr<const Mesh> BuildQuad() {
    MeshBuilder b("Quad");
    b.AddFace(Vec3::Back(), Vec3::Right(), Vec3::Up(), 0.5f, 0.5f, 1, 1);
    return b.Finish();
}

}  // namespace

const char* PrimitiveMeshName(PrimitiveMesh primitive) {
    switch (primitive) {
        case PrimitiveMesh::None:
            return "None";
        case PrimitiveMesh::Cube:
            return "Cube";
        case PrimitiveMesh::Sphere:
            return "Sphere";
        case PrimitiveMesh::Capsule:
            return "Capsule";
        case PrimitiveMesh::Cylinder:
            return "Cylinder";
        case PrimitiveMesh::Plane:
            return "Plane";
        case PrimitiveMesh::Quad:
            return "Quad";
    }
    return "None";
}

// The first call builds all six shapes, whichever one is asked for, and the language makes
// concurrent first calls wait for that. A value outside the enum also yields null.
std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveMesh primitive) {
    // Built on first use and kept: every renderer of a shape shares one copy.
    static const std::shared_ptr<const Mesh> cube = BuildCube();
    static const std::shared_ptr<const Mesh> sphere = BuildSphere();
    static const std::shared_ptr<const Mesh> capsule = BuildCapsule();
    static const std::shared_ptr<const Mesh> cylinder = BuildCylinder();
    static const std::shared_ptr<const Mesh> plane = BuildPlane();
    static const std::shared_ptr<const Mesh> quad = BuildQuad();
    switch (primitive) {
        case PrimitiveMesh::Cube:
            return cube;
        case PrimitiveMesh::Sphere:
            return sphere;
        case PrimitiveMesh::Capsule:
            return capsule;
        case PrimitiveMesh::Cylinder:
            return cylinder;
        case PrimitiveMesh::Plane:
            return plane;
        case PrimitiveMesh::Quad:
            return quad;
        case PrimitiveMesh::None:
            break;
    }
    return nullptr;
}

Vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return Vec3::Zero();
    // Starting from a real vertex matters: starting from zero would pull the origin into the
    // bounds of a mesh that lies away from it.
    Vec3 min = vertices.front();
    for (const Vec3& v : vertices) min = Vec3::Min(min, v);
    return min;
}

// Scans all vertices on each call, like BoundsMin, so keep the result when it is needed often.
Vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return Vec3::Zero();
    Vec3 max = vertices.front();
    for (const Vec3& v : vertices) max = Vec3::Max(max, v);
    return max;
}

}  // namespace varn

/*
 * Builds the five basic shapes that models are put together from, each one unit in size and
 * centred on the origin, so that a part's scale is also its size. Boxes and wedges are made of
 * flat quads, the sphere of rings, and the cylinder and cone of one shared lathe. All of them add
 * points through AddVertex and triangles through AddFacing, which sorts out the winding, so the
 * builders need not list corners in a set order. Of builds the whole set on its first call and
 * hands out the same meshes from then on.
 */
#include "client/models/KitMeshes.h"

#include <array>
#include <cmath>

#include "platform/engine/MathUtil.h"

namespace varn {

namespace {
constexpr float kTwoPi = 2.0f * MathUtil::kPi;

int AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    // The three arrays must grow together, as one index stands for a place in all of them.
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal.Normalized());
    mesh.uv.push_back(uv);
    return static_cast<int>(mesh.vertices.size()) - 1;
}

// Adds a triangle wound so that its face points along `outward` (the mesh convention).
void AddFacing(Mesh& mesh, int a, int b, int c, Vec3 outward) {
    const Vec3 pa = mesh.vertices[static_cast<std::size_t>(a)];
    const Vec3 face =
        Vec3::Cross(mesh.vertices[static_cast<std::size_t>(b)] - pa, mesh.vertices[static_cast<std::size_t>(c)] - pa);
    // Drops triangles without area, which the builders count on: at the sphere's poles and on a
    // wedge's sides, some corners fall on the same point.
    if (face.SqrLength() < 1e-12f) return;
    if (Vec3::Dot(face, outward) < 0.0f) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// A flat quad with its own normal (hard edges keep boxes looking like boxes), facing away
// from `inside`, a point within the convex shape.
void AddQuad(Mesh& mesh, Vec3 inside, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Vec3 normal = Vec3::Cross(b - a, d - a);
    // Corner a gives no normal if d lies on it, so corner b is tried instead.
    if (normal.SqrLength() < 1e-12f) normal = Vec3::Cross(c - b, a - b);
    if (Vec3::Dot(normal, (a + b + c + d) * 0.25f - inside) < 0.0f) normal = normal * -1.0f;
    const int i0 = AddVertex(mesh, a, normal, {0, 0});
    const int i1 = AddVertex(mesh, b, normal, {1, 0});
    const int i2 = AddVertex(mesh, c, normal, {1, 1});
    const int i3 = AddVertex(mesh, d, normal, {0, 1});
    AddFacing(mesh, i0, i1, i2, normal);
    AddFacing(mesh, i0, i2, i3, normal);
}
}  // namespace

std::shared_ptr<const Mesh> KitMeshes::BuildBox(bool wedge) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = wedge ? "Kit wedge" : "Kit box";
    const float h = 0.5f;
    // The wedge's top front edge comes down to the bottom: a ramp rising towards -z.
    const float frontTop = wedge ? -h : h;
    const Vec3 lbb{-h, -h, -h}, rbb{h, -h, -h}, lbf{-h, -h, h}, rbf{h, -h, h};
    // The centre of a box; low and back in a wedge, whose slope passes through the centre.
    const Vec3 inside = wedge ? Vec3{0.0f, -0.25f, -0.25f} : Vec3{};
    const Vec3 ltb{-h, h, -h}, rtb{h, h, -h}, ltf{-h, frontTop, h}, rtf{h, frontTop, h};
    AddQuad(*mesh, inside, lbb, rbb, rbf, lbf);              // bottom
    // The wedge's slope is centred on the origin, so measured from there the facing test would
    // give 0. From `inside` it gives -0.5 for the first normal, (0, -1, -1), which is then flipped
    // to point up and forward.
    AddQuad(*mesh, inside, ltb, rtb, rtf, ltf);              // top (the slope of a wedge)
    AddQuad(*mesh, inside, lbb, rbb, rtb, ltb);              // back
    AddQuad(*mesh, inside, lbb, lbf, ltf, ltb);              // left
    AddQuad(*mesh, inside, rbb, rbf, rtf, rtb);              // right
    // A wedge's front has no height, hence no normal to work out.
    if (!wedge) AddQuad(*mesh, inside, lbf, rbf, rtf, ltf);  // front
    return mesh;
}

std::shared_ptr<const Mesh> KitMeshes::BuildSphere() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Kit sphere";
    // One more point than segments: the last repeats the first's place with u at 1, so that a
    // texture does not run backwards across the seam.
    const int ring = kRoundSegments + 1;
    for (int r = 0; r <= kSphereRings; ++r) {
        const float theta = MathUtil::kPi * static_cast<float>(r) / kSphereRings;
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float u = static_cast<float>(s) / kRoundSegments;
            const Vec3 n{std::sin(theta) * std::cos(u * kTwoPi), std::cos(theta),
                         std::sin(theta) * std::sin(u * kTwoPi)};
            AddVertex(*mesh, n * 0.5f, n, {u, static_cast<float>(r) / kSphereRings});
        }
    }
    for (int r = 0; r < kSphereRings; ++r) {
        for (int s = 0; s < kRoundSegments; ++s) {
            const int a = r * ring + s;
            // With the sphere centred on the origin, a point on it is also its outward direction.
            const Vec3 out =
                mesh->vertices[static_cast<std::size_t>(a + ring + 1)] + mesh->vertices[static_cast<std::size_t>(a)];
            AddFacing(*mesh, a, a + ring, a + ring + 1, out);
            AddFacing(*mesh, a, a + ring + 1, a + 1, out);
        }
    }
    return mesh;
}

std::shared_ptr<const Mesh> KitMeshes::BuildLathe(const char* name, float topRadius) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    const float bottomRadius = 0.5f;
    // The side's normal leans up by the slope of a cone's side.
    const float slope = bottomRadius - topRadius;
    const int sideStart = static_cast<int>(mesh->vertices.size());
    for (int s = 0; s <= kRoundSegments; ++s) {
        const float u = static_cast<float>(s) / kRoundSegments;
        const float c = std::cos(u * kTwoPi), sn = std::sin(u * kTwoPi);
        const Vec3 normal{c, slope, sn};
        AddVertex(*mesh, {c * bottomRadius, -0.5f, sn * bottomRadius}, normal, {u, 0});
        // A cone keeps a tiny top ring, as a radius of 0 would make its top corners coincide.
        AddVertex(*mesh, {c * std::max(topRadius, 0.001f), 0.5f, sn * std::max(topRadius, 0.001f)}, normal, {u, 1});
    }
    for (int s = 0; s < kRoundSegments; ++s) {
        // Points come in pairs, bottom then top, so a + 2 and a + 3 are the next pair round.
        const int a = sideStart + s * 2;
        const Vec3 out = mesh->vertices[static_cast<std::size_t>(a)];
        AddFacing(*mesh, a, a + 1, a + 3, {out.x, 0, out.z});
        AddFacing(*mesh, a, a + 3, a + 2, {out.x, 0, out.z});
    }
    const std::array<float, 2> capY{-0.5f, 0.5f};
    const std::array<float, 2> capRadius{bottomRadius, topRadius};
    // The caps get points of their own, as their normals differ from the side's at the same rim. A
    // cone's top has no radius and is skipped.
    for (std::size_t end = 0; end < 2; ++end) {
        if (capRadius[end] <= 0.0f) continue;
        const Vec3 normal = end == 0 ? Vec3::Down() : Vec3::Up();
        const int center = AddVertex(*mesh, {0, capY[end], 0}, normal, {0.5f, 0.5f});
        const int first = static_cast<int>(mesh->vertices.size());
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float angle = static_cast<float>(s) / kRoundSegments * kTwoPi;
            AddVertex(*mesh, {std::cos(angle) * capRadius[end], capY[end], std::sin(angle) * capRadius[end]}, normal,
                      {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
        }
        for (int s = 0; s < kRoundSegments; ++s) AddFacing(*mesh, center, first + s, first + s + 1, normal);
    }
    return mesh;
}

const std::shared_ptr<const Mesh>& KitMeshes::Of(KitShape shape) {
    // The order must match the values of KitShape, which serve as the index without a range check.
    static const std::array<std::shared_ptr<const Mesh>, kKitShapeCount> meshes{
        BuildBox(false), BuildBox(true), BuildSphere(), BuildLathe("Kit cylinder", 0.5f), BuildLathe("Kit cone", 0.0f)};
    return meshes[static_cast<std::size_t>(shape)];
}

}  // namespace varn

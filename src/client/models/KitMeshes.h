#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace varn {

// The shapes every procedural model is assembled from, each of unit size centred on its
// origin: box 1 x 1 x 1; wedge a box whose top slopes from full height at -z down to the
// bottom at +z; sphere of diameter 1; cylinder and cone of diameter 1 and height 1 along y
// (the cone's tip up). Low in triangles, as a software rasteriser pays for every vertex and
// a model is drawn from dozens of them.
enum class KitShape : unsigned char { Box, Wedge, Sphere, Cylinder, Cone };
inline constexpr int kKitShapeCount = 5;

class KitMeshes {
public:
    // The shared, immutable mesh of a shape (built once per process).
    static const std::shared_ptr<const Mesh>& Of(KitShape shape);

    static constexpr int kRoundSegments = 12;
    static constexpr int kSphereRings = 6;

private:
    static std::shared_ptr<const Mesh> BuildBox(bool wedge);
    static std::shared_ptr<const Mesh> BuildSphere();
    static std::shared_ptr<const Mesh> BuildLathe(const char* name, float topRadius);
};

}  // namespace varn

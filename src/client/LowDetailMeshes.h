#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace varn {

// Coarser versions of the round built-in shapes (same size, orientation and winding), for
// copies that cover only a few pixels: a software rasteriser pays for every vertex, and a
// distant tree top needs no 720 triangles.
class LowDetailMeshes {
public:
    // The low-detail version of a built-in round shape, or null for any other mesh.
    static std::shared_ptr<const Mesh> For(const Mesh* mesh);

    // A multiple of four, so the outline reaches the full radius along both x and z.
    static constexpr int kSegments = 12;
    static constexpr int kSphereRings = 6;
    static constexpr int kCapRings = 3;

private:
    struct ProfilePoint {
        float radius, y, normalOut, normalUp;
    };
    static std::shared_ptr<const Mesh> Lathe(const char* name, const ProfilePoint* profile, int count, bool caps);
    static std::shared_ptr<const Mesh> BuildSphere();
    static std::shared_ptr<const Mesh> BuildCapsule();
    static std::shared_ptr<const Mesh> BuildCylinder();
};

}  // namespace varn

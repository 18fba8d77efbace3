#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "client/GpuMesh.h"
#include "platform/render/Mesh.h"

namespace varn {

// The GPU copies of the meshes the scene draws, uploaded the first time each is seen and
// released once the mesh itself is gone. Meshes are immutable (shared as const), so an
// upload is never repeated while the mesh lives.
class GpuMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        GpuMesh gpu;
        std::size_t triangles = 0;
    };

    // The GPU mesh for this mesh (uploading it on first sight); null for a null mesh.
    const Entry* Get(const std::shared_ptr<const Mesh>& mesh);
    // Releases the GPU copies of meshes that no longer exist.
    void Collect();
    std::size_t Size() const { return entries_.size(); }

private:
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace varn

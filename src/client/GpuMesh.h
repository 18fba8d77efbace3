#pragma once

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/Mesh.h"

namespace varn {

// A mesh in GPU buffers with a vertex array that also reads per-instance data (see
// MeshInstance) from an instance buffer, so one call draws every copy of the mesh.
class GpuMesh {
public:
    // Vertex attribute slots shared with the instanced shaders.
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7, kUvTransform = 8;

    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    ~GpuMesh();

    // Interleaves the mesh's vertices (missing normals read as up, missing uvs as 0).
    void Upload(const Mesh& mesh);
    // Points the instance attributes at `instanceBuffer` from byteOffset on.
    void BindInstances(GLuint instanceBuffer, std::size_t byteOffset) const;
    void DrawInstanced(GLsizei instanceCount) const;

    GLsizei IndexCount() const { return indexCount_; }
    bool Empty() const { return indexCount_ == 0; }

private:
    void Release();

    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace varn

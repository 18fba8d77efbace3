/*
 * Copies a mesh into GPU buffers and draws many instances of it with one call. Upload fills the
 * buffers and records the per-vertex layout in the vertex array; BindInstances then adds the
 * per-instance layout and leaves the array bound for DrawInstanced. The object owns its GL names,
 * with 0 meaning none, and moving hands them over. Every call that creates, uses or deletes them
 * needs the GL context current, including the destructor of a filled mesh.
 */
#include "client/GpuMesh.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "client/SceneDrawList.h"

namespace varn {

namespace {
// The attribute pointers in Upload read these members as 3, 3 and 2 floats, so a change of type
// here needs a matching change there.
struct PackedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}
}  // namespace

// Zeroing the source keeps its destructor from deleting names that now belong here.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vertices_(std::exchange(other.vertices_, 0)),
      indices_(std::exchange(other.indices_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    // Without this test a self-move would delete the buffers it is about to keep.
    if (this != &other) {
        Release();
        vao_ = std::exchange(other.vao_, 0);
        vertices_ = std::exchange(other.vertices_, 0);
        indices_ = std::exchange(other.indices_, 0);
        indexCount_ = std::exchange(other.indexCount_, 0);
    }
    return *this;
}

GpuMesh::~GpuMesh() {
    Release();
}

void GpuMesh::Release() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vertices_ != 0) glDeleteBuffers(1, &vertices_);
    if (indices_ != 0) glDeleteBuffers(1, &indices_);
    // Zeroed names make a second Release do nothing and let a later Upload create new ones.
    vao_ = vertices_ = indices_ = 0;
    indexCount_ = 0;
}

void GpuMesh::Upload(const Mesh& mesh) {
    // A repeated upload keeps the same names and replaces their contents.
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
    }
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        packed[i].position = mesh.vertices[i];
        packed[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up();
        packed[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2::Zero();
    }
    // Indices naming a vertex the mesh does not have would read outside the buffer.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    // An incomplete triangle at the end is dropped: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        const auto count = static_cast<int>(packed.size());
        // The whole triangle goes, so the rest stay aligned in threes. With 4 vertices, the
        // triangle 2, 3, 4 is skipped.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(),
                       {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c)});
    }
    // Bound first because the vertex array records the element buffer binding and the attribute
    // setup that follow.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, uv)));
    // Slots 3 to 8: four matrix columns, colour and uv transform. Divisor 1 advances them once per
    // instance; their pointers are not set until BindInstances.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(kModel + i);
        glVertexAttribDivisor(kModel + i, 1);
    }
    glBindVertexArray(0);
    // Counts the indices kept, which can be fewer than the mesh lists.
    indexCount_ = static_cast<GLsizei>(indices.size());
}

void GpuMesh::BindInstances(GLuint instanceBuffer, std::size_t byteOffset) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes four slots of four floats, so column 2 starts 32 bytes into the
        // model.
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(byteOffset + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(byteOffset + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kUvTransform, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(byteOffset + offsetof(MeshInstance, uvTransform)));
}

// Draws from whichever vertex array is bound, so BindInstances on this mesh must come just before.
void GpuMesh::DrawInstanced(GLsizei instanceCount) const {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instanceCount);
}

}  // namespace varn

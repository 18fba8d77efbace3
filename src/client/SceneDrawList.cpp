/*
 * Gathers one frame's draw data, merging mesh copies into batches that differ in mesh, texture,
 * transparency or mirroring. Clear starts a new frame, and the camera has to be filled in before
 * line segments are added, because their ribbons are turned towards it. Batch slots past the
 * active count stay allocated and are taken again later.
 */
#include "client/SceneDrawList.h"

namespace varn {

void SceneDrawList::Clear() {
    for (std::size_t i = 0; i < activeBatches_; ++i) {
        // Dropping the references lets meshes and textures that left the scene go.
        batches_[i].instances.clear();
        batches_[i].mesh.reset();
        batches_[i].texture.reset();
    }
    activeBatches_ = 0;
    lineTriangles.clear();
    particles.clear();
    terrains.clear();
    camera = DrawCamera{};
}

// Keys compare by pointer, so equal meshes held in separate objects get separate batches. Growing
// batches_ can move its elements, so use the returned reference before the next call.
MeshBatch& SceneDrawList::Batch(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Texture>& texture,
                                bool transparent, bool mirrored) {
    for (std::size_t i = 0; i < activeBatches_; ++i) {
        MeshBatch& batch = batches_[i];
        if (batch.mesh.get() == mesh.get() && batch.texture.get() == texture.get() &&
            batch.transparent == transparent && batch.mirrored == mirrored) {
            return batch;
        }
    }
    if (activeBatches_ == batches_.size()) batches_.emplace_back();
    MeshBatch& batch = batches_[activeBatches_++];
    batch.mesh = mesh;
    batch.texture = texture;
    batch.transparent = transparent;
    batch.mirrored = mirrored;
    batch.instances.clear();
    return batch;
}

std::size_t SceneDrawList::InstanceCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < activeBatches_; ++i) count += batches_[i].instances.size();
    return count;
}

void SceneDrawList::AddLineSegmentQuad(Vec3 a, Vec3 b, float widthA, float widthB, Color colorA, Color colorB) {
    // A ribbon facing the camera: the side vector is across both the segment and the view ray.
    const Vec3 along = b - a;
    const Vec3 toCamera = camera.position - (a + b) * 0.5f;
    Vec3 side = Vec3::Cross(along, toCamera).Normalized();
    // The cross product vanishes for a segment of no length or one aimed at the camera;
    // camera.right still gives the ribbon a width.
    if (side == Vec3::Zero()) side = camera.right;
    const Vec3 sa = side * (widthA * 0.5f);
    const Vec3 sb = side * (widthB * 0.5f);
    const LineVertex a0{a - sa, colorA}, a1{a + sa, colorA}, b0{b - sb, colorB}, b1{b + sb, colorB};
    lineTriangles.push_back(a0);
    lineTriangles.push_back(b0);
    lineTriangles.push_back(b1);
    lineTriangles.push_back(a0);
    lineTriangles.push_back(b1);
    lineTriangles.push_back(a1);
}

}  // namespace varn

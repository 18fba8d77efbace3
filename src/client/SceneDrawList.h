#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/Mat4.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec3.h"
#include "platform/engine/Vec4.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace varn {

// One copy of a mesh: its world matrix, tint and texture-coordinate transform (scale xy,
// offset zw). The layout is what the instanced shader reads, so keep it plain data.
struct MeshInstance {
    Mat4 model;
    Color color;
    Vec4 uvTransform{1, 1, 0, 0};
};

// Instances of one mesh sharing a texture and blend state: drawn with one call.
struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Texture> texture;  // null: colour only
    bool transparent = false;
    bool mirrored = false;  // negative-determinant scales wind the other way
    std::vector<MeshInstance> instances;
};

struct LineVertex {
    Vec3 position;
    Color color;
};

struct ParticleSprite {
    Vec3 position;
    float size = 0.1f;
    Color color;
};

// A heightfield: the renderer keeps its mesh while key and revision stay the same.
struct TerrainDraw {
    std::uint64_t key = 0;
    std::uint64_t revision = 0;
    Vec3 position;
    Vec3 size{100, 10, 100};
    int resolution = 0;              // heights per side
    const float* heights = nullptr;  // resolution * resolution values in 0..1, row by row along z
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;
    float tileSize = 10.0f;
};

struct DrawEnvironment {
    Color ambient{0.35f, 0.38f, 0.45f, 1};
    Vec3 lightDirection{0.3f, -0.8f, 0.5f};  // where the light travels
    Color lightColor{1.0f, 0.96f, 0.88f, 1};
    float lightIntensity = 1.0f;
    enum class Fog : std::uint8_t { Off, Linear, Exponential, ExponentialSquared };
    Fog fog = Fog::Off;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color skyTop{0.32f, 0.55f, 0.86f, 1};
    Color skyHorizon{0.74f, 0.84f, 0.93f, 1};
    std::shared_ptr<const Texture> skyTexture;
    // Without fog, distant things fade into the horizon colour from hazeStart to hazeEnd.
    float hazeStart = 300.0f;
    float hazeEnd = 1000.0f;
};

struct DrawCamera {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Vec3 right = Vec3::Right();
    Vec3 up = Vec3::Up();
    Vec3 forward = Vec3::Forward();
    bool valid = false;
};

// Everything the renderer draws in one frame, collected from the scene. Buffers are
// cleared, not freed, between frames so that a steady scene allocates nothing.
class SceneDrawList {
public:
    void Clear();
    // The batch for this key, created on first use this frame.
    MeshBatch& Batch(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Texture>& texture,
                     bool transparent, bool mirrored);
    void AddLineSegmentQuad(Vec3 a, Vec3 b, float widthA, float widthB, Color colorA, Color colorB);

    std::vector<MeshBatch>& Batches() { return batches_; }
    const std::vector<MeshBatch>& Batches() const { return batches_; }
    std::size_t ActiveBatchCount() const { return activeBatches_; }
    std::size_t InstanceCount() const;

    DrawCamera camera;
    DrawEnvironment environment;
    std::vector<LineVertex> lineTriangles;  // three vertices a triangle
    std::vector<ParticleSprite> particles;
    std::vector<TerrainDraw> terrains;

private:
    // batches_[0..activeBatches_) are this frame's; the rest keep their capacity for reuse.
    std::vector<MeshBatch> batches_;
    std::size_t activeBatches_ = 0;
};

}  // namespace varn

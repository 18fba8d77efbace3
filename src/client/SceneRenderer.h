#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "client/GpuMesh.h"
#include "client/GpuMeshCache.h"
#include "client/GpuTextureCache.h"
#include "client/RenderStats.h"
#include "client/SceneDrawList.h"
#include "client/ShaderProgram.h"

namespace varn {

// Draws a SceneDrawList with OpenGL 3.3: the sky, every mesh batch as one instanced call,
// terrains, line ribbons, and particle sprites, lit by one directional light with ambient
// and fog. Needs a current GL context from construction to destruction.
class SceneRenderer {
public:
    // Textures are shared with the interface renderer through the cache.
    explicit SceneRenderer(GpuTextureCache& textures);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool Valid() const { return valid_; }
    void Render(const SceneDrawList& list, int width, int height, RenderStats& stats);

private:
    struct CachedTerrain {
        std::uint64_t key = 0;
        std::uint64_t revision = 0;
        GpuMesh mesh;
        bool used = false;
    };

    void BuildShaders();
    void BuildLineArray();
    void BuildParticleArray();
    void BuildWhiteTexture();
    void SetFrameUniforms(const ShaderProgram& program, const SceneDrawList& list) const;
    static void SetFogUniforms(const ShaderProgram& program, const DrawEnvironment& env);
    void UploadInstances(const SceneDrawList& list);
    void DrawSky(const SceneDrawList& list, RenderStats& stats);
    void DrawBatches(const SceneDrawList& list, bool transparent, RenderStats& stats);
    void DrawTerrains(const SceneDrawList& list, RenderStats& stats);
    void DrawLines(const SceneDrawList& list, RenderStats& stats);
    void DrawParticles(const SceneDrawList& list, RenderStats& stats);
    GpuMesh& TerrainMesh(const TerrainDraw& terrain);
    void BindTexture(GLuint texture) const;
    void BindTexture(const std::shared_ptr<const Texture>& texture) { BindTexture(textures_.Get(texture)); }
    static void EnsureCapacity(GLuint buffer, std::size_t bytes, std::size_t& capacity);

    bool valid_ = false;
    Mat4 viewProjection_;
    ShaderProgram lit_, sky_, lines_, particles_;
    GpuTextureCache& textures_;
    GpuMeshCache meshes_;
    std::uint64_t framesRendered_ = 0;
    GLuint instanceBuffer_ = 0, lineBuffer_ = 0, lineVao_ = 0, particleBuffer_ = 0, particleVao_ = 0, emptyVao_ = 0;
    GLuint whiteTexture_ = 0;
    std::size_t instanceCapacity_ = 0, lineCapacity_ = 0, particleCapacity_ = 0;
    // Offsets (in instances) of each batch inside this frame's instance upload.
    std::vector<std::size_t> batchOffsets_;
    std::vector<MeshInstance> terrainInstances_;
    std::size_t terrainInstanceOffset_ = 0;
    std::vector<CachedTerrain> terrains_;
};

}  // namespace varn

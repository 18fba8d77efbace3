/*
 * Turns a draw list into OpenGL calls. Render clears the target, packs the mesh and terrain
 * instances into one buffer, then draws opaque batches, terrains, sky, lines, transparent batches
 * and particles in that order, since depth writes and blending depend on it. UploadInstances
 * records the offsets that the batch and terrain draws later read, so it runs before them. The
 * constructor sets up shaders, vertex arrays and a white fallback texture; terrain meshes are
 * cached between frames by key and revision.
 */
#include "client/SceneRenderer.h"

#include <algorithm>

#include "client/SceneShaders.h"
#include "client/TerrainMeshBuilder.h"

namespace varn {

namespace {
// With a buffer bound, OpenGL reads the attribute pointer argument as a byte offset into it, so
// the integer is only passed in pointer form.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

void SetColor3(GLint location, const Color& c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

void SetVec3(GLint location, const Vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}
}  // namespace

SceneRenderer::SceneRenderer(GpuTextureCache& textures) : textures_(textures) {
    BuildShaders();
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    BuildLineArray();
    BuildParticleArray();
    BuildWhiteTexture();
}

void SceneRenderer::BuildLineArray() {
    glGenBuffers(1, &lineBuffer_);
    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    // glVertexAttribPointer records the buffer bound here in the vertex array. EnsureCapacity
    // later gives the same buffer name new storage, so this setup stays valid when the buffer
    // grows.
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offsetof(LineVertex, color)));
    glBindVertexArray(0);
}

void SceneRenderer::BuildParticleArray() {
    // One quad per sprite, made in the vertex shader; the buffer holds only the sprites.
    glGenBuffers(1, &particleBuffer_);
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleSprite));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleSprite, position)));
    // A divisor of 1 moves to the next sprite once per instance, so all four corners read the same
    // position, size and colour.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleSprite, size)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleSprite, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

void SceneRenderer::BuildWhiteTexture() {
    // Untextured surfaces sample this, so one shader serves both kinds.
    const std::uint32_t white = 0xffffffffu;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // All four bytes are 255, so a sample is 1 in each channel and the surface keeps its own
    // colour.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

SceneRenderer::~SceneRenderer() {
    terrains_.clear();
    const GLuint buffers[] = {instanceBuffer_, lineBuffer_, particleBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {lineVao_, particleVao_, emptyVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &whiteTexture_);
}

void SceneRenderer::BuildShaders() {
    valid_ = lit_.Build("lit", SceneShaders::kLitVertex, SceneShaders::kLitFragment);
    // Build stands left of && so that this program is still built after an earlier one failed;
    // valid_ ends true only if all four succeed.
    valid_ = sky_.Build("sky", SceneShaders::kSkyVertex, SceneShaders::kSkyFragment) && valid_;
    valid_ = lines_.Build("lines", SceneShaders::kLineVertex, SceneShaders::kLineFragment) && valid_;
    valid_ = particles_.Build("particles", SceneShaders::kParticleVertex, SceneShaders::kParticleFragment) && valid_;
}

// Leaves the buffer bound to GL_ARRAY_BUFFER, which the callers' glBufferSubData relies on, and
// discards its old contents. Capacity at least doubles when it grows: from 1000 bytes, a need for
// 1200 gives 2000 and a need for 5000 gives 5000.
void SceneRenderer::EnsureCapacity(GLuint buffer, std::size_t bytes, std::size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Re-specifying the storage each frame (orphaning) lets the driver hand out fresh memory
    // instead of waiting for the previous frame's draws to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

void SceneRenderer::BindTexture(GLuint texture) const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : whiteTexture_);
}

// The uniforms go to whichever program is in use, so call Use on the same program first;
// viewProjection_ must already hold this frame's matrix.
void SceneRenderer::SetFrameUniforms(const ShaderProgram& program, const SceneDrawList& list) const {
    const DrawEnvironment& env = list.environment;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.m);
    SetVec3(program.Uniform("uCameraPosition"), list.camera.position);
    SetFogUniforms(program, env);
}

void SceneRenderer::SetFogUniforms(const ShaderProgram& program, const DrawEnvironment& env) {
    SetColor3(program.Uniform("uFogColor"), env.fogColor);
    // The enum's order is the shader's mode number: Off sends 0 and ExponentialSquared sends 3.
    glUniform4f(program.Uniform("uFogParams"), static_cast<float>(env.fog), std::max(env.fogDensity, 0.0f),
                env.fogStart, env.fogEnd);
    SetColor3(program.Uniform("uHazeColor"), env.skyHorizon);
    glUniform2f(program.Uniform("uHaze"), env.hazeStart, env.hazeEnd);
}

void SceneRenderer::UploadInstances(const SceneDrawList& list) {
    batchOffsets_.clear();
    terrainInstances_.clear();
    const auto& batches = list.Batches();
    std::size_t total = 0;
    for (std::size_t i = 0; i < list.ActiveBatchCount(); ++i) {
        // Empty batches get an offset too, so batchOffsets_ keeps the same index as the batch
        // list. Batches of 3, 0 and 5 instances start at 0, 3 and 3, and terrains follow from 8.
        batchOffsets_.push_back(total);
        total += batches[i].instances.size();
    }
    terrainInstanceOffset_ = total;
    for (const TerrainDraw& terrain : list.terrains) {
        MeshInstance instance;
        instance.color = terrain.color;
        terrainInstances_.push_back(instance);
    }
    total += terrainInstances_.size();
    if (total == 0) return;
    EnsureCapacity(instanceBuffer_, total * sizeof(MeshInstance), instanceCapacity_);
    for (std::size_t i = 0; i < list.ActiveBatchCount(); ++i) {
        const auto& instances = batches[i].instances;
        if (instances.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(batchOffsets_[i] * sizeof(MeshInstance)),
                        static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data());
    }
    if (!terrainInstances_.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(terrainInstanceOffset_ * sizeof(MeshInstance)),
                        static_cast<GLsizeiptr>(terrainInstances_.size() * sizeof(MeshInstance)),
                        terrainInstances_.data());
    }
}

void SceneRenderer::Render(const SceneDrawList& list, int width, int height, RenderStats& stats) {
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so the depth buffer would stay uncleared if writes had been
    // left off.
    glDepthMask(GL_TRUE);
    glClearColor(list.environment.skyHorizon.r, list.environment.skyHorizon.g, list.environment.skyHorizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without shaders or a camera the frame is left in the plain horizon colour.
    if (!valid_ || !list.camera.valid) return;

    viewProjection_ = list.camera.projection * list.camera.view;
    UploadInstances(list);

    glEnable(GL_DEPTH_TEST);
    // The sky sits at depth 1, the same value the clear wrote, so a strict less-than test would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawBatches(list, false, stats);
    DrawTerrains(list, stats);
    // The sky's triangle winds counter-clockwise while clockwise is front here, so culling would
    // remove it. Ribbons and transparent meshes show both sides as well.
    glDisable(GL_CULL_FACE);
    // After the opaque world, at the far plane: only the pixels nothing covers are shaded.
    DrawSky(list, stats);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel keeps it opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawLines(list, stats);
    // Transparent surfaces and sprites are still tested against depth but do not write it, so they
    // cannot hide what is drawn after them. Lines came before this and do write it.
    glDepthMask(GL_FALSE);
    DrawBatches(list, true, stats);
    DrawParticles(list, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // Meshes and textures that left the scene are let go now and then, not every frame.
    if (++framesRendered_ % 300 == 0) {
        meshes_.Collect();
        textures_.Collect();
    }
}

void SceneRenderer::DrawSky(const SceneDrawList& list, RenderStats& stats) {
    const DrawEnvironment& env = list.environment;
    const DrawCamera& camera = list.camera;
    // The projection's diagonal holds the half-extents of the view at unit depth.
    const float tanX = 1.0f / camera.projection.At(0, 0);
    // A value of 2 at (1, 1) makes tanY 0.5, so the ray at the middle of the top edge is forward
    // plus half of up.
    const float tanY = 1.0f / camera.projection.At(1, 1);
    glDepthMask(GL_FALSE);
    sky_.Use();
    SetVec3(sky_.Uniform("uRayRight"), camera.right * tanX);
    SetVec3(sky_.Uniform("uRayUp"), camera.up * tanY);
    SetVec3(sky_.Uniform("uRayForward"), camera.forward);
    SetColor3(sky_.Uniform("uSkyTop"), env.skyTop);
    SetColor3(sky_.Uniform("uSkyHorizon"), env.skyHorizon);
    const GLuint skyTexture = textures_.Get(env.skyTexture);
    glUniform1f(sky_.Uniform("uUseSkyTexture"), skyTexture != 0 ? 1.0f : 0.0f);
    glUniform1i(sky_.Uniform("uSkyTexture"), 0);
    SetFogUniforms(sky_, env);
    BindTexture(skyTexture);
    // Core OpenGL needs a vertex array bound to draw, even though the sky shader takes no
    // attributes.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// Runs twice a frame, once for each transparency. The opaque pass also leaves lit_ in use with its
// uniforms set, even when there are no batches, and DrawTerrains depends on that.
void SceneRenderer::DrawBatches(const SceneDrawList& list, bool transparent, RenderStats& stats) {
    const DrawEnvironment& env = list.environment;
    lit_.Use();
    SetFrameUniforms(lit_, list);
    SetVec3(lit_.Uniform("uLightDirection"), env.lightDirection.Normalized());
    SetColor3(lit_.Uniform("uLightColor"), env.lightColor, env.lightIntensity);
    SetColor3(lit_.Uniform("uAmbient"), env.ambient);
    glUniform1i(lit_.Uniform("uTexture"), 0);
    const auto& batches = list.Batches();
    for (std::size_t i = 0; i < list.ActiveBatchCount(); ++i) {
        const MeshBatch& batch = batches[i];
        if (batch.transparent != transparent || batch.instances.empty()) continue;
        const GpuMeshCache::Entry* mesh = meshes_.Get(batch.mesh);
        if (mesh == nullptr || mesh->gpu.Empty()) continue;
        // Mirroring reverses the winding on screen, so the front face is swapped to keep culling
        // the inner sides.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        BindTexture(batch.texture);
        mesh->gpu.BindInstances(instanceBuffer_, batchOffsets_[i] * sizeof(MeshInstance));
        mesh->gpu.DrawInstanced(static_cast<GLsizei>(batch.instances.size()));
        ++stats.drawCalls;
        stats.instances += batch.instances.size();
        stats.triangles += batch.instances.size() * mesh->triangles;
    }
    glFrontFace(GL_CW);
}

// The reference holds until the next call, since emplace_back may move the cached entries. A known
// key with a new revision is rebuilt in place; draws with the same key and revision share one
// mesh.
GpuMesh& SceneRenderer::TerrainMesh(const TerrainDraw& terrain) {
    for (CachedTerrain& cached : terrains_) {
        if (cached.key != terrain.key) continue;
        if (cached.revision != terrain.revision) {
            cached.mesh.Upload(TerrainMeshBuilder::Build(terrain));
            cached.revision = terrain.revision;
        }
        cached.used = true;
        return cached.mesh;
    }
    CachedTerrain& added = terrains_.emplace_back();
    added.key = terrain.key;
    added.revision = terrain.revision;
    added.mesh.Upload(TerrainMeshBuilder::Build(terrain));
    added.used = true;
    return added.mesh;
}

void SceneRenderer::DrawTerrains(const SceneDrawList& list, RenderStats& stats) {
    for (CachedTerrain& cached : terrains_) cached.used = false;
    glFrontFace(GL_CW);
    for (std::size_t i = 0; i < list.terrains.size(); ++i) {
        const TerrainDraw& terrain = list.terrains[i];
        GpuMesh& mesh = TerrainMesh(terrain);
        BindTexture(terrain.texture);
        // UploadInstances stored the terrains in list order after the mesh batches, so terrain i
        // finds its own tint here.
        mesh.BindInstances(instanceBuffer_, (terrainInstanceOffset_ + i) * sizeof(MeshInstance));
        mesh.DrawInstanced(1);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::size_t>(mesh.IndexCount() / 3);
    }
    // Terrains that left the scene give their buffers back.
    std::erase_if(terrains_, [](const CachedTerrain& cached) { return !cached.used; });
}

void SceneRenderer::DrawLines(const SceneDrawList& list, RenderStats& stats) {
    if (list.lineTriangles.empty()) return;
    const std::size_t bytes = list.lineTriangles.size() * sizeof(LineVertex);
    EnsureCapacity(lineBuffer_, bytes, lineCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.lineTriangles.data());
    lines_.Use();
    SetFrameUniforms(lines_, list);
    glBindVertexArray(lineVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.lineTriangles.size()));
    ++stats.drawCalls;
    stats.lineTriangles += list.lineTriangles.size() / 3;
}

void SceneRenderer::DrawParticles(const SceneDrawList& list, RenderStats& stats) {
    if (list.particles.empty()) return;
    const std::size_t bytes = list.particles.size() * sizeof(ParticleSprite);
    EnsureCapacity(particleBuffer_, bytes, particleCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.particles.data());
    particles_.Use();
    SetFrameUniforms(particles_, list);
    SetVec3(particles_.Uniform("uCameraRight"), list.camera.right);
    SetVec3(particles_.Uniform("uCameraUp"), list.camera.up);
    glBindVertexArray(particleVao_);
    // Four strip vertices per instance make one quad, and the shader derives each corner from
    // gl_VertexID.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.particles.size()));
    ++stats.drawCalls;
    stats.particles += list.particles.size();
}

}  // namespace varn

/*
 * Turns one frame of the render world into a draw list: camera, sky and light, batched meshes,
 * line quads, particle sprites and terrains. Collect drives it, first choosing a camera and
 * storing its view, which the size estimate and the depth sort read later. Each mesh renderer then
 * passes the layer mask, a possible claim by the model director, a sphere test and a detail choice
 * before it joins a batch. Batches are sorted once the model and dressing stages have emitted, and
 * lines, particles and terrains follow. Mesh bounds are cached between frames.
 */
#include "client/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "client/LowDetailMeshes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Terrain.h"

namespace varn {

namespace {
constexpr Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};
constexpr Color kBareGroundColor{0.42f, 0.55f, 0.32f, 1.0f};
// The spread of a particle's direction around its emitter's axis, as a cone's tangent.
constexpr float kParticleConeSpread = 0.45f;

// A repeatable pseudo-random value in 0..1 for (seed, salt): particles keep their
// direction over their whole life without any stored state.
float Hash01(std::uint32_t seed, std::uint32_t salt) {
    // Mixes seed and salt so that neighbouring ids give unrelated values; different salts give one
    // particle independent values for its two sideways offsets.
    std::uint32_t h = seed * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits are the most a float holds exactly, so the result covers 0 to 1 with both
    // ends included.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Compares ownership rather than addresses: a new mesh allocated where a freed one stood has the
// same pointer but a different owner.
bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The length of each of the first three columns is the scale along that axis, so an unrotated
// scale of (1, 3, 2) gives 3.
float LargestAxisScale(const Mat4& m) {
    const auto column = [&](int c) { return Vec3(m.At(0, c), m.At(1, c), m.At(2, c)).Length(); };
    return std::max({column(0), column(1), column(2)});
}

// A skybox material's tint: the sky shaders' usual property names first, then its colour.
Color SkyTint(const Material& material) {
    for (const char* name : {"_Tint", "_SkyTint"}) {
        if (material.HasProperty(name)) return material.GetColor(name);
    }
    return material.color;
}
}  // namespace

SceneCollector::SceneCollector() : models_(ModelDirector::ForGame()) {}

// Falls back to the first listed camera when none is the main one, and returns null when there are
// no cameras at all.
Camera* SceneCollector::ViewCamera(const RenderWorld& world) {
    if (Camera* main = world.MainCamera()) return main;
    return world.Cameras().empty() ? nullptr : world.Cameras().front();
}

// Has to run before Collect to affect that frame, since the projection is built from the aspect
// stored on the camera.
void SceneCollector::ApplyAspect(RenderWorld& world, float aspect) {
    for (Camera* camera : world.Cameras()) camera->aspect = aspect;
}

// Recurses up to the root, so the parent's matrix is applied after the local one and a child
// follows each ancestor's move, turn and scale.
Mat4 SceneCollector::WorldMatrix(const Transform& transform) {
    const Mat4 local = Mat4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    const Transform* parent = transform.Parent();
    return parent != nullptr ? WorldMatrix(*parent) * local : local;
}

// The object's layer number picks one bit of the camera's mask: layer 5 is drawn when bit 32 is
// set.
bool SceneCollector::Visible(const Camera& camera, const Component& component) {
    const int layer = component.Object().Layer();
    return (camera.cullingMask & (1 << layer)) != 0;
}

void SceneCollector::Collect(const RenderWorld& world, SceneDrawList& out) {
    out.Clear();
    culled_ = 0;
    lowDetail_ = 0;
    const Camera* camera = ViewCamera(world);
    // Without a camera the list stays as Clear left it, and both counters read zero.
    if (camera == nullptr) return;
    CollectCamera(*camera, out);
    // These four must be set before CollectMeshes and SortByDepth, which measure depth and screen
    // size from them.
    viewPosition_ = out.camera.position;
    viewForward_ = out.camera.forward;
    projectionScale_ = out.camera.projection.At(1, 1);
    orthographic_ = camera->orthographic;
    CollectEnvironment(world, *camera, out);
    const Frustum frustum(out.camera.projection * out.camera.view);
    // Begin comes before CollectMeshes, which hands renderers to both helpers, and Emit after it,
    // when they have seen them all. Sorting waits for both Emit calls so that instances they add
    // to batches are put in order too.
    models_.Begin(Time::GameTime());
    dressing_.Begin();
    CollectMeshes(world, *camera, frustum, out);
    models_.Emit(frustum, out);
    dressing_.Emit(out);
    SortByDepth(out);
    CollectLines(world, *camera, out);
    CollectParticles(world, *camera, out);
    CollectTerrains(world, *camera, out);
}

void SceneCollector::CollectCamera(const Camera& camera, SceneDrawList& out) const {
    const Transform& t = camera.GetTransform();
    const Quat rotation = t.Rotation();
    DrawCamera& view = out.camera;
    view.position = t.Position();
    view.right = rotation * Vec3::Right();
    view.up = rotation * Vec3::Up();
    view.forward = rotation * Vec3::Forward();
    // Only position and rotation enter the view matrix, so a scale on the camera's transform does
    // not distort the picture.
    view.view = Mat4::InverseRigid(view.position, rotation);
    // The fallbacks keep the projection finite: near and far both 0 become 0.001 and 0.011, and an
    // aspect of 0 or less becomes 1.
    const float aspect = camera.aspect > 0.0f ? camera.aspect : 1.0f;
    const float nearPlane = std::max(camera.nearClipPlane, 0.001f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 0.01f);
    view.projection =
        camera.orthographic
            ? Mat4::Orthographic(std::max(camera.orthographicSize, 0.001f), aspect, nearPlane, farPlane)
            : Mat4::Perspective(MathUtil::Clamp(camera.fieldOfView, 0.00001f, 179.0f), aspect, nearPlane, farPlane);
    view.valid = true;
}

void SceneCollector::CollectEnvironment(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const {
    const RenderEnvironment& env = world.Environment();
    DrawEnvironment& draw = out.environment;
    draw.ambient = env.ambientLight;
    using Fog = DrawEnvironment::Fog;
    draw.fog = !env.fog                              ? Fog::Off
               : env.fogMode == FogMode::Linear      ? Fog::Linear
               : env.fogMode == FogMode::Exponential ? Fog::Exponential
                                                     : Fog::ExponentialSquared;
    draw.fogColor = env.fogColor;
    draw.fogDensity = env.fogDensity;
    draw.fogStart = env.fogStartDistance;
    draw.fogEnd = env.fogEndDistance;

    // The environment's chosen sun wins while it is active and enabled; otherwise the first
    // directional light in the world's list stands in. With neither, the light fields keep the
    // values they had.
    const Light* sun = env.sun.Get();
    if (sun == nullptr || !sun->IsActiveAndEnabled()) {
        sun = nullptr;
        for (const Light* light : world.Lights()) {
            if (light->type == LightType::Directional) {
                sun = light;
                break;
            }
        }
    }
    if (sun != nullptr) {
        draw.lightDirection = sun->GetTransform().Forward();
        draw.lightColor = sun->color;
        draw.lightIntensity = sun->intensity;
    }

    // A sky's exposure brightens or darkens all of it, haze included (a night sky, the survival
    // mode's day).
    float exposure = 1.0f;
    if (env.skybox != nullptr) {
        draw.skyTop = SkyTint(*env.skybox);
        draw.skyTexture = env.skybox->mainTexture;
        if (env.skybox->HasProperty("_Exposure")) exposure = std::max(env.skybox->GetFloat("_Exposure"), 0.0f);
    } else {
        draw.skyTop = camera.backgroundColor;
        draw.skyTexture.reset();
    }
    // The horizon is a paler version of the sky, as haze makes it; in fog it is the fog's colour.
    const Color haze = env.fog ? env.fogColor : Color(0.84f, 0.9f, 0.98f, 1.0f);
    // Blended before the exposure scales skyTop, so that exposure reaches the horizon once. With a
    // top red of 0.2, a haze red of 0.84 and exposure 0.5, the blend is 0.552 and the horizon ends
    // at 0.276.
    draw.skyHorizon = Color::Lerp(draw.skyTop, haze, 0.55f);
    draw.skyTop = Color(std::min(draw.skyTop.r * exposure, 1.0f), std::min(draw.skyTop.g * exposure, 1.0f),
                        std::min(draw.skyTop.b * exposure, 1.0f), 1.0f);
    draw.skyHorizon = Color(std::min(draw.skyHorizon.r * exposure, 1.0f), std::min(draw.skyHorizon.g * exposure, 1.0f),
                            std::min(draw.skyHorizon.b * exposure, 1.0f), 1.0f);
    draw.skyTop.a = draw.skyHorizon.a = 1.0f;
    // The haze ends just short of the far plane, where the sky's lower half takes over.
    const float farPlane = std::max(camera.farClipPlane, 1.0f);
    // A far plane of 1000 gives haze from 300 to 970.
    draw.hazeStart = farPlane * 0.3f;
    draw.hazeEnd = farPlane * 0.97f;
}

// Returns the mesh's bounding sphere in its own space, computing it only when the entry is new or
// its address now belongs to another mesh. The radius is half the box's diagonal: a 2 by 4 by 4
// box has diagonal 6 and radius 3.
const SceneCollector::MeshBounds& SceneCollector::BoundsOf(const std::shared_ptr<const Mesh>& mesh) {
    MeshBounds& bounds = bounds_[mesh.get()];
    if (!SameOwner(bounds.source, mesh)) {
        const Vec3 min = mesh->BoundsMin();
        const Vec3 max = mesh->BoundsMax();
        bounds.source = mesh;
        bounds.center = (min + max) * 0.5f;
        bounds.radius = (max - min).Length() * 0.5f;
    }
    return bounds;
}

// Estimates how large a sphere looks relative to the view's half height. With a projection scale
// of 1, a radius of 2 at depth 20 gives 0.1. A centre at or behind the eye counts as 1, which
// avoids dividing by a zero or negative depth; an orthographic view ignores depth.
float SceneCollector::ScreenShare(Vec3 center, float radius) const {
    if (orthographic_) return radius * projectionScale_;
    const float depth = Vec3::Dot(center - viewPosition_, viewForward_);
    return depth > 1e-3f ? radius * projectionScale_ / depth : 1.0f;
}

// Transparent instances go far to near, as blending needs, and opaque ones near to far, so that
// the depth test can reject hidden pixels early. Depth is taken at the instance's origin along the
// view direction, and the order holds within a batch, not between batches.
void SceneCollector::SortByDepth(SceneDrawList& out) const {
    const Vec3 eye = viewPosition_;
    const Vec3 forward = viewForward_;
    const auto depth = [&](const MeshInstance& instance) {
        return (instance.model.At(0, 3) - eye.x) * forward.x + (instance.model.At(1, 3) - eye.y) * forward.y +
               (instance.model.At(2, 3) - eye.z) * forward.z;
    };
    for (std::size_t i = 0; i < out.ActiveBatchCount(); ++i) {
        MeshBatch& batch = out.Batches()[i];
        if (batch.transparent) {
            std::sort(batch.instances.begin(), batch.instances.end(),
                      [&](const MeshInstance& a, const MeshInstance& b) { return depth(a) > depth(b); });
        } else {
            std::sort(batch.instances.begin(), batch.instances.end(),
                      [&](const MeshInstance& a, const MeshInstance& b) { return depth(a) < depth(b); });
        }
    }
}

void SceneCollector::CollectMeshes(const RenderWorld& world, const Camera& camera, const Frustum& frustum,
                                   SceneDrawList& out) {
    for (const MeshRenderer* renderer : world.MeshRenderers()) {
        if (!Visible(camera, *renderer)) continue;
        CollectMesh(*renderer, frustum, out);
    }
}

void SceneCollector::CollectMesh(const MeshRenderer& renderer, const Frustum& frustum, SceneDrawList& out) {
    std::shared_ptr<const Mesh> mesh = renderer.GetMesh();
    if (mesh == nullptr || mesh->vertices.empty()) return;
    // A claimed renderer leaves here before culling, so it counts neither as culled nor as low
    // detail; the director gets the frustum itself in Emit.
    if (models_.Claim(renderer)) return;
    MeshInstance instance;
    instance.model = WorldMatrix(renderer.GetTransform());
    const MeshBounds& bounds = BoundsOf(mesh);
    const Vec3 center = instance.model.TransformPoint(bounds.center);
    // Using the largest axis scale keeps the sphere around the mesh under uneven scaling: radius 3
    // scaled by (1, 2, 1) becomes 6.
    const float radius = bounds.radius * LargestAxisScale(instance.model);
    if (!frustum.IntersectsSphere(center, radius)) {
        ++culled_;
        return;
    }
    // Size is judged from the full mesh's bounds. When no coarse mesh exists, the full one is kept
    // and the counter does not move.
    if (ScreenShare(center, radius) < kLowDetailBelow) {
        if (std::shared_ptr<const Mesh> coarse = LowDetailMeshes::For(mesh.get())) {
            mesh = std::move(coarse);
            ++lowDetail_;
        }
    }
    const Material* material = renderer.GetMaterial().get();
    std::shared_ptr<const Texture> texture;
    if (material != nullptr) {
        instance.color = material->color;
        instance.uvTransform = {material->mainTextureScale.x, material->mainTextureScale.y,
                                material->mainTextureOffset.x, material->mainTextureOffset.y};
        // A texture without pixels is left out, so the instance joins the untextured batch and
        // shows its plain colour.
        if (material->mainTexture != nullptr && material->mainTexture->HasPixels()) texture = material->mainTexture;
    } else {
        instance.color = kNoMaterialColor;
    }
    // The margin below 1 lets nearly solid colours stay opaque: an alpha of 254/255 (0.996) is
    // opaque, 253/255 (0.992) is transparent.
    const bool transparent = instance.color.a < 0.995f;
    if (!transparent) dressing_.Dress(renderer.Object().Name(), instance.model, instance.color);
    // A negative determinant means the winding of the triangles is reversed, so such instances
    // need a batch of their own. Scale (-1, 1, 1) is mirrored; (-1, -1, 1) is not, as two flips
    // cancel.
    const bool mirrored = instance.model.Determinant3x3() < 0.0f;
    out.Batch(mesh, texture, transparent, mirrored).instances.push_back(instance);
}

void SceneCollector::CollectLines(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const {
    for (const LineRenderer* line : world.LineRenderers()) {
        if (!Visible(camera, *line)) continue;
        CollectLine(*line, out);
    }
}

void SceneCollector::CollectLine(const LineRenderer& line, SceneDrawList& out) const {
    const int count = line.PositionCount();
    // One point makes no segment, and leaving here also keeps the division by the segment count
    // away from zero.
    if (count < 2) return;
    const Color tint = line.material != nullptr ? line.material->color : Color::White();
    // A loop has one more segment, back to the start: four points give four segments, the last
    // running from point 3 to point 0 with t from 0.75 to 1. The modulo below does the wrap.
    const int segments = line.loop ? count : count - 1;
    const float last = static_cast<float>(segments);
    Vec3 previous = line.WorldPosition(0);
    for (int i = 0; i < segments; ++i) {
        const Vec3 next = line.WorldPosition((i + 1) % count);
        const float t0 = static_cast<float>(i) / last;
        const float t1 = static_cast<float>(i + 1) / last;
        out.AddLineSegmentQuad(previous, next, MathUtil::LerpUnclamped(line.startWidth, line.endWidth, t0),
                               MathUtil::LerpUnclamped(line.startWidth, line.endWidth, t1),
                               Color::LerpUnclamped(line.startColor, line.endColor, t0) * tint,
                               Color::LerpUnclamped(line.startColor, line.endColor, t1) * tint);
        previous = next;
    }
}

void SceneCollector::CollectParticles(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const {
    for (const ParticleSystem* system : world.ParticleSystems()) {
        if (system->ParticleCount() == 0 || !Visible(camera, *system)) continue;
        CollectParticleSystem(*system, out);
    }
}

void SceneCollector::CollectParticleSystem(const ParticleSystem& system, SceneDrawList& out) const {
    // The system keeps how many particles live, not where they are: particles are laid out
    // as a steady emission would place them, the k-th youngest born k / rate seconds ago.
    const Transform& t = system.GetTransform();
    const Vec3 origin = t.Position();
    const Vec3 axis = t.Forward();
    const Vec3 side = t.Right();
    const Vec3 up = t.Up();
    // A rate or lifetime of zero or less is replaced, because both are divisors below.
    const float rate = system.emissionRate > 0.0f ? system.emissionRate : 10.0f;
    const float lifetime = system.startLifetime > 0.0f ? system.startLifetime : 1.0f;
    // At time 2.35 and rate 10, 23 births have passed and the phase is 0.05 s, so the ages run
    // 0.05, 0.15, 0.25 and so on.
    const double births = std::floor(static_cast<double>(system.Time()) * rate);
    const float phase = system.Time() - static_cast<float>(births / rate);
    const Color tint = system.startColor * (system.material != nullptr ? system.material->color : Color::White());
    const int count = system.ParticleCount();
    for (int k = 0; k < count; ++k) {
        // Ages stop at the lifetime, where the fade below gives alpha 0. With a lifetime of 3, an
        // age of 2.5 gives half the tint's alpha.
        const float age = MathUtil::Min(phase + static_cast<float>(k) / rate, lifetime);
        // The id is the particle's birth number, not its place in the loop. Particle 23 is k = 0
        // now and k = 1 after the next birth, yet it hashes to the same direction.
        const auto id = static_cast<std::uint32_t>(static_cast<std::int64_t>(births) - k);
        const float a = (Hash01(id, 1) * 2.0f - 1.0f) * kParticleConeSpread;
        const float b = (Hash01(id, 2) * 2.0f - 1.0f) * kParticleConeSpread;
        // Normalizing gives particles the same speed whatever their sideways offset.
        const Vec3 direction = (axis + side * a + up * b).Normalized();
        ParticleSprite sprite;
        // Positions are measured from the emitter's present place, so moving or turning it carries
        // the particles already out along with it.
        sprite.position = origin + direction * (system.startSpeed * age);
        sprite.size = system.startSize;
        sprite.color = tint;
        // Fading out over the last third of the life hides particles popping away.
        sprite.color.a *= MathUtil::Clamp01((1.0f - age / lifetime) * 3.0f);
        out.particles.push_back(sprite);
    }
}

// Terrains are filtered by layer and by having data only; no frustum test is made and the culled
// counter is not touched.
void SceneCollector::CollectTerrains(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const {
    for (const Terrain* terrain : world.Terrains()) {
        const TerrainData* data = terrain->terrainData.get();
        if (data == nullptr || !Visible(camera, *terrain)) continue;
        TerrainDraw draw;
        // The mesh is rebuilt when the terrain shows other data or is flushed.
        draw.key = (static_cast<std::uint64_t>(terrain->HandleId().serial) << 32) ^
                   static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
        draw.revision = static_cast<std::uint64_t>(terrain->FlushCount());
        draw.position = terrain->GetTransform().Position();
        draw.size = data->size;
        draw.resolution = data->HeightmapResolution();
        // Points into the terrain data's own storage, so the heights must stay alive and unresized
        // for as long as the draw list is used.
        draw.heights = data->Heights().empty() ? nullptr : data->Heights().data();
        draw.color = kBareGroundColor;
        // Only the first layer that is not null counts. If its texture has no pixels the bare
        // ground colour stays, but its tile size is still taken, from x alone.
        for (const auto& layer : data->terrainLayers) {
            if (layer == nullptr) continue;
            if (layer->diffuseTexture != nullptr && layer->diffuseTexture->HasPixels()) {
                draw.texture = layer->diffuseTexture;
                draw.color = Color::White();
            }
            draw.tileSize = layer->tileSize.x;
            break;
        }
        out.terrains.push_back(draw);
    }
}

}  // namespace varn

#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "client/Frustum.h"
#include "client/Mat4.h"
#include "client/SceneDrawList.h"
#include "client/models/CityDressing.h"
#include "client/models/ModelDirector.h"

namespace varn {

class Camera;
class Component;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderWorld;
class Terrain;
class Transform;

// Reads what the scene holds for drawing (the engine's RenderWorld: cameras, lights,
// renderers, sky, fog) and turns it into a SceneDrawList seen through the main camera.
// It only reads the scene; it never changes it. Objects outside the view are skipped.
class SceneCollector {
public:
    // A round shape whose bounding radius covers less than this share of the view's half
    // height is drawn with its low-detail version (about 14 pixels at 720 lines).
    static constexpr float kLowDetailBelow = 0.04f;

    // The camera drawn: the main camera, else the first enabled one; null when none.
    static Camera* ViewCamera(const RenderWorld& world);
    // Gives every camera the window's shape (the engine leaves the aspect to the client).
    static void ApplyAspect(RenderWorld& world, float aspect);
    // A transform's world matrix, scale and all (children inherit their parents' scale).
    static Mat4 WorldMatrix(const Transform& transform);

    SceneCollector();

    void Collect(const RenderWorld& world, SceneDrawList& out);
    std::size_t ModelsLastFrame() const { return models_.ModelsLastFrame(); }
    std::size_t CulledLastFrame() const { return culled_; }
    std::size_t LowDetailLastFrame() const { return lowDetail_; }

private:
    struct MeshBounds {
        std::weak_ptr<const Mesh> source;
        Vec3 center;
        float radius = 0.0f;
    };

    void CollectCamera(const Camera& camera, SceneDrawList& out) const;
    void CollectEnvironment(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const;
    void CollectMeshes(const RenderWorld& world, const Camera& camera, const Frustum& frustum, SceneDrawList& out);
    void CollectMesh(const MeshRenderer& renderer, const Frustum& frustum, SceneDrawList& out);
    void CollectLines(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const;
    void CollectLine(const LineRenderer& line, SceneDrawList& out) const;
    void CollectParticles(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const;
    void CollectParticleSystem(const ParticleSystem& system, SceneDrawList& out) const;
    void CollectTerrains(const RenderWorld& world, const Camera& camera, SceneDrawList& out) const;
    const MeshBounds& BoundsOf(const std::shared_ptr<const Mesh>& mesh);
    // How much of the view's half height a sphere of this radius at this place covers.
    float ScreenShare(Vec3 center, float radius) const;
    // Opaque copies near to far (the depth test then skips hidden pixels early), see-through
    // ones far to near (so they blend over what is behind them).
    void SortByDepth(SceneDrawList& out) const;
    static bool Visible(const Camera& camera, const Component& component);

    // The scene's stand-in shapes drawn as the models they stand for.
    ModelDirector models_;
    CityDressing dressing_;
    std::unordered_map<const Mesh*, MeshBounds> bounds_;
    std::size_t culled_ = 0;
    std::size_t lowDetail_ = 0;
    Vec3 viewPosition_;
    Vec3 viewForward_;
    float projectionScale_ = 1.0f;
    bool orthographic_ = false;
};

}  // namespace varn

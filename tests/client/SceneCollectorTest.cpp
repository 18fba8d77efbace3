// What the client takes from the scene to draw: batching, culling and the environment.
#include <gtest/gtest.h>

#include "client/LowDetailMeshes.h"
#include "client/SceneCollector.h"
#include "common/Advance.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Terrain.h"

namespace varn {
namespace {

// Each test fills a fresh engine, calls Collect and inspects list_. The camera is left at the
// origin looking along positive z, so an object's z is its depth. The collector and its list live
// as long as the test, which lets a test collect twice and compare.
class SceneCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera_ = &engine_.CreateObject("Camera");
        camera_->SetTag("MainCamera");
        camera_->AddComponent<Camera>();
    }

    // The returned renderer lets a test move, scale or disable the object afterwards, as long as
    // that happens before Collect. Without a material the renderer keeps whatever it starts with.
    MeshRenderer& Solid(PrimitiveMesh shape, Vec3 position, std::shared_ptr<Material> material = nullptr) {
        SceneObject& object = engine_.CreateObject("Solid");
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.primitive = shape;
        if (material != nullptr) renderer.SetMaterial(material);
        object.GetTransform().SetPosition(position);
        return renderer;
    }

    const SceneDrawList& Collect() {
        // The same list is passed each time, so values from an earlier call must be copied out
        // before collecting again.
        collector_.Collect(engine_.Service<RenderWorld>(), list_);
        return list_;
    }

    // An active batch may hold no instances, so ActiveBatchCount alone would not tell how many
    // batches draw something.
    std::size_t BatchesWithInstances() const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < list_.ActiveBatchCount(); ++i)
            count += list_.Batches()[i].instances.empty() ? 0 : 1;
        return count;
    }

    Engine engine_;
    SceneObject* camera_ = nullptr;
    SceneCollector collector_;
    SceneDrawList list_;
};

// Colour travels with the instance, not the batch: ten cubes in ten colours and three spheres make
// 13 instances but two batches, one for each mesh.
TEST_F(SceneCollectorTest, CopiesOfAMeshShareOneBatchWhateverTheirColour) {
    for (int i = 0; i < 10; ++i) {
        auto material = Material::Create("Box");
        material->color = Color(0.1f * static_cast<float>(i), 0.5f, 0.5f);
        Solid(PrimitiveMesh::Cube, {static_cast<float>(i), 0, 20}, material);
    }
    for (int i = 0; i < 3; ++i) Solid(PrimitiveMesh::Sphere, {static_cast<float>(i), 2, 20});
    Collect();
    EXPECT_EQ(BatchesWithInstances(), 2u);
    EXPECT_EQ(list_.InstanceCount(), 13u);
    // The cubes share one depth and were added in order of x, so index 3 is expected to be the one
    // made with i = 3, whose red is 0.1 * 3.
    EXPECT_FLOAT_EQ(list_.Batches()[0].instances[3].color.r, 0.3f) << "each copy keeps its material's colour";
}

// All four cubes use the same mesh, and each of the last three differs from the plain one in a
// single way: texture, alpha below 1 or a negative scale. Any of these must be enough for a batch
// of its own.
TEST_F(SceneCollectorTest, TexturesTransparencyAndMirroringSplitBatches) {
    auto textured = Material::Create("Brick");
    textured->mainTexture = Texture::Create("brick", 2, 2);
    // Filling gives the texture its pixels; without them it would be ignored and the cube would
    // join the plain batch.
    textured->mainTexture->Fill(Color(0.7f, 0.3f, 0.2f));
    textured->mainTextureScale = {4, 2};
    auto glass = Material::Create("Glass");
    glass->color = Color(0.6f, 0.8f, 1.0f, 0.4f);
    Solid(PrimitiveMesh::Cube, {0, 0, 10});
    Solid(PrimitiveMesh::Cube, {1, 0, 10}, textured);
    Solid(PrimitiveMesh::Cube, {2, 0, 10}, glass);
    // Flipping one axis reverses the winding of the triangles, so this copy cannot be drawn with
    // the same front-face setting as the others.
    Solid(PrimitiveMesh::Cube, {3, 0, 10}).GetTransform().SetLocalScale({-1, 1, 1});
    Collect();
    ASSERT_EQ(BatchesWithInstances(), 4u);
    int transparent = 0, mirrored = 0, texturedBatches = 0;
    for (std::size_t i = 0; i < list_.ActiveBatchCount(); ++i) {
        const MeshBatch& batch = list_.Batches()[i];
        transparent += batch.transparent ? 1 : 0;
        mirrored += batch.mirrored ? 1 : 0;
        if (batch.texture != nullptr) {
            ++texturedBatches;
            // The material's texture scale is carried by each instance in the first two parts of
            // uvTransform.
            EXPECT_FLOAT_EQ(batch.instances[0].uvTransform.x, 4.0f);
            EXPECT_FLOAT_EQ(batch.instances[0].uvTransform.y, 2.0f);
        }
    }
    EXPECT_EQ(transparent, 1);
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(texturedBatches, 1);
}

// This texture has a name and a size but was never filled, so both cubes must land in one batch.
TEST_F(SceneCollectorTest, ATextureWithoutPixelsDrawsAsTheColourAlone) {
    auto named = Material::Create("Named");
    named->mainTexture = Texture::Create("road_asphalt", 256, 256);
    Solid(PrimitiveMesh::Cube, {0, 0, 10}, named);
    Solid(PrimitiveMesh::Cube, {1, 0, 10});
    Collect();
    EXPECT_EQ(BatchesWithInstances(), 1u);
}

TEST_F(SceneCollectorTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    Solid(PrimitiveMesh::Cube, {0, 0, 10});    // in view
    Solid(PrimitiveMesh::Cube, {0, 0, -10});   // behind
    Solid(PrimitiveMesh::Cube, {0, 0, 5000});  // past the far plane
    Solid(PrimitiveMesh::Cube, {0, 0, 12}).SetEnabled(false);
    MeshRenderer& hidden = Solid(PrimitiveMesh::Cube, {0, 0, 14});
    hidden.Object().SetActive(false);
    MeshRenderer& otherLayer = Solid(PrimitiveMesh::Cube, {0, 0, 16});
    otherLayer.Object().SetLayer(5);
    // The mask has every bit set but bit 5, which hides the layer given to the last cube.
    camera_->GetComponent<Camera>()->cullingMask = ~(1 << 5);
    Collect();
    EXPECT_EQ(list_.InstanceCount(), 1u);
    // Of six cubes one is drawn and two are culled by position, behind the camera and too far
    // away. The disabled, inactive and masked ones are skipped without being counted as culled.
    EXPECT_EQ(collector_.CulledLastFrame(), 2u);
}

TEST_F(SceneCollectorTest, ABigObjectWhoseCentreIsOutOfViewIsStillDrawn) {
    // A long road centred behind the camera still runs out in front of it.
    Solid(PrimitiveMesh::Cube, {0, -1, -50}).GetTransform().SetLocalScale({8, 0.1f, 200});
    // With a cube of side 1, a z scale of 200 around -50 reaches from -150 to 50. Culling
    // therefore has to test the object's extent and not just its centre.
    Collect();
    EXPECT_EQ(list_.InstanceCount(), 1u);
}

// The cube stands in plain view, so an empty list can come only from the missing camera.
TEST_F(SceneCollectorTest, WithoutACameraNothingIsCollected) {
    Solid(PrimitiveMesh::Cube, {0, 0, 10});
    camera_->SetActive(false);
    Collect();
    EXPECT_FALSE(list_.camera.valid);
    EXPECT_EQ(list_.InstanceCount(), 0u);
}

TEST_F(SceneCollectorTest, AnUntaggedCameraIsUsedWhenThereIsNoMainCamera) {
    camera_->SetTag("Untagged");
    camera_->GetTransform().SetPosition({1, 2, 3});
    Collect();
    ASSERT_TRUE(list_.camera.valid);
    EXPECT_EQ(list_.camera.position, Vec3(1, 2, 3));
}

TEST_F(SceneCollectorTest, TheSunFogAmbientAndSkyComeFromTheScene) {
    SceneObject& sun = engine_.CreateObject("Sun");
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 0.7f;
    light.color = Color(1, 0.9f, 0.8f);
    // A turn of 90 degrees about x points the forward axis straight down, so lightDirection is the
    // way the light travels, not the way towards the sun.
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(20);
    RenderSettings::SetFogEndDistance(120);
    RenderSettings::SetAmbientLight(Color(0.3f, 0.2f, 0.1f));
    auto sky = Material::Create("Sky", "Skybox/Procedural");
    sky->SetColor("_SkyTint", Color(0.2f, 0.4f, 0.9f));
    RenderSettings::SetSkybox(sky);
    Collect();
    const DrawEnvironment& env = list_.environment;
    EXPECT_TRUE(Vec3::Approximately(env.lightDirection, Vec3::Down(), 1e-5f));
    EXPECT_FLOAT_EQ(env.lightIntensity, 0.7f);
    EXPECT_EQ(env.fog, DrawEnvironment::Fog::Linear);
    EXPECT_FLOAT_EQ(env.fogStart, 20);
    EXPECT_FLOAT_EQ(env.fogEnd, 120);
    EXPECT_EQ(env.ambient, Color(0.3f, 0.2f, 0.1f));
    EXPECT_EQ(env.skyTop, Color(0.2f, 0.4f, 0.9f));
}

TEST_F(SceneCollectorTest, ALineBecomesARibbonWithItsWidthsAndColours) {
    SceneObject& rope = engine_.CreateObject("Rope");
    auto& line = rope.AddComponent<LineRenderer>();
    const Vec3 points[] = {{0, 0, 10}, {0, 5, 10}, {0, 10, 10}};
    line.SetPositions(points, 3);
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    line.startColor = Color::Red();
    line.endColor = Color::Blue();
    Collect();
    // Three points make two segments, each of two triangles with three corners, so 12 vertices.
    ASSERT_EQ(list_.lineTriangles.size(), 2u * 2u * 3u);
    // Within a segment's six vertices, the first and the sixth lie on opposite sides of its
    // starting edge, so their distance is the ribbon's width there.
    const auto width = [&](std::size_t first) {
        return Vec3::Distance(list_.lineTriangles[first].position, list_.lineTriangles[first + 5].position);
    };
    EXPECT_NEAR(width(0), 0.2f, 1e-4f);  // the first segment starts at the start width
    // Half way along, the width is 0.2 + (0.6 - 0.2) * 0.5 = 0.4.
    EXPECT_NEAR(width(6), 0.4f, 1e-4f);  // the second starts half way
    EXPECT_EQ(list_.lineTriangles.front().color, Color::Red());
    // Vertices 6 to 11 belong to the second segment, and number 8 sits at its far end, where the
    // end colour applies.
    EXPECT_EQ(list_.lineTriangles[8].color, Color::Blue());
}

TEST_F(SceneCollectorTest, LiveParticlesAreDrawnNearTheirEmitterAndFadeWithAge) {
    SceneObject& smoke = engine_.CreateObject("Smoke");
    smoke.GetTransform().SetPosition({0, 0, 10});
    auto& particles = smoke.AddComponent<ParticleSystem>();
    particles.emissionRate = 10;
    particles.startLifetime = 1;
    particles.startSpeed = 2;
    particles.Play();
    test::AdvanceFrames(engine_, 90);
    Collect();
    ASSERT_EQ(list_.particles.size(), static_cast<std::size_t>(particles.ParticleCount()));
    // Ten particles a second, each living one second, settle at about ten alive. The lower bound
    // keeps the loop and the front and back checks from running on a nearly empty list.
    ASSERT_GT(list_.particles.size(), 5u);
    for (const ParticleSprite& sprite : list_.particles) {
        // At speed 2 for a lifetime of 1 a particle travels 2 units; the factor 1.2 leaves some
        // room, giving 2.4.
        EXPECT_LE(Vec3::Distance(sprite.position, {0, 0, 10}), 2.0f * 1.0f * 1.2f);
    }
    EXPECT_GT(list_.particles.front().color.a, list_.particles.back().color.a) << "the youngest is the most opaque";
}

TEST_F(SceneCollectorTest, ATerrainIsRebuiltOnlyWhenFlushed) {
    SceneObject& ground = engine_.CreateObject("Ground");
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.terrainData = TerrainData::Create({100, 20, 100}, 5);
    Collect();
    ASSERT_EQ(list_.terrains.size(), 1u);
    // Both numbers are copied, because the next Collect writes into the same list.
    const std::uint64_t revision = list_.terrains[0].revision;
    const std::uint64_t key = list_.terrains[0].key;
    Collect();
    EXPECT_EQ(list_.terrains[0].revision, revision);
    terrain.Flush();
    Collect();
    EXPECT_NE(list_.terrains[0].revision, revision);
    // The key says which terrain it is and the revision says which state of it, so a flush changes
    // the revision and leaves the key alone.
    EXPECT_EQ(list_.terrains[0].key, key);
}

TEST_F(SceneCollectorTest, RoundShapesFarAwayUseTheirCoarseVersion) {
    Solid(PrimitiveMesh::Sphere, {0, 0, 5});
    Solid(PrimitiveMesh::Sphere, {0, 0, 400});
    Solid(PrimitiveMesh::Cube, {0, 0, 400});
    Collect();
    // Meshes are told apart by address, so this relies on Primitive and For giving the same mesh
    // objects the collector puts in its batches.
    const Mesh* fine = Mesh::Primitive(PrimitiveMesh::Sphere).get();
    const Mesh* coarse = LowDetailMeshes::For(fine).get();
    int fineCount = 0, coarseCount = 0;
    for (std::size_t i = 0; i < list_.ActiveBatchCount(); ++i) {
        const MeshBatch& batch = list_.Batches()[i];
        if (batch.mesh.get() == fine) fineCount += static_cast<int>(batch.instances.size());
        if (batch.mesh.get() == coarse) coarseCount += static_cast<int>(batch.instances.size());
    }
    EXPECT_EQ(fineCount, 1);
    EXPECT_EQ(coarseCount, 1);
    EXPECT_EQ(collector_.LowDetailLastFrame(), 1u) << "cubes have no coarser version";
}

// Opaque copies drawn near first let the depth test drop what they hide, while blended ones must
// be laid over what is behind them. The depths are added as 30, 10, 20, so neither order can come
// from the order of creation.
TEST_F(SceneCollectorTest, OpaqueCopiesComeNearFirstAndSeeThroughOnesFarFirst) {
    auto glass = Material::Create("Glass");
    glass->color = Color(1, 1, 1, 0.5f);
    for (float z : {30.0f, 10.0f, 20.0f}) {
        Solid(PrimitiveMesh::Cube, {0, 0, z});
        Solid(PrimitiveMesh::Cube, {1, 0, z}, glass);
    }
    Collect();
    for (std::size_t i = 0; i < list_.ActiveBatchCount(); ++i) {
        const MeshBatch& batch = list_.Batches()[i];
        ASSERT_EQ(batch.instances.size(), 3u);
        // Row 2, column 3 of the model matrix is the z translation, which is the distance along
        // the view here.
        const float first = batch.instances.front().model.At(2, 3);
        const float last = batch.instances.back().model.At(2, 3);
        EXPECT_EQ(first, batch.transparent ? 30.0f : 10.0f);
        EXPECT_EQ(last, batch.transparent ? 10.0f : 30.0f);
    }
}

}  // namespace
}  // namespace varn

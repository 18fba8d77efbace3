/*
 * Checks the render state that lives with an engine: sky, fog and sun settings, quality levels,
 * lights, terrain and the lists of things to draw. The sky and fog settings are reached through
 * static functions, yet a new engine starts with its own defaults. Tests that look for log
 * messages clear the log first, so that a message left by an earlier test cannot satisfy them.
 * Components enter the RenderWorld lists when enabled and leave when they are disabled, or when
 * their object is switched off or destroyed; after Destroy the tests take one Step before looking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Terrain.h"

namespace varn::test {
namespace {

TEST(RenderSettingsTest, SkyAmbientAndFogBelongToTheEngine) {
    Log::Clear();
    auto sky = Material::Create("Sky1", "Skybox/Procedural");
    {
        // The inner scope ends this engine before the next one is made. The material is held
        // outside it, so the null skybox seen later comes from the new engine's defaults and not
        // from the material being gone.
        Engine engine;
        RenderSettings::SetSkybox(sky);
        RenderSettings::SetAmbientLight(Color::Red());
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(Color::Gray());
        // A negative density is logged and stored as 0.
        RenderSettings::SetFogDensity(-1.0f);
        RenderSettings::UpdateEnvironmentLighting();
        // Two calls in a row count as two updates; they are not merged.
        RenderSettings::UpdateEnvironmentLighting();
        EXPECT_EQ(RenderSettings::Skybox(), sky);
        EXPECT_EQ(RenderSettings::AmbientLight(), Color::Red());
        EXPECT_TRUE(RenderSettings::Fog());
        EXPECT_EQ(RenderSettings::FogColor(), Color::Gray());
        EXPECT_EQ(RenderSettings::FogDensity(), 0.0f);
        EXPECT_TRUE(Log::Contains("fog density"));
        EXPECT_EQ(RenderSettings::EnvironmentUpdateCount(), 2);
        Light& sun = engine.CreateObject("Sun").AddComponent<Light>();
        RenderSettings::SetSun(&sun);
        EXPECT_EQ(RenderSettings::Sun(), &sun);
        engine.Destroy(sun.Object());
        // Once the sun's object is gone, Sun() has to give null and not a stale pointer.
        engine.Step(1.0f / 60);
        EXPECT_EQ(RenderSettings::Sun(), nullptr);
    }
    Engine fresh;
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::EnvironmentUpdateCount(), 0);
}

TEST(QualitySettingsTest, LevelsByIndexAndNameWithOutOfRangeClamped) {
    Engine engine;
    Log::Clear();
    // Records the level passed to each listener call, which is the level after clamping.
    std::vector<int> changes;
    QualitySettings::AddChangeListener([&](int level) { changes.push_back(level); });
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::Names()[2], "Medium");
    QualitySettings::SetQualityLevel(3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::LevelCount() - 1);
    EXPECT_TRUE(Log::Contains("quality level 9 is outside 0..5"));
    QualitySettings::SetQualityLevel(-2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(QualitySettings::SetQualityLevelByName("High"));
    EXPECT_FALSE(QualitySettings::SetQualityLevelByName("Fantastic"));
    EXPECT_TRUE(Log::Contains("no quality level is named 'Fantastic'"));
    // 9 arrives as 5, -2 as 0 and "High" as 3. The unknown name changes nothing and so adds no
    // entry, and the starting level of 2 is not announced either.
    EXPECT_EQ(changes, (std::vector<int>{3, 5, 0, 3}));
}

TEST(LightTest, IntensityIsReflectedAndLightsAreListed) {
    Engine engine;
    Light& sun = engine.CreateObject("DirectionalLight").AddComponent<Light>();
    sun.type = LightType::Directional;
    const FieldInfo* intensity = Light::StaticType().FindField("intensity");
    ASSERT_NE(intensity, nullptr);
    EXPECT_TRUE(intensity->set(sun, Value(0.9f)));
    EXPECT_FLOAT_EQ(sun.intensity, 0.9f);
    EXPECT_EQ(engine.Service<RenderWorld>().Lights(), (std::vector<Light*>{&sun}));
    // Only the object is switched off; the light itself was not disabled, yet it must leave the
    // list.
    sun.Object().SetActive(false);
    EXPECT_TRUE(engine.Service<RenderWorld>().Lights().empty());
}

// Puts a terrain of 10 x 100 x 10 units, with a 2 x 2 grid of height samples and six textured
// layers, into the engine. The terrain and the data member refer to the same TerrainData, so a
// test can change heights through data and see the result through terrain.
class TerrainTest : public ::testing::Test {
protected:
    TerrainTest() {
        Log::Clear();
        for (int i = 0; i < 6; ++i) {
            textures.push_back(Texture::Create("Ground" + std::to_string(i), 512, 512));
            layers.push_back(TerrainLayer::Create("Layer" + std::to_string(i), textures.back()));
        }
        data = TerrainData::Create({10, 100, 10}, 2);
        data->terrainLayers = layers;
        terrain = &engine.CreateObject("MainTerrain").AddComponent<Terrain>();
        terrain->terrainData = data;
    }

    Engine engine;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::shared_ptr<TerrainLayer>> layers;
    std::shared_ptr<TerrainData> data;
    Terrain* terrain = nullptr;
};

TEST_F(TerrainTest, LayersAreSharedAssets) {
    Terrain& other = engine.CreateObject("Copy").AddComponent<Terrain>();
    other.terrainData = TerrainData::Create();
    other.terrainData->terrainLayers = {layers[0], nullptr};
    // The terrain data holds copies of the pointers in layers, not of the layers themselves, so
    // this texture change shows through the other terrain too.
    data->terrainLayers[0]->diffuseTexture = textures[2];
    EXPECT_EQ(other.terrainData->terrainLayers[0]->diffuseTexture, textures[2]);
    EXPECT_EQ(other.terrainData->terrainLayers[1], nullptr) << "an empty layer slot";
}

TEST_F(TerrainTest, RefreshAndFlushAreCounted) {
    data->RefreshPrototypes();
    terrain->Flush();
    // Calling the operation by name must reach the same Flush, which brings the count to 2.
    EXPECT_TRUE(CallOperation(*terrain, "Flush"));
    EXPECT_EQ(data->PrototypeRefreshCount(), 1);
    EXPECT_EQ(terrain->FlushCount(), 2);
    EXPECT_EQ(std::get<int>(Terrain::StaticType().FindField("flushCount")->get(*terrain)), 2);
}

TEST_F(TerrainTest, HeightsAreCheckedAndInterpolated) {
    // Resolution 2 needs 2 * 2 = 4 samples, so a list of three is refused.
    EXPECT_FALSE(data->SetHeights(2, {0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(Log::Contains("terrain heights: 3 samples given, 4 needed for resolution 2"));
    EXPECT_FALSE(data->SetHeightmapResolution(1));
    // Samples run along x first, then z, so index 1 is the corner at x = 1, z = 0. The last one,
    // 1.5, is cut to 1.
    ASSERT_TRUE(data->SetHeights(2, {0.0f, 1.0f, 0.0f, 1.5f}));
    EXPECT_EQ(data->GetHeight(1, 1), 1.0f) << "samples are clamped to 0..1";

    terrain->GetTransform().SetPosition({5, 2, 5});
    struct Case {
        Vec3 world;
        float height;
    };
    // The height is the terrain's own y plus the blended sample times 100. World x = 15 is (15 -
    // 5) / 10 = 1, giving 2 + 100 = 102. The middle blends two 0s and two 1s to 0.5, giving 52.
    // The point (40, -40) is cut to x = 1, z = 0.
    const Case cases[] = {
        {{5, 0, 5}, 2.0f},       // the corner sample, 0
        {{15, 0, 5}, 102.0f},    // x = 1: full height
        {{10, 0, 10}, 52.0f},    // the middle
        {{40, 0, -40}, 102.0f},  // outside: the nearest edge
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(terrain->SampleHeight(c.world), c.height) << c.world.x << ", " << c.world.z;

    // Without data the answer is just the object's own height, 2.
    terrain->terrainData = nullptr;
    EXPECT_FLOAT_EQ(terrain->SampleHeight({7, 0, 7}), 2.0f);
}

TEST(RenderWorldTest, RenderersAreListedInEnableOrderWhileEnabled) {
    Engine engine;
    MeshRenderer& a = engine.CreateObject("a").AddComponent<MeshRenderer>();
    MeshRenderer& b = engine.CreateObject("b").AddComponent<MeshRenderer>();
    MeshRenderer& c = engine.CreateObject("c").AddComponent<MeshRenderer>();
    // Kept as a reference, so the checks below see each change without asking again. This relies
    // on the world editing one vector in place.
    const auto& list = engine.Service<RenderWorld>().MeshRenderers();
    EXPECT_EQ(list, (std::vector<MeshRenderer*>{&a, &b, &c}));
    b.SetEnabled(false);
    EXPECT_EQ(list, (std::vector<MeshRenderer*>{&a, &c}));
    b.SetEnabled(true);
    // Enabling b again puts it at the end, not back in its old place.
    EXPECT_EQ(list, (std::vector<MeshRenderer*>{&a, &c, &b}));
    engine.Destroy(a.Object());
    engine.Step(1.0f / 60);
    EXPECT_EQ(list, (std::vector<MeshRenderer*>{&c, &b}));
}

}  // namespace
}  // namespace varn::test

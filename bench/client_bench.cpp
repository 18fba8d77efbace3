// Frame cost of the desktop client: the open world (or, until it exists, a modest city
// block built here) stepped and drawn at 1280 x 720 into an off-screen image, GPU work
// included. Run it on a virtual display for the software-rendering figure:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/bench_client
// Counters: median and 99th-percentile frame time, frames per second at the median, draw
// calls (scene and interface), instances, triangles, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "client/ClientDrawHook.h"
#include "client/ClientView.h"
#include "client/ClientWindow.h"
#include "client/RenderTarget.h"
#include "client/SceneChoice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace varn {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// This is counted in frames rather than seconds: 8 * 60 = 480 steps of 1/60 s make 8 s of game
// time, however long they take to draw.
constexpr int kWarmUpFrames = 8 * 60;

std::shared_ptr<Material> Paint(Color color) {
    auto material = Material::Create("Paint");
    material->color = color;
    return material;
}

// The material is shared, not copied, so objects given the same paint pointer also share any later
// change to its colour. Callers that want a colour of their own pass a fresh Paint().
void Solid(Engine& engine, PrimitiveMesh shape, Vec3 position, Vec3 scale, const std::shared_ptr<Material>& paint,
           Vec3 euler = {}) {
    SceneObject& object = engine.CreateObject("Solid");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.primitive = shape;
    renderer.SetMaterial(paint);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    object.GetTransform().SetLocalScale(scale);
}

// A city block grid the size of a small open world: streets, a few hundred buildings,
// parked and moving cars, people, trees and lamps, under fog.
void BuildCity(Engine& engine) {
    // The fixed seed makes each run draw the same city, so figures can be compared between runs.
    // The draws form one sequence: adding, removing or reordering a Random call changes everything
    // placed after it.
    Random::InitState(7);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color(0.72f, 0.78f, 0.85f));
    RenderSettings::SetFogDensity(0.004f);
    RenderSettings::SetAmbientLight(Color(0.42f, 0.44f, 0.5f));
    constexpr int kBlocks = 8;
    constexpr float kBlock = 40.0f;
    // The city is centred on the origin: 8 blocks of 40 give 320 units a side, so x and z run from
    // -160 to 160.
    constexpr float kHalf = kBlocks * kBlock * 0.5f;
    Solid(engine, PrimitiveMesh::Plane, {0, 0, 0}, {kBlocks * 4.0f, 1, kBlocks * 4.0f}, Paint({0.36f, 0.52f, 0.3f}));
    const auto asphalt = Paint({0.17f, 0.17f, 0.19f});
    const auto stripe = Paint({0.95f, 0.9f, 0.35f});
    // The bound is inclusive because 8 blocks need 9 streets each way, at -160, -120 and so on up
    // to 160. The asphalt is 0.04 thick around a centre at 0.02, so its top is at 0.04, just where
    // the underside of the stripe lies (0.05 - 0.01).
    for (int i = 0; i <= kBlocks; ++i) {
        const float at = -kHalf + static_cast<float>(i) * kBlock;
        Solid(engine, PrimitiveMesh::Cube, {at, 0.02f, 0}, {10, 0.04f, kHalf * 2}, asphalt);
        Solid(engine, PrimitiveMesh::Cube, {0, 0.02f, at}, {kHalf * 2, 0.04f, 10}, asphalt);
        Solid(engine, PrimitiveMesh::Cube, {at, 0.05f, 0}, {0.3f, 0.02f, kHalf * 2}, stripe);
        Solid(engine, PrimitiveMesh::Cube, {0, 0.05f, at}, {kHalf * 2, 0.02f, 0.3f}, stripe);
    }
    const Color facades[] = {{0.85f, 0.75f, 0.6f}, {0.6f, 0.65f, 0.75f}, {0.8f, 0.5f, 0.45f},
                             {0.7f, 0.7f, 0.72f},  {0.55f, 0.7f, 0.6f},  {0.9f, 0.85f, 0.75f}};
    std::vector<std::shared_ptr<Material>> facadePaints;
    for (const Color& c : facades) facadePaints.push_back(Paint(c));
    const auto glass = Paint({0.3f, 0.45f, 0.6f});
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int bz = 0; bz < kBlocks; ++bz) {
            // This is the middle of the block, half a block in from its street: bx = 0 gives -160
            // + 20 = -140, and bx = 7 gives 140.
            const float cx = -kHalf + (static_cast<float>(bx) + 0.5f) * kBlock;
            const float cz = -kHalf + (static_cast<float>(bz) + 0.5f) * kBlock;
            // The parity of k picks the side in x and its half picks the side in z, so 0 to 3
            // visit the four corners. At 8 units from the middle and 12 wide, a building reaches
            // 14 units out, while the street's edge is at 20 - 5 = 15, which leaves a gap of 1.
            for (int k = 0; k < 4; ++k) {
                const float ox = (k % 2 == 0 ? -1.0f : 1.0f) * 8.0f;
                const float oz = (k / 2 == 0 ? -1.0f : 1.0f) * 8.0f;
                const float height = Random::Range(8.0f, 45.0f);
                // The index must stay within 0 to 5, so the upper bound of this draw has to follow
                // the number of facades listed above.
                const auto& paint = facadePaints[static_cast<std::size_t>(Random::Range(0, 6))];
                Solid(engine, PrimitiveMesh::Cube, {cx + ox, height * 0.5f, cz + oz}, {12, height, 12}, paint);
                Solid(engine, PrimitiveMesh::Cube, {cx + ox, height + 1.0f, cz + oz}, {6, 2, 6}, glass);
            }
        }
    }
    const auto tyre = Paint({0.05f, 0.05f, 0.05f});
    const auto leaves = Paint({0.2f, 0.5f, 0.2f});
    const auto bark = Paint({0.4f, 0.28f, 0.18f});
    const auto lamp = Paint({0.3f, 0.3f, 0.32f});
    for (int i = 0; i < 80; ++i) {
        const float along = Random::Range(-kHalf, kHalf);
        const int street = Random::Range(0, kBlocks + 1);
        // Odd and even cars take opposite sides of the centre line, 2.5 units out on a street that
        // reaches 5 each way. Street 4, for example, is centred at -160 + 160 = 0, so its cars
        // stand at -2.5 or 2.5.
        const float across = -kHalf + static_cast<float>(street) * kBlock + (i % 2 == 0 ? -2.5f : 2.5f);
        // Every third car stands on a street that runs along z, the others on streets along x. The
        // yaw below tests the same condition, and the two must agree or a car would stand across
        // its street.
        const Vec3 at = i % 3 == 0 ? Vec3(across, 0, along) : Vec3(along, 0, across);
        const float yaw = i % 3 == 0 ? 0.0f : 90.0f;
        // The colour's three draws sit in a braced list, which C++ evaluates from left to right.
        // As plain function arguments their order would be up to the compiler, and the city could
        // differ between builds.
        Solid(engine, PrimitiveMesh::Cube, at + Vec3(0, 0.9f, 0), {2, 1.2f, 4.2f},
              Paint({Random::Range(0.1f, 1.0f), Random::Range(0.1f, 0.9f), Random::Range(0.1f, 0.9f)}), {0, yaw, 0});
        Solid(engine, PrimitiveMesh::Cube, at + Vec3(0, 1.8f, 0), {1.8f, 0.7f, 2.2f}, glass, {0, yaw, 0});
        for (int w = 0; w < 4; ++w) {
            // Wheel places are given for a car that points along z and then turned by the car's
            // yaw, so at 90 degrees the 1.4 units of length fall along x. The roll of 90 degrees
            // in the wheel's own angles lays the flat cylinder on its side.
            const Vec3 local{(w % 2 == 0 ? -1.0f : 1.0f), 0.4f, (w / 2 == 0 ? -1.4f : 1.4f)};
            const Vec3 offset = Quat::Euler(0, yaw, 0) * local;
            Solid(engine, PrimitiveMesh::Cylinder, at + offset, {0.8f, 0.15f, 0.8f}, tyre, {0, yaw, 90});
        }
    }
    for (int i = 0; i < 60; ++i) {
        // People, like the trees and lamps below, are scattered over the whole square with no test
        // against streets or buildings.
        const Vec3 at{Random::Range(-kHalf, kHalf), 0, Random::Range(-kHalf, kHalf)};
        Solid(engine, PrimitiveMesh::Capsule, at + Vec3(0, 0.9f, 0), {0.5f, 0.9f, 0.5f},
              Paint({Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f)}));
        Solid(engine, PrimitiveMesh::Sphere, at + Vec3(0, 2.0f, 0), {0.4f, 0.4f, 0.4f}, Paint({0.9f, 0.75f, 0.6f}));
    }
    for (int i = 0; i < 120; ++i) {
        const Vec3 at{Random::Range(-kHalf, kHalf), 0, Random::Range(-kHalf, kHalf)};
        if (i % 2 == 0) {
            Solid(engine, PrimitiveMesh::Cylinder, at + Vec3(0, 1.5f, 0), {0.4f, 1.5f, 0.4f}, bark);
            Solid(engine, PrimitiveMesh::Sphere, at + Vec3(0, 4.0f, 0), {3, 3, 3}, leaves);
        } else {
            Solid(engine, PrimitiveMesh::Cylinder, at + Vec3(0, 3, 0), {0.2f, 3, 0.2f}, lamp);
        }
    }
    // The hero on a street, seen from behind by a chase camera at the junction.
    Solid(engine, PrimitiveMesh::Capsule, {0, 1, -kHalf + 12}, {1, 1, 1}, Paint({0.2f, 0.3f, 0.95f}));

    SceneObject& rope = engine.CreateObject("Rope");
    auto& line = rope.AddComponent<LineRenderer>();
    const Vec3 points[] = {{0, 1.6f, -kHalf + 12}, {2, 10, -kHalf + 28}, {4, 22, -kHalf + 46}};
    line.SetPositions(points, 3);
    line.SetWidth(0.12f);
    line.startColor = line.endColor = Color(0.1f, 0.1f, 0.1f);
    SceneObject& smoke = engine.CreateObject("Smoke");
    smoke.GetTransform().SetPosition({-3, 0.5f, -kHalf + 30});
    smoke.GetTransform().SetEulerAngles({-90, 0, 0});
    smoke.AddComponent<ParticleSystem>().startColor = Color(1, 0.6f, 0.2f, 0.7f);

    SceneObject& sun = engine.CreateObject("Sun");
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    SceneObject& camera = engine.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().farClipPlane = 600.0f;
    // The camera stands 10 units behind the hero, above the street at x = 0. The farthest corner
    // of the city is about 356 units away, well inside the far plane of 600, so distance alone
    // cuts nothing from the picture.
    camera.GetTransform().SetPosition({0, 5, -kHalf + 2});
    camera.GetTransform().LookAt({0, 2.5f, -kHalf + 40});

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        SceneObject& button = engine.CreateObject("Button", &canvas);
        auto& layout = button.AddComponent<RectTransform>();
        // Anchors and pivot all sit at the lower left corner, so positions count from there. The
        // 12 buttons form two rows of six: i = 0 is at (20, 20) and i = 7 at (120, 120), with 10
        // units between neighbours.
        layout.SetAnchors({0, 0}, {0, 0});
        layout.SetPivot({0, 0});
        layout.SetSizeDelta({90, 90});
        layout.SetAnchoredPosition({20.0f + static_cast<float>(i % 6) * 100.0f, i < 6 ? 20.0f : 120.0f});
        button.AddComponent<Image>().color = Color(1, 1, 1, 0.6f);
        button.AddComponent<Button>();
    }
    SceneObject& label = engine.CreateObject("Money", &canvas);
    auto& labelLayout = label.AddComponent<RectTransform>();
    labelLayout.SetAnchors({0, 1}, {0, 1});
    labelLayout.SetPivot({0, 1});
    labelLayout.SetSizeDelta({500, 60});
    labelLayout.SetAnchoredPosition({20, -20});
    auto& text = label.AddComponent<Text>();
    text.text = "<size=40>1250</size> gold   <size=40>80</size> dimond";
    text.fontSize = 26;
    text.color = Color::White();
}

// The open world when the build has it, else the city block.
BuildList BenchScenes(int& index) {
    BuildList game = BuildGameScenes();
    index = game.IndexOf(SceneChoice::kOpenWorld);
    if (index >= 0) return game;
    BuildList own;
    own.Add(0, "BenchCity", &BuildCity);
    index = 0;
    return own;
}

void BM_ClientFrame(benchmark::State& state) {
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = ClientWindow::Open(options, error);
    if (window == nullptr) {
        // Marking the run as failed does not leave the function, hence the return. Nothing but the
        // window has been attempted yet, so there is no store to close or delete.
        state.SkipWithError(("no display for OpenGL (run under xvfb-run): " + error).c_str());
        return;
    }
    const std::filesystem::path store = std::filesystem::temp_directory_path() / "varn-client-bench.db";
    // A store left by an interrupted run is deleted before opening, so that saved preferences
    // cannot change what is measured.
    std::filesystem::remove(store);
    Prefs::Open(store.string());
    {
        ClientView view(*window);
        RenderTarget target(kWidth, kHeight);
        int index = 0;
        Engine engine;
        engine.SetBuildList(BenchScenes(index));
        ClientView::PrepareEngine(engine, kWidth, kHeight);
        engine.LoadSceneNow(index);
        // The loops below call only PrepareEngine and Step; drawing is reached through this
        // callback, which is how its cost gets into the frame time. It captures locals by
        // reference, so it must not be called once they are gone.
        engine.Service<ClientDrawHook>().SetCallback([&] {
            target.Bind();
            view.Render(engine, kWidth, kHeight, kFrame);
            glFinish();  // a software rasteriser's work is only done once it is waited for
        });
        // Warm up: first uploads, shader compiles, and the open world's loading cover, so
        // that the frames measured show the city with its whole interface, as a player sees it.
        for (int i = 0; i < kWarmUpFrames; ++i) {
            ClientView::PrepareEngine(engine, kWidth, kHeight);
            engine.Step(kFrame);
        }

        std::vector<double> frames;
        // Room is reserved up front because the push_back below falls between the two readings of
        // the allocation counter, and a growing vector would be charged to the frame. The 600
        // iterations fit; more than 4096 would not.
        frames.reserve(4096);
        long allocations = 0;
        for (auto _ : state) {
            // The counter covers the whole process, so allocations made by other threads during
            // the frame are included.
            const long before = bench::HeapAllocations();
            const auto start = std::chrono::steady_clock::now();
            ClientView::PrepareEngine(engine, kWidth, kHeight);
            engine.Step(kFrame);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            allocations += bench::HeapAllocations() - before;
        }
        std::sort(frames.begin(), frames.end());
        // Takes the nearest rank from the sorted times, so the result is a frame that was really
        // measured: with 600 frames, 0.5 gives rank 300 (index 299) and 0.99 gives rank 594 (index
        // 593). It needs at least one frame; the test for rank 0 keeps the unsigned subtraction
        // from wrapping.
        const auto at = [&](double share) {
            const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(frames.size())));
            return frames[std::min(frames.size() - 1, rank == 0 ? 0 : rank - 1)];
        };
        // These figures are read once after the loop, not summed frame by frame as the allocations
        // are, and the reference is into the view, so they must be copied out before this block
        // ends.
        const RenderStats& stats = view.Stats();
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        // Derived from the median time, not from the mean, so a few slow frames do not pull it
        // down: 20 ms would read as 50.
        state.counters["fps_median"] = 1000.0 / at(0.5);
        state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
        state.counters["ui_draw_calls"] = static_cast<double>(stats.uiDrawCalls);
        state.counters["instances"] = static_cast<double>(stats.instances);
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["culled"] = static_cast<double>(view.Culled());
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<std::size_t>(frames.size(), 1));
        // The callback is dropped while everything it refers to is still alive, before the
        // teardown at the end of the block.
        engine.Service<ClientDrawHook>().SetCallback(nullptr);
    }
    Prefs::Close();
    std::filesystem::remove(store);
}
// A fixed count gives the percentiles the same sample size each run, 10 s of game time. Wall-clock
// time is used because processor time of this thread would miss what it spends waiting for drawing
// to finish.
BENCHMARK(BM_ClientFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

}  // namespace
}  // namespace varn

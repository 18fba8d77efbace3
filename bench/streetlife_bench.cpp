// The street life's cost in the open world: the real scene, headless, settled for 20 s of game
// time (the passer-by pool made, the first passers-by moved onto the pavements, the spline
// traffic and the city traffic driving), then steady frames measured with the street life
// running and with it switched off (the spline cars, the spawner and the node detector inactive).
// Each row gives the frame cost and the heap allocations per steady frame (every malloc).
//
// Run: build/bin/bench_streetlife. VARN_TRACE_ALLOCATIONS=N prints the call stacks of the first N
// allocations of the measured frames. VARN_BENCH_DIR picks where the saved-progress file goes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshService.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"
#include "vehicles/Varn_PeopleIntial.h"
#include "vehicles/Varn_civilian.h"

namespace varn {

constexpr int kMeasuredFrames = 1200;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 1200;

class BenchStore {
public:
    BenchStore() {
        const char* chosen = std::getenv("VARN_BENCH_DIR");
        const fs::path base = chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::temp_directory_path();
        std::string pattern = (base / "varn-streetlife-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        Prefs::Open((fs::path(folder_) / "progress.db").string());
    }
    ~BenchStore() {
        Prefs::Close();
        std::error_code error;
        if (!folder_.empty()) fs::remove_all(folder_, error);
    }

private:
    std::string folder_;
};

}  // namespace

void RunOpenWorld(benchmark::State& state, bool streetLife) {
    BenchStore store;
    Random::InitState(1);
    Log::Clear();
    Engine engine;
    engine.SetBuildList(BuildGameScenes());
    engine.LoadSceneNow(GamePlayScene::kIndex);
    if (!streetLife) {
        // The moving parts only: the ramps stay, so the navigation mesh is not rebuilt.
        for (const char* part : {"/StreetLife/SplineCar0", "/StreetLife/SplineCar1", "/StreetLife/PeopleSpawner"}) {
            if (SceneObject* object = engine.Find(part)) object->SetActive(false);
        }
        if (auto* detector = engine.FindObjectOfType<Varn_civilian>()) detector->Object().SetActive(false);
    }
    for (int i = 0; i < kSettleFrames; ++i) engine.Step(kFrame);
    // The navigation mesh builds on a worker thread whose allocations would be counted too:
    // measure once it is done.
    auto& nav = engine.Service<NavMeshService>();
    for (int i = 0; i < 6000 && nav.UpdatePending(); ++i) engine.Step(kFrame);

    if (const char* trace = std::getenv("VARN_TRACE_ALLOCATIONS")) bench::TraceAllocations(std::atoi(trace));
    const long allocationsBefore = bench::HeapAllocations();
    Clock::duration total{};
    long frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine.Step(kFrame);
        total += Clock::now() - start;
        ++frames;
    }
    bench::TraceAllocations(0);
    const double allocs = static_cast<double>(bench::HeapAllocations() - allocationsBefore) / frames;
    int out = 0;
    if (const auto* spawner = Varn_PeopleIntial::instance.Get()) {
        for (const ObjectRef& person : spawner->land_pool) out += person->ActiveSelf() ? 1 : 0;
    }
    state.counters["frame_us"] = std::chrono::duration<double, std::micro>(total).count() / frames;
    state.counters["allocs_per_frame"] = allocs;
    state.counters["passersby_out"] = out;
}

}  // namespace varn

using varn::RunOpenWorld;

BENCHMARK_CAPTURE(RunOpenWorld, with_street_life, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(varn::kMeasuredFrames);
BENCHMARK_CAPTURE(RunOpenWorld, without_street_life, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(varn::kMeasuredFrames);

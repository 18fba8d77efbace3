// The front end's scene switches and the menu's frame.
//
// BM_SceneBuild/<index>: loading each scene of the chain headless (consent 0, menu 1, mode and
// weather 6, hero selection 7, the open world 2) up to and including its first frame.
// BM_MenuFrame: one steady frame of the main menu, with its heap allocations per frame.
//
// Run: build/bin/bench_frontend [--benchmark_filter=...].
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"

namespace varn {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Store {
    std::string path = (std::filesystem::temp_directory_path() / "varn_frontend_bench.db").string();
    Store() {
        std::filesystem::remove(path);
        Prefs::Open(path);
    }
    ~Store() {
        Prefs::Close();
        std::filesystem::remove(path);
    }
};

void BM_SceneBuild(benchmark::State& state) {
    Store store;
    Random::InitState(1);
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>();
        engine->SetBuildList(BuildGameScenes());
        engine->LoadScene(index);
        engine->Step(kFrame);
        state.PauseTiming();
        engine.reset();  // tearing the scene down is not the switch's cost
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneBuild)->Arg(0)->Arg(1)->Arg(6)->Arg(7)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MenuFrame(benchmark::State& state) {
    Store store;
    Random::InitState(1);
    Engine engine;
    engine.SetBuildList(BuildGameScenes());
    engine.LoadScene(1);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    const long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varn

BENCHMARK_MAIN();

// The animal level (build scene 5), headless.
//
// BM_AnimalLevel/<mode>: the level as the game builds it, in level mode (0: 3 enemies) and in the
// endless mode (1: one of its 10 enemies killed at once, so that it runs with 15), with its 32 wildlife agents on the
// navigation mesh and the player standing still with enough health to outlive the run. 10 s of game time to settle,
// then 600 steady frames: the frame cost and the heap allocations per frame (every malloc in the process, deaths and
// spawns included).
//
// BM_AnimalNavBuild: the navigation mesh of the level terrain built from scratch, per build.
//
// Run: build/bin/bench_animal
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "CountingAllocator.h"
#include "animalmode/EnemyDamageReceiver.h"
#include "animalmode/Ulk_ThirdPerson.h"
#include "keys/PrefKeys.h"
#include "packages/animal/AnimalController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshService.h"
#include "platform/prefs/Prefs.h"
#include "scenes/AnimalLevelScene.h"
#include "scenes/GameScenes.h"

namespace varn {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void StartLevel(Engine& engine, int mode) {
    Prefs::Close();
    Log::Clear();
    Log::SetCapacity(1000);
    keys::Write(keys::ModeNo, mode);
    engine.SetBuildList(BuildGameScenes());
    engine.LoadSceneNow(AnimalLevelScene::kIndex);
    if (SceneObject* player = engine.FindWithTag("Player")) {
        if (auto* body = player->GetComponent<AnimalController>()) {
            body->maxHealth = 1000000;
            body->health = 1000000;
        }
    }
}

void BM_AnimalLevel(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine engine;
        StartLevel(engine, mode);
        engine.Step(kFrame);
        // The endless mode at its largest: one kill brings it from 10 to 15 enemies.
        if (mode == 1 && Ulk_ThirdPerson::instance && !Ulk_ThirdPerson::instance->enemies.empty()) {
            if (SceneObject* first = Ulk_ThirdPerson::instance->enemies[0].Get()) {
                if (auto* receiver = first->GetComponent<EnemyDamageReceiver>()) receiver->EnemyDefaultDamage(1000);
            }
        }
        for (int i = 0; i < 600; ++i) engine.Step(kFrame);
        constexpr int kFrames = 600;
        if (std::getenv("VARN_TRACE_ALLOCATIONS"))
            bench::TraceAllocations(std::atoi(std::getenv("VARN_TRACE_ALLOCATIONS")));
        const long before = bench::HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) engine.Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const long allocations = bench::HeapAllocations() - before;
        state.counters["ms_per_frame"] = std::chrono::duration<double, std::milli>(end - start).count() / kFrames;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kFrames;
        std::vector<SceneObject*> found;
        engine.FindAllWithTag("Animal", found);
        state.counters["wildlife"] = static_cast<double>(found.size());
        state.counters["enemies"] = Ulk_ThirdPerson::instance ? Ulk_ThirdPerson::instance->EnemyCount() : 0;
    }
}
BENCHMARK(BM_AnimalLevel)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnimalNavBuild(benchmark::State& state) {
    Engine engine;
    StartLevel(engine, 0);
    auto& nav = engine.Service<NavMeshService>();
    for (auto _ : state) {
        nav.Rebuild();
        benchmark::DoNotOptimize(nav.PolygonCount());
    }
    state.counters["tiles"] = nav.TileCount();
    state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_AnimalNavBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace varn

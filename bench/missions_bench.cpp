// Frame cost of the open world while a mission runs, headless: shooting level 8 with all its
// gangsters alive and fighting the hero, and a car route with the hero at the wheel. Each
// reports the time of one frame (1/60 s of game time) and the heap allocations per frame once
// the level is running (a gangster's shot makes a round, which allocates).
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "keys/PrefKeys.h"
#include "packages/character/HealthComponent.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshService.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct OpenWorld {
    Engine engine;
    std::string storePath;

    explicit OpenWorld(int mission) {
        storePath =
            (std::filesystem::temp_directory_path() / ("varn_missions_bench_" + std::to_string(mission) + ".db"))
                .string();
        std::filesystem::remove(storePath);
        Prefs::Open(storePath);
        Random::InitState(1);
        engine.SetBuildList(BuildGameScenes());
        engine.LoadScene("Varn_GamePlay");
        Seconds(1.0f);
        keys::Write(keys::Missions, mission);
        // The fight is what is measured: a hero shot dead would end the level (and the fight)
        // during the navigation bake below.
        for (HealthComponent* hero : HeroHealth()) hero->isImmortal = true;
        if (VarnManager* world = VarnManager::instance.Get()) world->MissionHandler();
        // Past the intro camera (shooting) or the boarding (car route).
        Seconds(9.0f);
        // The city's navigation mesh bakes on worker threads after the load; what they
        // allocate is not the frames' doing, so the bake is left to finish first.
        if (auto* nav = engine.FindService<NavMeshService>()) {
            for (int i = 0; i < 3000 && nav->UpdatePending(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                engine.Step(kFrame);
            }
        }
    }
    ~OpenWorld() {
        Prefs::Close();
        std::filesystem::remove(storePath);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) engine.Step(kFrame);
    }
    std::vector<HealthComponent*> HeroHealth() {
        std::vector<HealthComponent*> heroes;
        if (VarnManager* world = VarnManager::instance.Get()) {
            for (const ObjectRef& body : world->HeroModel) {
                if (auto* health = body.Get() != nullptr ? body->GetComponent<HealthComponent>() : nullptr)
                    heroes.push_back(health);
            }
        }
        return heroes;
    }
};

long RoundsFired(Engine& engine) {
    std::vector<WeaponLauncher*> launchers;
    engine.FindObjectsOfType(launchers, true);
    long rounds = 0;
    for (const WeaponLauncher* launcher : launchers) rounds += launcher->ShotsFired();
    return rounds;
}

void RunFrames(benchmark::State& state, OpenWorld& world) {
    const long roundsBefore = RoundsFired(world.engine);
    // VARN_TRACE_ALLOCATIONS=N prints where the next N allocations of the measured frames
    // come from.
    if (const char* trace = std::getenv("VARN_TRACE_ALLOCATIONS")) bench::TraceAllocations(std::atoi(trace));
    const long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        world.engine.Step(kFrame);
        ++frames;
    }
    const long allocations = bench::HeapAllocations() - before;
    state.counters["rounds_fired"] = static_cast<double>(RoundsFired(world.engine) - roundsBefore);
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_ShootingLevelGangsters(benchmark::State& state) {
    OpenWorld world(8);
    RunFrames(state, world);
}
BENCHMARK(BM_ShootingLevelGangsters)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_CarRoute(benchmark::State& state) {
    OpenWorld world(1);
    RunFrames(state, world);
}
BENCHMARK(BM_CarRoute)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace varn

BENCHMARK_MAIN();

// Frame cost of the engine core: per-frame steps, delayed calls and sequences, with a
// count of heap allocations per steady-state frame; and the cost of creating many objects
// with a trigger volume each, as a scenario does, at 10,000 and 30,000 (per object, so that
// linear growth reads as an equal figure).
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/BoxCollider.h"

#include <memory>
#include <string>

namespace varn {

class Spinner : public Component {
    VARN_COMPONENT(Spinner)
    float angle = 0.0f;
    int ticks = 0;
    void Update() override { angle += 1.0f; }
    void Tick() { ++ticks; }
    Sequence Wait() {
        for (;;) {
            co_await WaitSeconds(0.05f);
            ++ticks;
        }
    }
};

VARN_REGISTER(Spinner, Component) {
    type.Operation("Tick", &Spinner::Tick);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_UpdateTenThousandComponents(benchmark::State& state) {
    const int count = 10000;
    Engine engine;
    for (int i = 0; i < count; ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // first runs, warm-up
    long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        ++frames;
    }
    long allocations = bench::HeapAllocations() - before;
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(frames) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_UpdateTenThousandComponents)->Unit(benchmark::kMicrosecond);

void BM_TenThousandDelayedCalls(benchmark::State& state) {
    const int count = 10000;
    Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i) spinners.push_back(&engine.CreateObject("s").AddComponent<Spinner>());
    engine.Step(kFrame);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) spinners[static_cast<std::size_t>(i % 100)]->Invoke("Tick", 0.01f * (i % 10));
        while (engine.DelayedCalls().PendingCount() > 0) engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TenThousandDelayedCalls)->Unit(benchmark::kMillisecond);

void BM_ThousandSequencesWaitingSeconds(benchmark::State& state) {
    const int count = 1000;
    Engine engine;
    for (int i = 0; i < count; ++i) {
        Spinner& s = engine.CreateObject("s").AddComponent<Spinner>();
        s.StartSequence(s.Wait());
    }
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
    state.counters["ns_per_sequence"] =
        benchmark::Counter(static_cast<double>(frames) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ThousandSequencesWaitingSeconds)->Unit(benchmark::kMicrosecond);

// Objects with a unit trigger box each, all at one place (as scenario objects are unless
// placed) or spread over a grid, up to their first physics step.
void BM_CreateObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool spread = state.range(1) != 0;
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>();
        for (int i = 0; i < count; ++i) {
            SceneObject& object = engine->CreateObject("o" + std::to_string(i));
            object.SetTag("Crowd");
            if (spread) {
                object.GetTransform().SetPosition(
                    {static_cast<float>(i % 200) * 3.0f, 0.0f, static_cast<float>(i / 200) * 3.0f});
            }
            object.AddComponent<BoxCollider>().isTrigger = true;
        }
        engine->Step(0.02f);
        benchmark::DoNotOptimize(engine->ObjectCount());
        state.PauseTiming();  // tearing down is not creating
        engine.reset();
        state.ResumeTiming();
    }
    // Seconds per object (printed with its prefix: 2.1u is 2.1 microseconds).
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateObjects)
    ->ArgNames({"objects", "spread"})
    ->Args({10000, 0})
    ->Args({30000, 0})
    ->Args({10000, 1})
    ->Args({30000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varn

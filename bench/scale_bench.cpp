// The open world at scale, and the worst frame of every scene.
//
// BM_OpenWorld/<axis>/<level>: the real open-world scene, headless, with one thing grown at a
// time from the 1x world (12 traffic cars, the hero alone on the character motor, the scene's
// own rigid bodies, 10 navigation agents): traffic cars 1x 4x 16x, characters on the motor
// 1 10 40, physics bodies 29 116 464 and navigation agents 10 40 160, and everything at its
// largest at once. Each runs 10 s of game time to settle, then measures steady frames: the
// frame cost and the heap allocations per frame (every malloc in the process). The table
// printed after the run gives each row's frame cost and its ratio to the 1x world.
//
// BM_WorstFrame/<scene>: each scene of the build list (and the open world with 10 agents while
// a navigable building is switched off and on again, and the open world at its largest) run
// headless for 60 s of game time; the worst frame after the first, the frame it came at,
// the median frame, and the frames over 16 ms.
//
// Run: build/bin/bench_scale [--benchmark_filter=...]. VARN_TRACE_ALLOCATIONS=N prints the
// call stacks of the first N allocations of the measured frames (addresses for addr2line). VARN_BENCH_DIR picks where
// the saved-progress and event files go (the system temporary folder otherwise).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "packages/traffic/TrafficCarTemplate.h"
#include "packages/traffic/TrafficSystem.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"
#include "scenes/RegisterSceneTypes.h"
#include "traversal/HeroAnimatorController.h"
#include "traversal/gvThirdPersonController.h"

namespace varn {

// Sends its agent to one random point of the navigation mesh after another.
class BenchWanderer : public Component {
    VARN_COMPONENT(BenchWanderer)

    NavMeshAgent* agent = nullptr;
    int trips = 0;

    void Update() override {
        if (agent == nullptr || agent->hasPath) return;
        NavMeshHit hit;
        const Vec3 wanted(Random::Range(-140.0f, 140.0f), 0.0f, Random::Range(-140.0f, 140.0f));
        if (NavMesh::SamplePosition(wanted, 6.0f, hit)) {
            agent->SetDestination(hit.position);
            ++trips;
        }
    }
};

VARN_REGISTER(BenchWanderer, Component) {}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 600;
constexpr int kMeasuredFrames = 1200;
constexpr int kWorstFrameRun = 60 * 60;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kBaseCars = 12;
// Far enough that copied props never touch the city or one another's copies.
constexpr float kPropShift = 400.0f;

// One world of the scaling table. Zero characters, bodies or agents keep the 1x figure.
struct Scale {
    std::string axis;
    std::string level;
    int cars = kBaseCars;
    int characters = 1;
    int bodies = 0;
    int agents = 10;
    // How many times the static props stand in the world (1: the scene's own).
    int props = 1;
};

struct Row {
    std::string name;
    double frameUs = 0.0;
    double allocsPerFrame = 0.0;
    double freesPerFrame = 0.0;
    double worstUs = 0.0;
    int driving = 0;
    int bodies = 0;
    int agents = 0;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A fresh saved-progress store per world, so that nothing of one run carries into the next.
class BenchStore {
public:
    BenchStore() {
        const char* chosen = std::getenv("VARN_BENCH_DIR");
        const fs::path base = chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::temp_directory_path();
        std::string pattern = (base / "varn-scale-bench-XXXXXX").string();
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

// The running scene plus what the benchmark added to it.
struct World {
    BenchStore store;
    Engine engine;
    std::vector<Rigidbody*> sceneBodies;

    explicit World(int sceneIndex) {
        Random::InitState(1);
        Log::Clear();
        engine.SetBuildList(BuildGameScenes());
        engine.LoadSceneNow(sceneIndex);
    }

    int Bodies() const {
        std::vector<Rigidbody*> bodies;
        engine.FindObjectsOfType(bodies);
        return static_cast<int>(bodies.size());
    }

    // The scene's bodies with every traffic car driving: the 1x world has 29 (12 cars).
    int BodiesWithFullTraffic() const {
        std::vector<Rigidbody*> bodies;
        engine.FindObjectsOfType(bodies);
        int count = 0;
        for (const Rigidbody* body : bodies) count += body->Object().GetComponent<TrafficCar>() == nullptr ? 1 : 0;
        const TrafficSystem* traffic = TrafficSystem::instance.Get();
        return count + (traffic != nullptr ? traffic->maxCars : 0);
    }

    // The traffic pool is made on the first frame, so bodies are added after it. Returns how
    // long that first frame took.
    Clock::duration Grow(const Scale& scale) {
        engine.BeginBuild();
        if (TrafficSystem* traffic = TrafficSystem::instance.Get()) traffic->maxCars = scale.cars;
        AddCharacters(scale.characters - 1);
        AddAgents(scale.agents);
        AddPropCopies(scale.props - 1);
        engine.EndBuild();
        const Clock::duration first = Frame();
        if (scale.bodies > 0) {
            engine.BeginBuild();
            AddBodies(scale.bodies - BodiesWithFullTraffic());
            engine.EndBuild();
        }
        return first;
    }

    // Characters like the hero's body on the motor, standing on the stunt lot.
    void AddCharacters(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& body = engine.CreateObject("BenchCharacter");
            body.GetTransform().SetPosition(
                {-14.0f + static_cast<float>(i % 8) * 4.0f, 0.05f, -100.0f - static_cast<float>(i / 8) * 4.0f});
            auto& capsule = body.AddComponent<CapsuleCollider>();
            capsule.center = {0, 1, 0};
            body.AddComponent<Rigidbody>().mass = 70.0f;
            body.AddComponent<Animator>().SetController(HeroAnimatorController::Build());
            body.AddComponent<gvThirdPersonController>();
        }
    }

    // Crates resting on open ground beyond the ring road.
    void AddBodies(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& crate = engine.CreateObject("BenchCrate");
            crate.GetTransform().SetPosition(
                {-140.0f + static_cast<float>(i % 24) * 1.6f, 0.5f, 112.0f + static_cast<float>(i / 24) * 1.6f});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>().mass = 20.0f;
        }
    }

    // Copies of every static solid collider (buildings, walls, street furniture) with its look,
    // each set shifted along x by a whole city's width: the props grow, the play stays the same.
    void AddPropCopies(int copies) {
        if (copies <= 0) return;
        std::vector<BoxCollider*> boxes;
        engine.FindObjectsOfType(boxes);
        std::vector<BoxCollider*> props;
        for (BoxCollider* box : boxes) {
            if (!box->isTrigger && box->Object().GetComponentInParent<Rigidbody>() == nullptr) props.push_back(box);
        }
        for (int copy = 1; copy <= copies; ++copy) {
            const Vec3 shift(kPropShift * static_cast<float>(copy), 0.0f, 0.0f);
            for (const BoxCollider* box : props) {
                const Transform& from = box->GetTransform();
                SceneObject& prop = engine.CreateObject("BenchProp");
                prop.GetTransform().SetPositionAndRotation(from.Position() + shift, from.Rotation());
                prop.GetTransform().SetLocalScale(from.LossyScale());
                prop.SetLayer(box->Object().Layer());
                auto& collider = prop.AddComponent<BoxCollider>();
                collider.center = box->center;
                collider.size = box->size;
                if (const auto* look = box->Object().GetComponent<MeshRenderer>()) {
                    auto& renderer = prop.AddComponent<MeshRenderer>();
                    renderer.primitive = look->primitive;
                    renderer.mesh = look->mesh;
                    renderer.materials = look->materials;
                }
            }
        }
    }

    void AddAgents(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& walker = engine.CreateObject("BenchWalker");
            walker.GetTransform().SetPosition(
                {-6.0f + static_cast<float>(i % 10) * 1.5f, 0.0f, -60.0f + static_cast<float>(i / 10) * 1.5f});
            auto& agent = walker.AddComponent<NavMeshAgent>();
            walker.AddComponent<BenchWanderer>().agent = &agent;
        }
    }

    Clock::duration Frame() {
        const auto start = Clock::now();
        engine.Step(kFrame);
        return Clock::now() - start;
    }
};

int DrivingCars() {
    TrafficSystem* traffic = TrafficSystem::instance.Get();
    return traffic != nullptr ? traffic->DrivingCount() : 0;
}

void RunOpenWorld(benchmark::State& state, Scale scale) {
    World world(GamePlayScene::kIndex);
    world.Grow(scale);
    for (int i = 0; i < kSettleFrames; ++i) world.Frame();

    if (const char* trace = std::getenv("VARN_TRACE_ALLOCATIONS")) bench::TraceAllocations(std::atoi(trace));
    const long allocationsBefore = bench::HeapAllocations();
    const long freesBefore = bench::HeapFrees();
    Clock::duration total{};
    Clock::duration worst{};
    long frames = 0;
    for (auto _ : state) {
        const Clock::duration took = world.Frame();
        total += took;
        worst = std::max(worst, took);
        ++frames;
    }
    bench::TraceAllocations(0);
    const double allocs = static_cast<double>(bench::HeapAllocations() - allocationsBefore) / frames;
    const double frees = static_cast<double>(bench::HeapFrees() - freesBefore) / frames;

    Row row;
    row.name = scale.axis + " " + scale.level;
    row.frameUs = Ms(total) * 1000.0 / static_cast<double>(frames);
    row.allocsPerFrame = allocs;
    row.freesPerFrame = frees;
    row.worstUs = Ms(worst) * 1000.0;
    row.driving = DrivingCars();
    row.bodies = world.Bodies();
    std::vector<NavMeshAgent*> agents;
    world.engine.FindObjectsOfType(agents);
    row.agents = static_cast<int>(agents.size());
    Rows().push_back(row);

    state.counters["frame_us"] = row.frameUs;
    state.counters["allocs_per_frame"] = allocs;
    state.counters["frees_per_frame"] = frees;
    state.counters["cars_driving"] = row.driving;
    state.counters["bodies"] = row.bodies;
    state.counters["agents"] = row.agents;
}

const std::vector<Scale>& Scales() {
    static const std::vector<Scale> scales = [] {
        std::vector<Scale> list;
        list.push_back({"base", "1x"});
        for (int factor : {4, 16}) {
            Scale s{"traffic", std::to_string(factor) + "x"};
            s.cars = kBaseCars * factor;
            list.push_back(s);
        }
        for (int count : {10, 40}) {
            Scale s{"characters", std::to_string(count)};
            s.characters = count;
            list.push_back(s);
        }
        for (int count : {29, 116, 464}) {
            Scale s{"bodies", std::to_string(count)};
            s.bodies = count;
            list.push_back(s);
        }
        for (int count : {40, 160}) {
            Scale s{"agents", std::to_string(count)};
            s.agents = count;
            list.push_back(s);
        }
        for (int factor : {2, 4}) {
            Scale s{"props", std::to_string(factor) + "x"};
            s.props = factor;
            list.push_back(s);
        }
        list.push_back({"all", "16x", kBaseCars * 16, 40, 464, 160});
        return list;
    }();
    return scales;
}

struct WorstFrameCase {
    std::string name;
    int sceneIndex = 0;
    const Scale* scale = nullptr;
    // A navigable building switched off after 20 s and on again after 40 s.
    bool switchBuilding = false;
};

constexpr const char* kSwitchedBuilding = "Building3";

void RunWorstFrame(benchmark::State& state, WorstFrameCase c) {
    for (auto _ : state) {
        World world(c.sceneIndex);
        std::vector<double> frames;
        frames.reserve(kWorstFrameRun);
        if (c.scale != nullptr) frames.push_back(Ms(world.Grow(*c.scale)));
        SceneObject* building = c.switchBuilding ? world.engine.Find(kSwitchedBuilding) : nullptr;
        if (c.switchBuilding && building == nullptr) state.SkipWithError("no building to switch");
        for (int i = static_cast<int>(frames.size()); i < kWorstFrameRun; ++i) {
            if (building != nullptr && (i == kWorstFrameRun / 3 || i == 2 * kWorstFrameRun / 3)) {
                building->SetActive(i != kWorstFrameRun / 3);
            }
            frames.push_back(Ms(world.Frame()));
        }
        const auto worst = std::max_element(frames.begin() + 1, frames.end());
        std::vector<double> sorted(frames.begin() + 1, frames.end());
        std::sort(sorted.begin(), sorted.end());
        state.counters["first_ms"] = frames.front();
        state.counters["worst_ms"] = *worst;
        state.counters["worst_at_frame"] = static_cast<double>(worst - frames.begin());
        state.counters["median_us"] = sorted[sorted.size() / 2] * 1000.0;
        state.counters["over_16ms"] = static_cast<double>(
            std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kFrameBudgetMs; }));
    }
}

// The traffic system's own update (driving, the gap to the car ahead, recycling, spawning) on a
// large grid of two-way streets, without the rest of the frame: ns per car stays flat when the
// gap check is linear in the number of cars.
void BM_TrafficUpdate(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    constexpr int kGrid = 24;
    constexpr float kSpacing = 50.0f;
    Random::InitState(3);
    Engine engine;
    SceneObject& anchor = engine.CreateObject("Anchor");
    TrafficSystem& traffic = engine.CreateObject("Traffic").AddComponent<TrafficSystem>();
    for (const char* name : TrafficCarModelNames()) traffic.carTemplates.push_back(MakeTrafficCarTemplate({name}));
    traffic.maxCars = cars;
    traffic.spawnRadius = 2000.0f;
    traffic.despawnRadius = 2000.0f;
    traffic.minSpawnDistance = 0.0f;
    traffic.spawnsPerFrame = cars;
    const float origin = -kSpacing * (kGrid - 1) * 0.5f;
    for (int row = 0; row < kGrid; ++row) {
        for (int col = 0; col < kGrid; ++col) traffic.AddNode({origin + col * kSpacing, 0, origin + row * kSpacing});
    }
    for (int row = 0; row < kGrid; ++row) {
        for (int col = 0; col < kGrid; ++col) {
            const int node = row * kGrid + col;
            if (col + 1 < kGrid) {
                traffic.AddLane(node, node + 1);
                traffic.AddLane(node + 1, node);
            }
            if (row + 1 < kGrid) {
                traffic.AddLane(node, node + kGrid);
                traffic.AddLane(node + kGrid, node);
            }
        }
    }
    traffic.SetPlayer(anchor.Self());
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    const long before = bench::HeapAllocations();
    long updates = 0;
    for (auto _ : state) {
        traffic.Update();
        ++updates;
    }
    state.counters["cars_driving"] = traffic.DrivingCount();
    state.counters["ns_per_car"] =
        benchmark::Counter(static_cast<double>(updates) * traffic.DrivingCount(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["allocs_per_update"] =
        static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(updates);
}
BENCHMARK(BM_TrafficUpdate)->Arg(12)->Arg(48)->Arg(192)->Arg(768)->Unit(benchmark::kMicrosecond);

// The per-iteration cost of the benchmark library's own loop; tells whether a debug build of
// the library weighs on frame figures (a frame here is tens of microseconds or more).
void BM_LibraryLoopOverhead(benchmark::State& state) {
    int x = 0;
    for (auto _ : state) benchmark::DoNotOptimize(++x);
}
BENCHMARK(BM_LibraryLoopOverhead);

void RegisterAll() {
    for (const Scale& scale : Scales()) {
        benchmark::RegisterBenchmark(("BM_OpenWorld/" + scale.axis + "/" + scale.level).c_str(), RunOpenWorld, scale)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kMeasuredFrames);
    }
    const BuildList scenes = BuildGameScenes();
    std::vector<WorstFrameCase> cases;
    for (int index = 0; index < 100; ++index) {
        if (scenes.Has(index)) cases.push_back({scenes.NameOf(index), index});
    }
    static const Scale agents{"agents", "10"};
    cases.push_back({std::string(GamePlayScene::kName) + "_agents_switching", GamePlayScene::kIndex, &agents, true});
    cases.push_back({std::string(GamePlayScene::kName) + "_all16x", GamePlayScene::kIndex, &Scales().back(), false});
    for (const WorstFrameCase& c : cases) {
        benchmark::RegisterBenchmark(("BM_WorstFrame/" + c.name).c_str(), RunWorstFrame, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

void PrintTable() {
    const std::vector<Row>& rows = Rows();
    if (rows.empty()) return;
    const Row* base = nullptr;
    for (const Row& row : rows) {
        if (row.name == "base 1x") base = &row;
    }
    std::printf("\nOpen world, steady frames (all allocations counted: %s)\n",
                bench::CountsEveryAllocation() ? "yes" : "no, C++ new only");
    std::printf("%-16s %10s %8s %10s %10s %10s %6s %6s %6s\n", "world", "frame_us", "ratio", "worst_us", "allocs/fr",
                "frees/fr", "cars", "bodies", "agents");
    for (const Row& row : rows) {
        const double ratio = base != nullptr && base->frameUs > 0.0 ? row.frameUs / base->frameUs : 0.0;
        std::printf("%-16s %10.1f %8.2f %10.1f %10.3f %10.3f %6d %6d %6d\n", row.name.c_str(), row.frameUs, ratio,
                    row.worstUs, row.allocsPerFrame, row.freesPerFrame, row.driving, row.bodies, row.agents);
    }
}

}  // namespace
}  // namespace varn

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    varn::RegisterSceneTypes();
    varn::BenchWanderer::StaticType();
    varn::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    varn::PrintTable();
    return 0;
}

// Scene load to first frame, for every scene of the build list: the processor time of the
// whole process (every thread: the navigation build runs on workers) and the wall time from
// the start of the load to the end of the first frame (and its navigation mesh in place), with the navigation cache
// cold (an empty cache folder) and warm (the folder the cold load filled). Each figure is the median of a few loads.
//
// Run: build/bin/bench_load [RUNS]. The cache folder and the saved progress live in a
// temporary folder (VARN_BENCH_DIR picks where) that is removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshService.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "scenes/RegisterSceneTypes.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Cost {
    double cpuMs = 0.0;
    double wallMs = 0.0;
};

// One load of the scene into a fresh engine, up to the end of its first frame. The engine is
// torn down outside the measured span.
Cost LoadOnce(const varn::BuildList& scenes, int index) {
    varn::Random::InitState(1);
    varn::Log::Clear();
    varn::Engine engine;
    engine.SetBuildList(scenes);
    const double cpuStart = ProcessSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    engine.LoadSceneNow(index);
    engine.Step(kFrame);
    // A scene's first use of its navigation mesh waits for the build, which may come after the
    // first frame: it is part of the load.
    if (auto* nav = engine.FindService<varn::NavMeshService>()) nav->HasMesh();
    Cost cost;
    cost.cpuMs = (ProcessSeconds() - cpuStart) * 1000.0;
    cost.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return cost;
}

Cost Median(std::vector<Cost> costs) {
    auto middle = [&](auto field) {
        std::vector<double> values;
        for (const Cost& c : costs) values.push_back(c.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {middle(&Cost::cpuMs), middle(&Cost::wallMs)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    varn::RegisterSceneTypes();
    const varn::BuildList scenes = varn::BuildGameScenes();
    const char* chosen = std::getenv("VARN_BENCH_DIR");
    const fs::path base = chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::temp_directory_path();
    std::string folder = (base / "varn-load-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "bench_load: cannot make a temporary folder under %s\n", base.c_str());
        return 2;
    }
    const fs::path cache = fs::path(folder) / "cache";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    varn::Prefs::Open((fs::path(folder) / "progress.db").string());

    std::printf("Scene load to the end of the first frame, median of %d (processor time of all threads)\n", runs);
    std::printf("%-28s %12s %12s %12s %12s\n", "scene", "cold_cpu_ms", "cold_wall_ms", "warm_cpu_ms", "warm_wall_ms");
    for (int index = 0; index < 100; ++index) {
        if (!scenes.Has(index)) continue;
        std::vector<Cost> cold;
        std::vector<Cost> warm;
        for (int run = 0; run < runs; ++run) {
            std::error_code error;
            fs::remove_all(cache, error);
            cold.push_back(LoadOnce(scenes, index));
            warm.push_back(LoadOnce(scenes, index));
        }
        const Cost c = Median(cold);
        const Cost w = Median(warm);
        std::printf("%-28s %12.1f %12.1f %12.1f %12.1f\n", scenes.NameOf(index).c_str(), c.cpuMs, c.wallMs, w.cpuMs,
                    w.wallMs);
    }
    varn::Prefs::Close();
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}

// The instruction count of a scene's steady frames: loads a scene headless, lets it settle,
// then steps the measured frames inside MeasuredFrames, the one function callgrind collects
// (scripts/frame-cost runs this under callgrind and divides by the frame count). Outside
// callgrind it only plays the frames, so it doubles as a quick check that the scene runs.
//
// Usage: bench_frame_cost SCENE [SETTLE_FRAMES] [MEASURED_FRAMES]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "scenes/RegisterSceneTypes.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VARN_INSTRUMENT_ON() CALLGRIND_START_INSTRUMENTATION
#define VARN_INSTRUMENT_OFF() CALLGRIND_STOP_INSTRUMENTATION
#else
#define VARN_INSTRUMENT_ON() ((void)0)
#define VARN_INSTRUMENT_OFF() ((void)0)
#endif

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

int ParseCount(const char* text, const char* what) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000) {
        std::fprintf(stderr, "bench_frame_cost: %s must be a whole number from 0 to 1000000, not '%s'\n", what, text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

int ChooseScene(const varn::BuildList& scenes, const std::string& wanted) {
    const int byName = scenes.IndexOf(wanted);
    if (byName >= 0) return byName;
    char* end = nullptr;
    const long index = std::strtol(wanted.c_str(), &end, 10);
    if (end != wanted.c_str() && *end == '\0' && scenes.Has(static_cast<int>(index))) return static_cast<int>(index);
    return -1;
}

}  // namespace

// Kept out of line so that callgrind can collect exactly these frames.
extern "C" __attribute__((noinline)) void VarnMeasuredFrames(varn::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: bench_frame_cost SCENE [SETTLE_FRAMES] [MEASURED_FRAMES]\n");
        return 2;
    }
    const int settle = argc > 2 ? ParseCount(argv[2], "SETTLE_FRAMES") : 600;
    const int measured = argc > 3 ? ParseCount(argv[3], "MEASURED_FRAMES") : 600;
    varn::RegisterSceneTypes();
    const varn::BuildList scenes = varn::BuildGameScenes();
    const int index = ChooseScene(scenes, argv[1]);
    if (index < 0) {
        std::fprintf(stderr, "bench_frame_cost: no scene named or numbered '%s' in the build list\n", argv[1]);
        return 2;
    }

    std::string folder = (fs::temp_directory_path() / "varn-frame-cost-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "bench_frame_cost: cannot make a temporary folder for the saved progress\n");
        return 2;
    }
    varn::Prefs::Open((fs::path(folder) / "progress.db").string());
    {
        varn::Random::InitState(1);
        varn::Log::Clear();
        varn::Engine engine;
        engine.SetBuildList(scenes);
        engine.LoadSceneNow(index);
        for (int i = 0; i < settle; ++i) engine.Step(kFrame);
        VARN_INSTRUMENT_ON();
        VarnMeasuredFrames(engine, measured);
        VARN_INSTRUMENT_OFF();
        std::printf("scene '%s': %d frames settled, %d measured, %zu objects\n", scenes.NameOf(index).c_str(), settle,
                    measured, engine.ObjectCount());
    }
    varn::Prefs::Close();
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}

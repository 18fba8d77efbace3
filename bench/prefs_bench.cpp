// The saved-progress store: reads from memory, durable writes, and a whole-file rewrite baseline.
// Files go to $VARN_BENCH_DIR, else the system temporary folder: run it on a real disk.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using varn::PrefsDurability;
using varn::PrefsOptions;
using varn::PrefsStore;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 100;

// Owns a scratch folder for the life of the object. An empty path_ marks a failed creation, in
// which case File() would give bare names relative to the working directory, so Ok() has to be
// checked before any benchmark asks for a file.
class BenchDir {
public:
    BenchDir() {
        const char* chosen = std::getenv("VARN_BENCH_DIR");
        const fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that
        // ends in them. path_ is set only on success.
        std::string pattern = (base / "varn-prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal through its argument, so a file system
        // error does not throw out of the destructor.
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }
    bool Ok() const { return !path_.empty(); }

private:
    std::string path_;
};

// The folder is created on the first call and removed at normal program exit, after the stores
// local to the benchmarks have closed.
BenchDir& Dir() {
    static BenchDir dir;
    return dir;
}

std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kKeys; ++i) names.push_back("key" + std::to_string(i));
    return names;
}

// Zero selects Process and any other argument PowerLoss; DurabilityLabel must keep the same
// mapping or results are labelled wrongly.
PrefsOptions WithDurability(int64_t arg) {
    PrefsOptions options;
    options.durability = arg == 0 ? PrefsDurability::Process : PrefsDurability::PowerLoss;
    return options;
}

const char* DurabilityLabel(int64_t arg) {
    return arg == 0 ? "process-kill durable" : "power-loss durable";
}

double Micros(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Gives each key a value before timing starts, so the measured loops work on existing keys. keys
// must hold at least kKeys names.
void Fill(PrefsStore& store, const std::vector<std::string>& keys) {
    for (int i = 0; i < kKeys; ++i) store.SetInt(keys[i], i);
}

void BM_PrefsGetInt(benchmark::State& state) {
    const std::string path = Dir().File("get.db");
    // The library may call a benchmark function several times while it settles the iteration
    // count, so the file of an earlier call is deleted before the store opens.
    fs::remove(path);
    PrefsStore store(path);
    const std::vector<std::string> keys = KeyNames();
    Fill(store, keys);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[next], -1));
        // Wraps by comparison, 99 going back to 0, which keeps a division out of the timed loop.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetDurable(benchmark::State& state) {
    const std::string path = Dir().File("set" + std::to_string(state.range(0)) + ".db");
    fs::remove(path);
    PrefsStore store(path, WithDurability(state.range(0)));
    const std::vector<std::string> keys = KeyNames();
    Fill(store, keys);
    std::vector<double> samples;
    // Room for at least 65,536 samples is set aside up front. Sampling stops when it is full, so
    // the vector never reallocates, and in a longer run the percentiles describe the earlier
    // writes only.
    samples.reserve(1 << 16);
    int value = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool durable = store.SetInt(keys[value % kKeys], value);
        const auto took = Clock::now() - start;
        // Only the SetInt call counts as iteration time; the sampling below stays outside it.
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (samples.size() < samples.capacity()) samples.push_back(Micros(took));
        if (!durable) state.SkipWithError("a write did not reach the file");
        ++value;
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2];
        // With 1000 samples this reads index 990, and with one sample index 0, so the index stays
        // below the size.
        state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    }
    state.SetLabel(DurabilityLabel(state.range(0)));
}
BENCHMARK(BM_PrefsSetDurable)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The way many platform preference stores persist: serialise every key to XML, write a temporary
// file, fsync it and rename it over the old one, on every change.
bool RewriteXml(const std::string& path, const std::vector<std::string>& keys, const std::vector<int>& values) {
    std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (int i = 0; i < kKeys; ++i) {
        xml += "    <int name=\"" + keys[i] + "\" value=\"" + std::to_string(values[i]) + "\" />\n";
    }
    xml += "</map>\n";
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // A short write counts as failure and skips the fsync; the descriptor is closed either way.
    const bool written = ::write(fd, xml.data(), xml.size()) == static_cast<ssize_t>(xml.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // Renaming only after a successful fsync means a failed write leaves the previous file in
    // place.
    return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_Prefs100SetsVersusXmlRewrite(benchmark::State& state) {
    const std::string path = Dir().File("ratio" + std::to_string(state.range(0)) + ".db");
    const std::string xmlPath = Dir().File("ratio.xml");
    fs::remove(path);
    PrefsStore store(path, WithDurability(state.range(0)));
    const std::vector<std::string> keys = KeyNames();
    Fill(store, keys);
    std::vector<int> xmlValues(kKeys, 0);
    Clock::duration storeTime{};
    Clock::duration xmlTime{};
    int value = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kKeys; ++i) {
            // The counter runs on across iterations, so each set changes its key: key0 goes from 0
            // to 1, then to 101.
            if (!store.SetInt(keys[i], ++value)) state.SkipWithError("a write did not reach the file");
        }
        const auto middle = Clock::now();
        for (int i = 0; i < kKeys; ++i) {
            xmlValues[i] = value;
            // One entry is updated per call, yet all 100 are written out again, matching one store
            // write with one full rewrite.
            if (!RewriteXml(xmlPath, keys, xmlValues)) state.SkipWithError("the XML baseline failed to write");
        }
        const auto end = Clock::now();
        storeTime += middle - start;
        xmlTime += end - middle;
        // The reported time covers the store's half alone; the XML half shows up only in the
        // counters.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["store_100_us"] = Micros(storeTime) / runs;
    state.counters["xml_100_us"] = Micros(xmlTime) / runs;
    state.counters["speedup"] = Micros(xmlTime) / std::max(Micros(storeTime), 1e-9);
    state.SetLabel(DurabilityLabel(state.range(0)));
}
// Five iterations make 500 store writes and 500 synced rewrites for each durability setting.
BENCHMARK(BM_Prefs100SetsVersusXmlRewrite)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!Dir().Ok()) {
        std::fprintf(stderr, "cannot create a scratch folder for the benchmark\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The fuzz targets' main() where libFuzzer is not linked (the normal GCC build and CI): every
// seed file once, then a fixed number of deterministic mutations of them. Takes the flags of
// libFuzzer that make sense here, so one command line serves both:
//   fuzz_TARGET [-runs=N] [-seed=S] [-max_len=BYTES] [-dict=FILE] [-timeout=SECONDS] FILE_OR_DIR...
// A crash, a sanitizer report, a broken property or an input running past the timeout saves the
// input as crash-TARGET-N (or timeout-TARGET-N) in the working folder and says how to replay it.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/Mutator.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VARN_FUZZ_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VARN_FUZZ_SANITIZED 1
#endif
#ifdef VARN_FUZZ_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Options {
    long long runs = 1000;
    std::uint64_t seed = 1;
    std::size_t maxLength = 64 * 1024;
    unsigned timeoutSeconds = 20;
    std::vector<std::string> dictionaries;
    std::vector<std::string> inputs;
};

// What the signal handlers need, set before each input (no allocation inside a handler).
struct Current {
    const char* program = "fuzz";
    const std::string* input = nullptr;
    long long index = 0;
};
Current g_current;

void WriteAll(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written <= 0) return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

// Async-signal-safe: formats the index by hand.
void FormatIndex(long long value, char* out) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 23);
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
}

// Saves the current input and says where; safe to call from a signal handler.
void SaveCurrentInput(const char* kind) {
    if (g_current.input == nullptr) return;
    char name[256] = {};
    char index[24];
    FormatIndex(g_current.index, index);
    const char* base = std::strrchr(g_current.program, '/');
    base = base != nullptr ? base + 1 : g_current.program;
    std::snprintf(name, sizeof(name), "%s-%s-%s", kind, base, index);  // no allocation in glibc's snprintf
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, g_current.input->data(), g_current.input->size());
        ::close(fd);
    }
    WriteText(2, "\n");
    WriteText(2, base);
    WriteText(2, ": FINDING: ");
    WriteText(2, kind);
    WriteText(2, " on input ");
    WriteText(2, index);
    WriteText(2, "; the input is saved as ");
    WriteText(2, name);
    WriteText(2, "; replay it with: ");
    WriteText(2, g_current.program);
    WriteText(2, " ");
    WriteText(2, name);
    WriteText(2, "\n");
    g_current.input = nullptr;
}

void OnCrashSignal(int signal) {
    SaveCurrentInput("crash");
    ::raise(signal);  // the handler was reset: the default action ends the process
}

void OnTimeout(int) {
    SaveCurrentInput("timeout");
    ::_exit(70);
}

#ifdef VARN_FUZZ_SANITIZED
void OnSanitizerDeath() {
    SaveCurrentInput("crash");
}
#endif

void InstallHandlers() {
    // A stack overflow (deep nesting) leaves no stack for the handler: it gets one of its own.
    static std::vector<char> alternateStack(1 << 16);
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnCrashSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::sigaction(signal, &action, nullptr);
    ::signal(SIGALRM, OnTimeout);
#ifdef VARN_FUZZ_SANITIZED
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
}

bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
    const std::size_t length = std::strlen(prefix);
    if (text.compare(0, length, prefix) != 0) return false;
    rest = text.substr(length);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        try {
            if (StartsWith(arg, "-runs=", value)) {
                options.runs = std::stoll(value);
            } else if (StartsWith(arg, "-seed=", value)) {
                options.seed = std::stoull(value);
            } else if (StartsWith(arg, "-max_len=", value)) {
                options.maxLength = std::max<std::size_t>(1, std::stoull(value));
            } else if (StartsWith(arg, "-timeout=", value)) {
                options.timeoutSeconds = static_cast<unsigned>(std::stoul(value));
            } else if (StartsWith(arg, "-dict=", value)) {
                options.dictionaries.push_back(value);
            } else if (!arg.empty() && arg[0] == '-') {
                continue;  // another libFuzzer flag: meaningless for replay
            } else {
                options.inputs.push_back(arg);
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "%s: bad value in '%s'\n", argv[0], arg.c_str());
            return false;
        }
    }
    return true;
}

bool ReadFile(const fs::path& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    data = buffer.str();
    return true;
}

// Every regular file named, and every regular file under each folder named, in name order.
bool CollectSeeds(const std::vector<std::string>& inputs, std::vector<std::string>& seeds, const char* program) {
    std::vector<fs::path> files;
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(input, ec)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        } else if (fs::is_regular_file(input, ec)) {
            files.emplace_back(input);
        } else {
            std::fprintf(stderr, "%s: no seed file or folder '%s'\n", program, input.c_str());
            return false;
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string data;
        if (!ReadFile(file, data)) {
            std::fprintf(stderr, "%s: cannot read the seed '%s'\n", program, file.c_str());
            return false;
        }
        seeds.push_back(std::move(data));
    }
    return true;
}

void RunOne(const std::string& input, long long index, unsigned timeoutSeconds) {
    g_current.input = &input;
    g_current.index = index;
    ::alarm(timeoutSeconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    ::alarm(0);
    g_current.input = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    g_current.program = argv[0];
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    std::vector<std::string> seeds;
    if (!CollectSeeds(options.inputs, seeds, argv[0])) return 2;
    varn::fuzz::Mutator mutator(options.seed, options.maxLength);
    for (const std::string& dictionary : options.dictionaries) {
        std::string error;
        if (!mutator.LoadDictionary(dictionary, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 2;
        }
    }
    InstallHandlers();
    const auto start = std::chrono::steady_clock::now();
    long long index = 0;
    for (const std::string& seed : seeds) RunOne(seed, index++, options.timeoutSeconds);
    if (seeds.empty()) seeds.emplace_back();
    // The previous mutant is mutated further a third of the time: some faults need two steps.
    std::string previous = seeds.front();
    for (long long run = 0; run < options.runs; ++run) {
        const std::string& base = mutator.Below(3) == 0 ? previous : seeds[mutator.Below(seeds.size())];
        const std::string mutant = mutator.Mutate(base, seeds[mutator.Below(seeds.size())]);
        RunOne(mutant, index++, options.timeoutSeconds);
        previous = mutant;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %lld inputs (%zu seeds, %lld mutations, seed %llu) in %.2f s, no finding\n", argv[0], index,
                seeds.size(), options.runs, static_cast<unsigned long long>(options.seed), seconds);
    return 0;
}

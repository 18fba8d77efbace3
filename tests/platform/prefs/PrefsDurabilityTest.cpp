/*
 * Kills a process in the middle of writing preferences, over and over, and checks that no write
 * whose call returned true is ever lost. A forked child runs RunWriter and reports each write
 * through a pipe before and after making it. The parent kills it after a random delay, ParseRound
 * turns the pipe's text into confirmed writes and at most one still in flight, and Stored reads
 * the reopened store back in the same notation. All rounds share one database file and one map of
 * expected values, so older writes are checked again after every later kill.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "PrefsTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {
namespace {

// One write as the writer announced it: type letter and value text ("i 42", "f 3f800000", "s :abc").
struct Written {
    std::string key;
    char type = 'i';
    std::string value;

    // Compares key, type and value, so a number stored under the wrong type does not count as
    // kept.
    bool operator==(const Written&) const = default;
};

std::string Describe(const Written& write) {
    // The value goes last because ParseRound reads it to the end of the line. Keys must not
    // contain spaces.
    return write.key + " " + write.type + " " + write.value;
}

std::string Hex(float value) {
    char text[16];
    // The bit pattern makes the comparison exact, with no rounding through decimal text: 1.0f
    // becomes 3f800000.
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(value));
    return text;
}

// What the store holds for a key, in the writer's notation.
std::optional<Written> Stored(const PrefsStore& store, const std::string& key) {
    const auto type = store.Type(key);
    if (!type) return std::nullopt;
    switch (*type) {
        case PrefType::Int:
            return Written{key, 'i', std::to_string(store.GetInt(key))};
        case PrefType::Float:
            return Written{key, 'f', Hex(store.GetFloat(key))};
        case PrefType::String:
            // The colon keeps the value field from being empty when the string is.
            return Written{key, 's', ":" + store.GetString(key)};
    }
    return std::nullopt;
}

// The child: writes random keys of random types forever. Before each call it announces the write
// ("I ..."), and only after the call returned true it confirms it ("D"). Each line is one write(2)
// below PIPE_BUF, so the parent never sees half a line.
[[noreturn]] void RunWriter(const std::string& path, unsigned seed, int out) {
    PrefsStore store(path);
    std::mt19937 random(seed);
    for (;;) {
        Written write;
        // With only 24 keys, writes soon replace earlier ones, often with a value of another type.
        write.key = "k" + std::to_string(random() % 24);
        const unsigned kind = random() % 3;
        bool ok = false;
        std::string intent;
        if (kind == 0) {
            const int value = static_cast<int>(random());
            write.type = 'i';
            write.value = std::to_string(value);
            test::WriteAll(out, "I " + Describe(write) + "\n");
            ok = store.SetInt(write.key, value);
        } else if (kind == 1) {
            const float value = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
            write.type = 'f';
            write.value = Hex(value);
            test::WriteAll(out, "I " + Describe(write) + "\n");
            ok = store.SetFloat(write.key, value);
        } else {
            std::string text(random() % 40, 'a');
            // Letters only: a line break in the text would split the announcement in two.
            for (char& c : text) c = static_cast<char>('a' + random() % 26);
            write.type = 's';
            write.value = ":" + text;
            test::WriteAll(out, "I " + Describe(write) + "\n");
            ok = store.SetString(write.key, text);
        }
        // "F" reports a refused write, which the parent counts and expects never to see.
        test::WriteAll(out, ok ? "D\n" : "F\n");
    }
}

struct RoundLog {
    std::vector<Written> confirmed;
    std::optional<Written> inFlight;  // announced, not confirmed: may or may not have landed
    int refused = 0;
};

RoundLog ParseRound(const std::string& text) {
    RoundLog log;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A new announcement becomes the write in flight until "D" or "F" settles it. If the text
        // ends first, it stays in flight, and the caller must accept either outcome.
        if (line.rfind("I ", 0) == 0) {
            std::istringstream fields(line.substr(2));
            Written write;
            fields >> write.key >> write.type;
            fields.get();
            std::getline(fields, write.value);
            log.inFlight = write;
        } else if (line == "D" && log.inFlight) {
            log.confirmed.push_back(*log.inFlight);
            log.inFlight.reset();
        } else if (line == "F") {
            ++log.refused;
            log.inFlight.reset();
        }
    }
    return log;
}

TEST(PrefsDurability, EveryWriteThatReturnedSurvivesSigkill) {
    constexpr int kRounds = 250;
    test::ScratchDir dir;
    const std::string path = dir.File("progress.db");
    // The fixed seed repeats the same writer seeds and delays on each run; how far a writer gets
    // still depends on timing.
    std::mt19937 random(20240917);
    std::map<std::string, Written> expected;
    int kills = 0;
    long confirmedWrites = 0;
    long checks = 0;
    long lost = 0;
    int refused = 0;

    for (int round = 0; round < kRounds; ++round) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const unsigned seed = random();
        // The parent has no store open at this point, since the one from the previous round ended
        // with the loop body, so the child inherits no open database.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            // Never returns, so the child cannot run on into the parent's checks or remove the
            // scratch directory.
            RunWriter(path, seed, channel[1]);
        }
        ::close(channel[1]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 6000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Counts only children that the signal ended; one that crashed or exited by itself does
        // not add to the total.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
        // Reading reaches the end of the pipe because the child is dead and the parent has closed
        // its own write end.
        const RoundLog log = ParseRound(test::ReadAll(channel[0]));
        ::close(channel[0]);

        // Goes in the order of writing, so the last confirmed write to a key is the one expected.
        for (const Written& write : log.confirmed) expected[write.key] = write;
        confirmedWrites += static_cast<long>(log.confirmed.size());
        refused += log.refused;

        Log::Clear();
        PrefsStore store(path);
        for (auto& [key, want] : expected) {
            ++checks;
            const std::optional<Written> got = Stored(store, key);
            // An unconfirmed write to this key may be missing, in which case the older confirmed
            // value must still be there.
            if (got == want) continue;
            if (log.inFlight && got == *log.inFlight) {
                want = *got;  // the unconfirmed last write landed; later rounds must keep it
                continue;
            }
            ++lost;
            ADD_FAILURE() << "round " << round << ": expected " << Describe(want) << ", store has "
                          << (got ? Describe(*got) : std::string("nothing"));
        }
        // The loop above visits only keys already expected. A key whose very first write landed
        // unconfirmed is added here, so that later rounds check it too.
        if (log.inFlight && !expected.contains(log.inFlight->key) && Stored(store, log.inFlight->key) == log.inFlight) {
            expected[log.inFlight->key] = *log.inFlight;
        }
        EXPECT_EQ(Log::Count("damaged"), 0u) << "round " << round;
        // Enough failures to show the problem without flooding the output.
        if (lost > 10) break;
    }

    std::printf("[ durability ] kills=%d writes confirmed=%ld key checks=%ld writes lost=%ld\n", kills, confirmedWrites,
                checks, lost);
    ::testing::Test::RecordProperty("kills", kills);
    ::testing::Test::RecordProperty("writes_confirmed", static_cast<int>(confirmedWrites));
    ::testing::Test::RecordProperty("key_checks", static_cast<int>(checks));
    ::testing::Test::RecordProperty("writes_lost", static_cast<int>(lost));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(refused, 0) << "a healthy disk never refuses a write";
    EXPECT_GE(kills, 200);
    // An average of more than one per round, since a short delay may kill a writer before it
    // confirms anything.
    EXPECT_GT(confirmedWrites, kRounds) << "the writer must get writes done between kills";
    EXPECT_TRUE(dir.Matching("progress.db.damaged-").empty());
}

}  // namespace
}  // namespace varn

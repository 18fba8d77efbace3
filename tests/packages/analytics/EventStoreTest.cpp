#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "packages/analytics/AnalyticsService.h"
#include "packages/analytics/EventAnalytics.h"
#include "packages/analytics/EventStore.h"
#include "packages/analytics/StoreCompanion.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"

namespace varn::test {
namespace {

namespace fs = std::filesystem;

class EventStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        // The process id and the test's name keep parallel runs out of each other's folders;
        // anything left under the same name is cleared first.
        folder = fs::temp_directory_path() / ("varn-eventstore-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// Reads through a separate read-only store, so it sees what has reached the file and not what
// another EventStore still holds in memory.
std::vector<std::string> NamesIn(const std::string& path) {
    EventStore reader(path, /*readOnly=*/true);
    std::vector<std::string> names;
    for (const StoredEvent& event : reader.Query({})) names.push_back(event.name);
    return names;
}

// Runs `body` in a child process with a game engine whose saved-progress store is `progressPath`;
// the child tells the parent through `signal` when it reaches a point. Returns the child's id
// and the read end of the signal pipe.
pid_t StartGameChild(const std::string& progressPath, int& signals,
                     const std::function<void(Engine&, const std::function<void()>& signal)>& body) {
    // A result of -1 means that the pipe or the fork failed. On success the caller owns the read
    // end and has to close it, and has to wait for the child as well.
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) return -1;
    // Empties the stdio buffers before the fork; otherwise the child would inherit pending output
    // and could print it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        Prefs::Open(progressPath);
        // On the heap and never deleted, so that an exit that skips destructors skips it too.
        Engine* engine = new Engine();
        // If the body returns, the child leaves through _exit, which runs no exit handlers or
        // static destructors and keeps it from carrying on with the parent's tests.
        body(*engine, [&] {
            const char byte = 's';
            (void)!::write(pipeEnds[1], &byte, 1);
        });
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    signals = pipeEnds[0];
    return child;
}

// Blocks until the child signals. The parent has closed its own write end, so a child that dies
// early ends the read with 0 bytes and the result is false instead of an endless wait.
bool WaitForSignal(int signals) {
    char byte = 0;
    return ::read(signals, &byte, 1) == 1;
}

TEST_F(EventStoreTest, KeepsEventsInTheirOrderWithTheirParametersAndFiltersThem) {
    const std::string path = (folder / "events.db").string();
    {
        // The inner scope destroys the writer before the reader opens the file, so its events have
        // been written by then.
        EventStore store(path);
        ASSERT_TRUE(store.IsOnDisk());
        EXPECT_TRUE(store.Append({0, "2026-01-01T10:00:00.000Z", "analytics", "Pause_", "{}"}));
        EXPECT_TRUE(store.Append(
            {0, "2026-01-02T10:00:00.000Z", "analytics", "ad_impression", R"({"value":0.0125,"currency":"USD"})"}));
        EXPECT_TRUE(store.Append({0, "2026-01-03T10:00:00.000Z", "attribution", "ad_click", "{}"}));
    }
    EventStore reader(path, /*readOnly=*/true);
    ASSERT_TRUE(reader.IsOnDisk());
    std::vector<StoredEvent> all = reader.Query({});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "Pause_");
    EXPECT_EQ(all[2].sdk, "attribution");
    auto parameters = nlohmann::ordered_json::parse(all[1].parameters);
    // "value" was written before "currency"; sorted keys would put "currency" first.
    EXPECT_EQ(parameters.begin().key(), "value");
    EXPECT_EQ(parameters["value"].get<double>(), 0.0125);

    EXPECT_EQ(reader.Count({std::string("ad_impression"), std::nullopt, std::nullopt}), 1);
    // A bare date works as a lower bound: "2026-01-02" sorts before "2026-01-02T10:00:00.000Z", so
    // the events of the 2nd and the 3rd match.
    EXPECT_EQ(reader.Count({std::nullopt, std::string("2026-01-02"), std::nullopt}), 2);
    EXPECT_EQ(reader.Count({std::nullopt, std::nullopt, std::string("attribution")}), 1);
}

TEST_F(EventStoreTest, AFrameWritesItsEventsInOneBatchThatSurvivesTheProcessBeingKilled) {
    const std::string progress = (folder / "progress.db").string();
    int signals = -1;
    const pid_t child = StartGameChild(progress, signals, [](Engine& engine, const std::function<void()>& signal) {
        EventAnalytics::LogEvent("first");
        EventAnalytics::LogEvent("second");
        engine.Step(1.0f / 60.0f);          // the frame's end commits both
        EventAnalytics::LogEvent("third");  // waits for the end of the next frame
        // Signals only after the third event is logged, so the kill finds it waiting. The child
        // then sleeps without stepping again, and SIGKILL gives it no chance to clean up.
        signal();
        for (;;) ::pause();
    });
    ASSERT_GT(child, 0);
    ASSERT_TRUE(WaitForSignal(signals));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(signals);
    // Makes sure that the child really was killed; a normal exit would have written "third" too.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(NamesIn(StoreCompanion::PathBeside(progress, AnalyticsService::kEventStoreFile)),
              (std::vector<std::string>{"first", "second"}));
}

struct ExitCase {
    const char* name;
    // How the child ends after logging, without a frame in between.
    void (*end)(Engine&);
};

TEST_F(EventStoreTest, ANormalExitWritesTheEventsNoFrameEndHasWrittenYet) {
    const ExitCase cases[] = {
        {"engine destroyed", [](Engine& engine) { delete &engine; }},
        {"exit with the engine alive", [](Engine&) { std::exit(0); }},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case; otherwise the second could pass on the event written by
        // the first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string progress = (folder / "progress.db").string();
        int signals = -1;
        const pid_t child = StartGameChild(progress, signals, [&](Engine& engine, const std::function<void()>&) {
            EventAnalytics::LogEvent("before_exit");
            c.end(engine);
        });
        ASSERT_GT(child, 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(signals);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(NamesIn(StoreCompanion::PathBeside(progress, AnalyticsService::kEventStoreFile)),
                  (std::vector<std::string>{"before_exit"}));
    }
}

TEST_F(EventStoreTest, EventsWaitForAFlushAndQueriesSeeThemAtOnce) {
    const std::string path = (folder / "events.db").string();
    EventStore store(path);
    ASSERT_TRUE(store.Append({0, {}, "analytics", "one", "{}"}));
    ASSERT_TRUE(store.Append({0, {}, "analytics", "two", "{}"}));
    EXPECT_EQ(store.UnwrittenCount(), 2u);
    EXPECT_TRUE(NamesIn(path).empty()) << "nothing is written before the flush";
    // Order matters here: counting through the writing store flushes it, so the file has to be
    // checked for emptiness before this line.
    EXPECT_EQ(store.Count({}), 2) << "a query flushes first";
    EXPECT_EQ(store.UnwrittenCount(), 0u);
    EXPECT_EQ(NamesIn(path), (std::vector<std::string>{"one", "two"}));
}

TEST_F(EventStoreTest, NamesAreDataNotSql) {
    EventStore store;
    // Pasted into a quoted SQL literal, this would end the string and start a second statement.
    // Finding it by its exact name, with both events still counted, shows that it was handled as
    // plain text.
    const std::string hostile = "x'); DROP TABLE events; --";
    EXPECT_TRUE(store.Append({0, {}, "analytics", hostile, "{}"}));
    EXPECT_TRUE(store.Append({0, {}, "analytics", "after", "{}"}));
    EXPECT_EQ(store.Count({hostile, std::nullopt, std::nullopt}), 1);
    EXPECT_EQ(store.Count({}), 2);
    // The events were appended with an empty time, which the store fills in itself.
    EXPECT_FALSE(store.Query({})[0].loggedAt.empty());
}

TEST_F(EventStoreTest, AFileThatIsNotAnEventStoreIsMovedAsideAndReplaced) {
    const std::string path = (folder / "events.db").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store opens the path.
    std::ofstream(path) << "certainly not a database, but the player's data all the same";
    EventStore store(path);
    EXPECT_TRUE(store.IsOnDisk());
    EXPECT_TRUE(store.Append({0, {}, "analytics", "after_damage", "{}"}));
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    EXPECT_TRUE(Log::Contains("is not an event store of this game"));
    // The old content has to survive word for word under the new name, while the original path now
    // holds a working store.
    std::ifstream kept(path + ".damaged-1");
    std::string first;
    std::getline(kept, first);
    EXPECT_EQ(first, "certainly not a database, but the player's data all the same");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exit bits of a child that opened a store in trouble: what it must not have said or done.
constexpr int kCalledItNotAStore = 1;
constexpr int kHidTheCause = 2;
constexpr int kSaidNothing = 4;
constexpr int kLostTheOldEvents = 8;

int ExitBitsAfterTrouble(const std::string& path, std::size_t oldEvents) {
    int bits = 0;
    EventStore store(path);
    if (store.Query({}).size() < oldEvents) bits |= kLostTheOldEvents;
    store.Append({0, {}, "analytics", "during_trouble", "{}"});
    store.Flush();
    store.Flush();
    if (Log::Contains("not an event store")) bits |= kCalledItNotAStore;
    if (Log::Contains("no transaction is active")) bits |= kHidTheCause;
    if (!Log::Contains("event store: cannot")) bits |= kSaidNothing;
    return bits;
}

int WaitForExit(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// A run killed after committing leaves its last events in the write-ahead log. A write error at
// the next start (a full disk, a file size limit) once called the file "not an event store",
// renamed it and deleted that log: the killed run's events were gone.
TEST_F(EventStoreTest, AWriteErrorAfterAKilledRunKeepsItsEventsAndNamesTheRealCause) {
    const std::string path = (folder / "events.db").string();
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        EventStore store(path);
        store.Append({0, {}, "analytics", "before_the_kill", "{}"});
        store.Append({0, {}, "analytics", "also_before", "{}"});
        store.Flush();
        ::kill(::getpid(), SIGKILL);
    }
    ASSERT_EQ(WaitForExit(killed), 100 + SIGKILL);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u) << "the events are in the write-ahead log";

    const pid_t limited = ::fork();
    ASSERT_GE(limited, 0);
    if (limited == 0) {
        // Nothing may grow any more: every write that needs room fails as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        // The -shm cannot grow either, so the old events cannot even be read now: they only
        // have to be there afterwards.
        ::_exit(ExitBitsAfterTrouble(path, 0));
    }
    EXPECT_EQ(WaitForExit(limited), 0);
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(NamesIn(path), (std::vector<std::string>{"before_the_kill", "also_before"}));
}

// A read-only history (a copy kept, a file of another user) is read as it is.
TEST_F(EventStoreTest, AReadOnlyFileIsReadAndNeitherMovedNorChanged) {
    const std::string path = (folder / "events.db").string();
    {
        EventStore store(path);
        store.Append({0, {}, "analytics", "kept", "{}"});
    }
    ::chmod(folder.c_str(), 0755);
    ::chmod(path.c_str(), 0444);
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        // Someone who may not write it (root may write anything).
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(50);
        ::_exit(ExitBitsAfterTrouble(path, 1));
    }
    EXPECT_EQ(WaitForExit(reader), 0);
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(NamesIn(path), (std::vector<std::string>{"kept"}));
}

// Only a file that is not an event store is moved aside, and then whole: its write-ahead log goes
// with it (it may hold the newest rows), never deleted.
TEST_F(EventStoreTest, AStoreOfAnotherSchemaIsMovedAsideWholeWithItsWriteAheadLog) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"table name in capitals",
         "CREATE TABLE EVENTS(id INTEGER PRIMARY KEY AUTOINCREMENT, logged_at TEXT NOT NULL, sdk TEXT NOT NULL, "
         "name TEXT NOT NULL, parameters TEXT NOT NULL DEFAULT '{}')"},
        {"a column of another type",
         "CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, logged_at TEXT NOT NULL, sdk BLOB NOT NULL, "
         "name TEXT NOT NULL, parameters TEXT NOT NULL DEFAULT '{}')"},
        {"another program's table", "CREATE TABLE notes(text TEXT)"},
    };
    for (const Case& c : cases) {
        const std::string path = (folder / (std::string(c.name) + ".db")).string();
        // Written in write-ahead mode and closed without folding the log in: the rows are in the -wal.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        sqlite3_close(db);
        const std::string wal = ReadFile(path + "-wal");
        ASSERT_FALSE(wal.empty()) << c.name;
        Log::Clear();
        {
            EventStore store(path);
            EXPECT_TRUE(store.IsOnDisk()) << c.name;
            EXPECT_TRUE(store.Append({0, {}, "analytics", "fresh", "{}"}));
        }
        EXPECT_TRUE(Log::Contains("is not an event store of this game")) << c.name;
        EXPECT_TRUE(fs::exists(path + ".damaged-1")) << c.name;
        EXPECT_EQ(ReadFile(path + ".damaged-1-wal"), wal) << c.name;
        EXPECT_EQ(NamesIn(path), (std::vector<std::string>{"fresh"})) << c.name;
    }
}

TEST_F(EventStoreTest, AReaderNeverCreatesOrMovesAnything) {
    const std::string missing = (folder / "missing.db").string();
    // Read-only mode reports a missing or foreign file through IsOnDisk() and leaves the folder as
    // it was, in contrast to the replacement above.
    EventStore absent(missing, /*readOnly=*/true);
    EXPECT_FALSE(absent.IsOnDisk());
    EXPECT_FALSE(fs::exists(missing));
    const std::string other = (folder / "other.db").string();
    std::ofstream(other) << "text";
    EventStore wrong(other, /*readOnly=*/true);
    EXPECT_FALSE(wrong.IsOnDisk());
    EXPECT_FALSE(fs::exists(other + ".damaged-1"));
}

TEST_F(EventStoreTest, CompanionsAreNamedAfterTheirStoreAndGoWithIt) {
    // Beside a file called progress.db the companion keeps its plain name; any other store puts
    // its own stem in front, as save.db gives save-events.db. An empty path gives an empty result.
    EXPECT_EQ(StoreCompanion::PathBeside("/data/varn/progress.db", "events.db"), "/data/varn/events.db");
    EXPECT_EQ(StoreCompanion::PathBeside("/tmp/save.db", "events.db"), "/tmp/save-events.db");
    EXPECT_EQ(StoreCompanion::PathBeside("", "events.db"), "");

    const std::string storeA = (folder / "a.db").string();
    const std::string storeB = (folder / "b.db").string();
    std::ofstream(storeA) << "a";
    std::ofstream(storeB) << "b";
    const std::string companionA = StoreCompanion::PathBeside(storeA, "events.db");
    const std::string companionB = StoreCompanion::PathBeside(storeB, "events.db");
    std::ofstream(companionA) << "a";
    std::ofstream(companionB) << "b";
    StoreCompanion::Track(storeA, companionA);
    StoreCompanion::Track(storeB, companionB);
    // Only the first store is deleted, so of the two tracked pairs just the first companion has
    // become an orphan.
    fs::remove(storeA);
    StoreCompanion::RemoveOrphans();
    EXPECT_FALSE(fs::exists(companionA));
    EXPECT_TRUE(fs::exists(companionB)) << "the companion of a store that still exists is kept";
}

}  // namespace
}  // namespace varn::test

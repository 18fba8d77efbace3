/*
 * Puts broken, foreign or awkward files where a PrefsStore expects its database, opens the store
 * on them and checks the folder, the log and the values afterwards. Each DamageCase supplies a
 * function that prepares the path, and one parameterized test takes it through the same course:
 * prepare, add companion files, open, write, close, inspect, reopen. Two tests outside that table
 * cover a folder at the path and names that are already taken. The log is shared, so it is cleared
 * before the part whose messages are checked.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <functional>

#include "PrefsTestSupport.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// "progress.db.damaged-YYYYMMDD-HHMMSS" followed by exactly `tail`.
bool IsDamagedName(const std::string& name, const std::string& tail = "") {
    // The prefix has 20 characters and the stamp 15, so a plain name has 35 and one ending in "-2"
    // has 37. The length test comes first, so the loop below never indexes past the end of the
    // name.
    const std::string prefix = "progress.db.damaged-";
    const std::string shape = "dddddddd-dddddd";
    if (name.size() != prefix.size() + shape.size() + tail.size() || name.rfind(prefix, 0) != 0) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        // A 'd' in the shape stands for one digit and any other character for itself. The cast
        // matters because isdigit is undefined for a negative char.
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    return name.compare(prefix.size() + shape.size(), tail.size(), tail) == 0;
}

// A healthy store with enough rows to span many pages, closed so that all of it is in the main file.
void MakeBigStore(const std::string& path) {
    // 400 values of 200 bytes are 80,000 bytes, about 20 pages of 4096 before keys are counted.
    // Leaving the function destroys the store, so callers can cut or overwrite the file
    // afterwards.
    PrefsStore store(path);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    bool movedAside;
};

class PrefsDamagedTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { Log::Clear(); }

    ScratchDir dir_;
    const std::string path_ = dir_.File("progress.db");
};

TEST_P(PrefsDamagedTest, DamagedFileIsMovedAsideWithItsCompanionsAndAFreshStoreWorks) {
    const DamageCase& c = GetParam();
    c.damage(path_);
    const bool isDirectory = fs::is_directory(path_);
    // Taken before the store under test opens the path, as the reference for the byte comparison
    // of the moved file.
    const std::string before = isDirectory ? "" : ReadBytes(path_);
    // Written after the damage has been done, because several cases open the path through SQLite
    // themselves and must not meet these leftovers.
    WriteBytes(path_ + "-wal", "stale wal");
    WriteBytes(path_ + "-shm", "stale shm");

    {
        PrefsStore store(path_);
        EXPECT_TRUE(store.IsConnected());
        // Holds also where the old file had a row such as gold = 3: nothing is carried over from
        // it.
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(store.SetInt("gold", 7));
        EXPECT_TRUE(store.SetString("UserName", "fresh"));
    }

    // The indexes below count on sorted names: the bare name comes before its longer forms, and
    // "-shm" before "-wal".
    const std::vector<std::string> aside = dir_.Matching("progress.db.damaged-");
    if (!c.movedAside) {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(Log::Count("damaged"), 0u);
    } else {
        ASSERT_EQ(aside.size(), 3u) << "the file and its -wal and -shm";
        const std::string moved = aside[0];
        EXPECT_TRUE(IsDamagedName(moved)) << moved;
        EXPECT_EQ(aside[1], moved + "-shm");
        EXPECT_EQ(aside[2], moved + "-wal");
        EXPECT_EQ(fs::is_directory(dir_.File(moved)), isDirectory);
        if (!isDirectory) {
            EXPECT_EQ(ReadBytes(dir_.File(moved)), before) << "moved, not rewritten";
            EXPECT_EQ(ReadBytes(dir_.File(moved + "-wal")), "stale wal");
        }
        EXPECT_EQ(Log::Count("is damaged"), 1u);
        EXPECT_TRUE(Log::Contains("'" + path_ + "'"));
        EXPECT_TRUE(Log::Contains("'" + dir_.File(moved) + "'"));
    }

    Log::Clear();
    PrefsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("gold"), 7);
    EXPECT_EQ(reopened.GetString("UserName"), "fresh");
    EXPECT_TRUE(Log::Lines().empty());
}

// Only the zero-length file stays where it is, since SQLite takes an empty file for a new
// database.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamagedTest,
    ::testing::Values(
        DamageCase{"GarbageBytes", [](const std::string& path) { WriteBytes(path, test::RandomBytes(8192, 11)); },
                   true},
        DamageCase{"TruncatedDatabase",
                   [](const std::string& path) {
                       MakeBigStore(path);
                       // The extra 100 bytes put the cut inside a page: 24 pages of 4096 would
                       // shrink to 49,252 bytes, 12 pages and a bit. The header at the start
                       // survives but counts more pages than are left.
                       fs::resize_file(path, fs::file_size(path) / 2 + 100);
                   },
                   true},
        DamageCase{"ZeroLengthFileIsAFreshStore", [](const std::string& path) { WriteBytes(path, ""); }, false},
        DamageCase{"DamagedPageBehindAGoodHeader",
                   [](const std::string& path) {
                       MakeBigStore(path);
                       std::string bytes = ReadBytes(path);
                       ASSERT_GT(bytes.size(), 8 * 4096u);
                       const std::string noise = test::RandomBytes(3000, 5);
                       // With 4096-byte pages the noise covers bytes 12,338 to 15,337, all inside
                       // the fourth page, so the header and the schema on the first stay intact.
                       // Replacing as many bytes as are put in keeps the file length.
                       bytes.replace(4096 * 3 + 50, noise.size(), noise);
                       WriteBytes(path, bytes);
                   },
                   true},
        DamageCase{"AnotherProgramsDatabase",
                   [](const std::string& path) { test::RawExec(path, "CREATE TABLE prefs(name TEXT, data BLOB)"); },
                   true},
        // Readable as ours, but every write would fail on the extra column and nothing be kept.
        DamageCase{"OurColumnsAndAnExtraRequiredOne",
                   [](const std::string& path) {
                       test::RawExec(path,
                                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                     "value, extra INTEGER NOT NULL) WITHOUT ROWID");
                   },
                   true},
        // One flipped bit in the schema row: SQLite still reads the table and the integrity
        // check passes, but the table is no longer found by its type, so no key would load.
        DamageCase{"SchemaRowTypeWithOneBitFlipped",
                   [](const std::string& path) {
                       { PrefsStore(path).SetInt("gold", 3); }
                       test::RawExec(path,
                                     "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET type='tAble' WHERE "
                                     "name='prefs'; PRAGMA writable_schema=OFF;");
                   },
                   true},
        DamageCase{"TableNameInAnotherCase",
                   [](const std::string& path) {
                       // SQLite matches table names without regard to case, so queries on prefs
                       // would still work here; the store is held to the exact spelling.
                       test::RawExec(path,
                                     "CREATE TABLE pRefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                     "value) WITHOUT ROWID");
                   },
                   true},
        DamageCase{"ColumnTypeInAnotherCase",
                   [](const std::string& path) {
                       test::RawExec(path,
                                     "CREATE TABLE prefs(key text PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                     "value) WITHOUT ROWID");
                   },
                   true},
        // A trigger could rewrite or swallow every write the game makes.
        DamageCase{"OurTableAndATrigger",
                   [](const std::string& path) {
                       { PrefsStore(path).SetInt("gold", 3); }
                       test::RawExec(path, "CREATE TRIGGER keep AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
                   },
                   true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A folder at the store's path is someone's folder (a mistyped path, the home folder): it is never
// moved aside, and the store runs from memory with an error naming it.
TEST(PrefsFolderAtThePath, IsNeverMovedAndTheStoreRunsFromMemory) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    fs::create_directories(path);
    WriteBytes(path + "/inside", "kept");
    Log::Clear();
    {
        PrefsStore store(path);
        EXPECT_FALSE(store.IsConnected());
        // False because nothing reached a file, though the value is taken and readable, as the
        // next check shows.
        EXPECT_FALSE(store.SetInt("gold", 7));
        EXPECT_EQ(store.GetInt("gold"), 7) << "kept in memory";
    }
    EXPECT_TRUE(dir.Matching("progress.db.damaged-").empty());
    EXPECT_EQ(ReadBytes(path + "/inside"), "kept");
    EXPECT_TRUE(Log::Contains("a folder, not a store file"));
    EXPECT_EQ(Log::Count("damaged"), 0u);
}

TEST(PrefsDamagedNaming, AnEarlierDamagedCopyIsNeverOverwritten) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    // Occupy the plain names for the next few seconds so the store must add a counter.
    const std::time_t now = std::time(nullptr);
    for (int second = 0; second < 4; ++second) {
        // Going through localtime_r carries the seconds properly: after 12:00:59 comes 120100, not
        // 120060.
        const std::time_t when = now + second;
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        WriteBytes(path + ".damaged-" + stamp, "earlier");
    }
    WriteBytes(path, test::RandomBytes(4096, 3));
    Log::Clear();
    PrefsStore store(path);
    EXPECT_TRUE(store.IsConnected());
    const std::vector<std::string> aside = dir.Matching("progress.db.damaged-");
    // The four files planted above and the one moved now; no -wal or -shm was planted, so none
    // comes along.
    ASSERT_EQ(aside.size(), 5u);
    int counted = 0;
    for (const std::string& name : aside) {
        if (IsDamagedName(name, "-2")) {
            ++counted;
            // Relies on RandomBytes giving the same bytes for the same arguments.
            EXPECT_EQ(ReadBytes(dir.File(name)), test::RandomBytes(4096, 3));
        } else {
            EXPECT_EQ(ReadBytes(dir.File(name)), "earlier") << name;
        }
    }
    EXPECT_EQ(counted, 1);
}

}  // namespace
}  // namespace varn

/*
 * Checks PrefsStore from the caller's side: typed reads and writes, listing and deleting,
 * read-only opening, the limits on keys and texts, and the choice of the default path. Tests of
 * what is kept write through one store, let it be destroyed, and read through a second one, so the
 * values must come from the file and not from memory. Rows and settings the store would not write
 * itself are put in through raw SQL between the two. Many tests also judge the store by what it
 * logs or by its silence.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "PrefsTestSupport.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

using test::ScratchDir;

// Each test gets its own folder and an empty log. path_ is built from dir_, so dir_ must stay
// declared before it.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }

    ScratchDir dir_;
    const std::string path_ = dir_.File("progress.db");
};

TEST_F(PrefsStoreTest, WritingAnotherTypeReplacesValueAndTypeAlsoAfterReopen) {
    {
        PrefsStore store(path_);
        EXPECT_TRUE(store.SetInt("bgvolume", 1));
        EXPECT_TRUE(store.SetFloat("bgvolume", 1.0f));
        EXPECT_EQ(store.Type("bgvolume"), PrefType::Float);
        EXPECT_EQ(store.GetFloat("bgvolume", -1.0f), 1.0f);
        // 1 and 1.0f are equal as numbers, so only the stored type can tell the two writes apart:
        // the int read must give its default -7 and not 1.
        EXPECT_EQ(store.GetInt("bgvolume", -7), -7);
    }
    PrefsStore reopened(path_);
    EXPECT_EQ(reopened.Type("bgvolume"), PrefType::Float);
    EXPECT_EQ(reopened.GetFloat("bgvolume", -1.0f), 1.0f);
    EXPECT_EQ(reopened.GetInt("bgvolume", -7), -7);
    EXPECT_EQ(reopened.Size(), 1u);
}

// A read of another type than the stored one returns the caller's default, never a conversion.
TEST_F(PrefsStoreTest, ReadOfAnotherTypeReturnsTheCallersDefault) {
    struct Stored {
        const char* key;
        PrefType type;
    };
    const Stored stored[] = {{"i", PrefType::Int}, {"f", PrefType::Float}, {"s", PrefType::String}};
    {
        PrefsStore store(path_);
        store.SetInt("i", 42);
        store.SetFloat("f", 2.5f);
        store.SetString("s", "17");
    }
    PrefsStore fresh(path_);
    for (const Stored& entry : stored) {
        SCOPED_TRACE(entry.key);
        const bool isInt = entry.type == PrefType::Int;
        const bool isFloat = entry.type == PrefType::Float;
        const bool isString = entry.type == PrefType::String;
        // The defaults -1, -1.5 and "none" differ from each stored value, so a conversion would
        // show: "17" read as an int would give 17, and 2.5 would give 2.
        EXPECT_EQ(fresh.GetInt(entry.key, -1), isInt ? 42 : -1);
        EXPECT_EQ(fresh.GetFloat(entry.key, -1.5f), isFloat ? 2.5f : -1.5f);
        EXPECT_EQ(fresh.GetString(entry.key, "none"), isString ? "17" : "none");
        EXPECT_EQ(fresh.Type(entry.key), entry.type);
    }
}

TEST_F(PrefsStoreTest, AbsentKeysReadTheDefaultTheCallerNames) {
    PrefsStore store(path_);
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetInt("ForestStar", 1), 1);
    EXPECT_EQ(store.GetFloat("effectvolume"), 0.0f);
    EXPECT_EQ(store.GetFloat("bgvolume", 1.0f), 1.0f);
    EXPECT_EQ(store.GetString("UserName"), "");
    EXPECT_EQ(store.GetString("UserName", "Player"), "Player");
    EXPECT_FALSE(store.Has("Coins"));
    EXPECT_EQ(store.Type("Coins"), std::nullopt);
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PrefsStoreTest, KeysAreCaseSensitive) {
    {
        PrefsStore store(path_);
        store.SetInt("Firsttime", 1);
        EXPECT_EQ(store.GetInt("FirstTime"), 0);
        store.SetInt("FirstTime", 2);
    }
    PrefsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("Firsttime"), 1);
    EXPECT_EQ(reopened.GetInt("FirstTime"), 2);
    EXPECT_EQ(reopened.GetInt("firsttime", -1), -1);
    // Keys come in byte order, where capital 'T' sorts before small 't'.
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"FirstTime", "Firsttime"}));
}

// Values come back bit for bit, including the ones a text or REAL column tends to mangle.
TEST_F(PrefsStoreTest, ExtremeValuesSurviveReopenExactly) {
    const int32_t ints[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -100, 0};
    // Chosen for what can go wrong with them: the sign of -0.0, the rounding of 0.1f, the smallest
    // and largest magnitudes, and NaN, which SQLite turns into NULL when it is bound as a REAL.
    const float floats[] = {-0.0f,
                            0.1f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The nul needs the explicit length 10; built from the literal alone the string would end
    // after 3 characters. The 20,000-byte text is longer than a 4096-byte page.
    const std::string strings[] = {"", "plain", "gr\xc3\xbc\xc3\x9f \xe2\x9c\x93", std::string("nul\0inside", 10),
                                   std::string(20000, 'x')};
    {
        PrefsStore store(path_);
        for (std::size_t i = 0; i < std::size(ints); ++i) ASSERT_TRUE(store.SetInt("i" + std::to_string(i), ints[i]));
        for (std::size_t i = 0; i < std::size(floats); ++i)
            ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), floats[i]));
        for (std::size_t i = 0; i < std::size(strings); ++i)
            ASSERT_TRUE(store.SetString("s" + std::to_string(i), strings[i]));
    }
    PrefsStore reopened(path_);
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(reopened.GetInt("i" + std::to_string(i), 7), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float back = reopened.GetFloat("f" + std::to_string(i), 7.0f);
        // NaN is unequal even to itself, so it gets its own test, and its exact bits are left
        // open.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back)) << i;
        } else {
            // Compares bits because -0.0f == 0.0f is true: a lost sign would go unnoticed with ==,
            // but 0x80000000 differs from 0.
            EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << i;
        }
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(reopened.GetString("s" + std::to_string(i), "?"), strings[i]) << i;
    }
    EXPECT_EQ(Log::Lines().size(), 0u);
}

TEST_F(PrefsStoreTest, AdministrationListsAndDeletesDurably) {
    {
        PrefsStore store(path_);
        store.SetInt("gold", 5);
        store.SetString("UserName", "Ann");
        store.SetFloat("bgvolume", 0.5f);
        store.SetInt("Car", 2);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Car", "UserName", "bgvolume", "gold"}));
        EXPECT_EQ(store.Type("UserName"), PrefType::String);
        EXPECT_EQ(store.Path(), path_);
        EXPECT_TRUE(store.Delete("gold"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(store.Delete("never-there"));
        EXPECT_FALSE(store.Has("gold"));
    }
    {
        PrefsStore store(path_);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Car", "UserName", "bgvolume"}));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(store.SetInt("after", 1));
    }
    PrefsStore store(path_);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
}

TEST_F(PrefsStoreTest, StoreWithoutFileKeepsEverythingInMemoryQuietly) {
    PrefsStore store;
    EXPECT_FALSE(store.HasFile());
    // True although nothing reaches a disk: with no file there is nothing that could fail to be
    // saved, so the store is not dirty and a retry succeeds. A store that was given a path it
    // cannot use returns false instead.
    EXPECT_TRUE(store.SetInt("gold", 3));
    EXPECT_TRUE(store.SetString("UserName", "x"));
    EXPECT_TRUE(store.Delete("UserName"));
    EXPECT_TRUE(store.RetryPending());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetInt("gold"), 3);
    EXPECT_TRUE(Log::Lines().empty());
}

// What a read-only store is pointed at is only looked at: the bytes, the folder and the log
// stay as they were, whatever the file holds.
TEST_F(PrefsStoreTest, AReadOnlyStoreChangesNothingAndSaysWhatIsWrong) {
    PrefsOptions readOnly;
    readOnly.readOnly = true;
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* error;  // empty: readable
    };
    const Case cases[] = {
        {"absent", [](const std::string&) {}, ""},
        {"a store", [](const std::string& path) { PrefsStore(path).SetInt("gold", 7); }, ""},
        {"text", [](const std::string& path) { test::WriteBytes(path, "hello\n"); }, "file is not a database"},
        {"random bytes", [](const std::string& path) { test::WriteBytes(path, test::RandomBytes(4096, 3)); },
         "not a database"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); },
         "a folder, not a store file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string path = dir.File("progress.db");
        c.make(path);
        const std::string before = std::filesystem::is_regular_file(path) ? test::ReadBytes(path) : "";
        // An empty search text matches each name, so a new file such as a -wal or -shm beside the
        // store would be noticed.
        const std::vector<std::string> namesBefore = dir.Matching("");
        Log::Clear();
        {
            PrefsStore store(path, readOnly);
            // find("") succeeds on any string, so for the readable cases this line proves nothing;
            // the next one requires the error to be empty exactly when none is expected.
            EXPECT_NE(store.OpenError().find(c.error), std::string::npos) << store.OpenError();
            EXPECT_EQ(store.OpenError().empty(), std::string(c.error).empty()) << store.OpenError();
            if (std::string(c.what) == "a store") {
                EXPECT_EQ(store.GetInt("gold"), 7);
            }
            EXPECT_FALSE(store.SetInt("gold", 1));
            EXPECT_FALSE(store.DeleteAll());
        }
        EXPECT_EQ(dir.Matching(""), namesBefore);
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(test::ReadBytes(path), before);
        }
        // What is wrong is told through OpenError alone. The message is built only on failure, so
        // front() is not called on an empty list.
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
    }
}

TEST_F(PrefsStoreTest, AStoreOfAnUnknownFormatVersionIsNeverWrittenOrMoved) {
    {
        PrefsStore store(path_);
        ASSERT_TRUE(store.SetInt("gold", 3));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // user_version is a number SQLite keeps in the file header for the application's use; here it
    // carries the format version, and raising it makes the file look like a later format.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = test::ReadBytes(path_);
    {
        PrefsStore store(path_);
        // Unlike a damaged file, this one is neither moved nor replaced by a fresh store: the
        // store stays unconnected and the write is refused.
        EXPECT_FALSE(store.IsConnected());
        EXPECT_FALSE(store.SetInt("gold", 9));
        EXPECT_TRUE(Log::Contains("the store format version is 2, this program knows 1")) << Log::Lines().front().text;
    }
    EXPECT_EQ(test::ReadBytes(path_), before);
    EXPECT_TRUE(dir_.Matching("progress.db.damaged").empty());
}

TEST_F(PrefsStoreTest, KeysAndTextsTheToolsRefuse) {
    // An empty second text means the key is accepted. The lengths 256 and 257 sit on both sides of
    // the limit, and tab, line feed and carriage return share one message.
    const std::pair<std::string, const char*> keys[] = {
        {"", "is empty"},
        {"a\tb", "holds a tab"},
        {"a\nb", "holds a tab"},
        {"a\rb", "holds a tab"},
        {std::string(257, 'k'), "longer than 256"},
        {"Coins", ""},
        {std::string(256, 'k'), ""},
        {"with space", ""},
    };
    for (const auto& [key, problem] : keys) {
        EXPECT_NE(PrefsStore::KeyProblem(key).find(problem), std::string::npos) << key;
        EXPECT_EQ(PrefsStore::KeyProblem(key).empty(), std::string(problem).empty()) << key;
    }
    EXPECT_EQ(PrefsStore::TextProblem(""), "");
    EXPECT_EQ(PrefsStore::TextProblem("Ada Lovelace"), "");
    EXPECT_EQ(PrefsStore::TextProblem("two\nlines"), "holds a tab or a line break");
    EXPECT_NE(PrefsStore::TextProblem(std::string(PrefsStore::kMaxTextBytes + 1, 'x')).find("the limit"),
              std::string::npos);
}

TEST_F(PrefsStoreTest, MissingFoldersAreCreated) {
    const std::string nested = dir_.File("a/b/c/progress.db");
    {
        PrefsStore store(nested);
        EXPECT_TRUE(store.IsConnected());
        EXPECT_TRUE(store.SetInt("gold", 1));
    }
    EXPECT_EQ(PrefsStore(nested).GetInt("gold"), 1);
}

// Rows another program wrote with a type this store does not know are skipped by name, not fatal.
TEST_F(PrefsStoreTest, UnreadableRowsAreSkippedWithAWarningNamingTheKey) {
    { PrefsStore(path_).SetInt("gold", 4); }
    // Each row fails in its own way: 9 is no known type, 99999999999 is beyond the int32 maximum
    // of 2147483647, and 'abc' is text under the type number of an int.
    test::RawExec(path_,
                  "INSERT INTO prefs VALUES('weird', 9, 1);"
                  "INSERT INTO prefs VALUES('huge', 1, 99999999999);"
                  "INSERT INTO prefs VALUES('texty', 1, 'abc');");
    PrefsStore store(path_);
    EXPECT_EQ(store.GetInt("gold"), 4);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"gold"}));
    EXPECT_TRUE(Log::Contains("key 'weird' ignored: unknown type 9"));
    EXPECT_TRUE(Log::Contains("key 'huge' ignored"));
    EXPECT_TRUE(Log::Contains("key 'texty' ignored"));
    // Unreadable rows do not make the file a damaged one: it stays in place and the good rows
    // load.
    EXPECT_EQ(Log::Count("damaged"), 0u);
}

// Rows no command writes: a key with a tab or a line break would break the one-line-per-key
// listing, and a value of hundreds of megabytes would sit in memory for the whole game.
TEST_F(PrefsStoreTest, RowsWithControlCharactersOrOversizedValuesAreRefusedAtOpenByName) {
    { PrefsStore(path_).SetInt("gold", 4); }
    // char(10), char(9) and char(7) put control characters into the keys. The blob for UserName is
    // one byte over the limit, 1048576 + 1, and the type number 3 is that of a string.
    test::RawExec(path_,
                  "INSERT INTO prefs VALUES('line' || char(10) || '[error] forged', 1, 1);"
                  "INSERT INTO prefs VALUES('tab' || char(9) || 'bed', 1, 2);"
                  "INSERT INTO prefs VALUES('bell' || char(7), 3, 'x');"
                  "INSERT INTO prefs VALUES('UserName', 3, zeroblob(1048577));"
                  "INSERT INTO prefs VALUES('Motto', 3, 'fits');");
    test::RawExec(path_, "INSERT INTO prefs VALUES('Big', 3, CAST(zeroblob(2000000) AS TEXT))");
    // Exactly at the limit, to show that the check refuses only longer values. The text is all nul
    // bytes, so its size has to be taken in bytes and not up to the first nul.
    test::RawExec(path_, "INSERT INTO prefs VALUES('Limit', 3, CAST(zeroblob(1048576) AS TEXT))");
    PrefsStore store(path_);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Limit", "Motto", "gold"}));
    EXPECT_EQ(store.GetString("Limit").size(), PrefsStore::kMaxTextBytes) << "exactly the limit is fine";
    // The line break in the key appears as the four characters \x0a, so one warning stays one line
    // of log.
    EXPECT_TRUE(Log::Contains("key 'line\\x0a[error] forged' ignored: the key holds a tab"));
    EXPECT_TRUE(Log::Contains("key 'tab\\x09bed' ignored"));
    EXPECT_TRUE(Log::Contains("key 'bell\\x07' ignored"));
    EXPECT_TRUE(Log::Contains("key 'UserName' ignored: its value of 1048577 bytes is over the limit of 1048576"));
    EXPECT_TRUE(Log::Contains("key 'Big' ignored: its value of 2000000 bytes"));
    for (const LogLine& line : Log::Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_EQ(Log::Count("damaged"), 0u);
}

// Environment variables belong to the whole process, so the fixture saves the three it changes and
// puts them back after each test.
class PrefsDefaultPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) saved_.emplace_back(name, Get(name));
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) Set(name, value);
    }
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        // Copied at once, since a later setenv may invalidate the pointer. An unset variable is
        // kept apart from an empty one, so restoring can unset a variable that was not there.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    static constexpr const char* kNames[] = {"VARN_STORE", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PrefsDefaultPathTest, EnvironmentChoosesTheLocationInOrder) {
    struct Case {
        std::optional<std::string> store, xdg, home;
        std::string expected;
    };
    // VARN_STORE names the file itself and wins; XDG_DATA_HOME and then HOME name folders to which
    // the rest is added. An empty VARN_STORE counts as unset, and a relative XDG_DATA_HOME is
    // passed over in favour of HOME.
    const Case cases[] = {
        {"/x/custom.db", "/data", "/home/u", "/x/custom.db"},
        {std::nullopt, "/data", "/home/u", "/data/varn/progress.db"},
        {"", "/data", "/home/u", "/data/varn/progress.db"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/varn/progress.db"},
        {std::nullopt, "relative/data", "/home/u", "/home/u/.local/share/varn/progress.db"},
    };
    for (const Case& c : cases) {
        Set("VARN_STORE", c.store);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(PrefsStore::DefaultPath(), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace varn

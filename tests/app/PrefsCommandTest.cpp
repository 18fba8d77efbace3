/*
 * Runs the command line program on temporary stores and checks its exit code, output and effect on
 * disk. The fixture puts its own store path before a `prefs` command, so what one command writes
 * is read back by the next one through the file. Across the tests, code 0 means done, 1 means the
 * request could not be met (a missing key, a busy store, a failed scenario) and 2 means the input
 * was refused. Some tests open the file with SQLite directly, to plant rows the commands would
 * refuse or to look at a store they will not read.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "AppTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace varn::test {
namespace {

// Gives each test a fresh folder and a store path in it; the file itself does not exist until a
// command writes it.
class PrefsCommandTest : public ::testing::Test {
protected:
    CommandResult Prefs(std::vector<std::string> args) {
        args.insert(args.begin(), {"--store", store_, "prefs"});
        return RunVarnArgs(args);
    }

    TempDir dir_;
    // Declared after dir_, because members are initialised in declaration order and the path is
    // built from the folder.
    std::string store_ = dir_.File("progress.db");
};

TEST_F(PrefsCommandTest, SetGetListDeleteAndResetRoundTrip) {
    EXPECT_EQ(Prefs({"set", "int", "Coins", "120"}).code, 0);
    EXPECT_EQ(Prefs({"set", "int", "Debt", "-5"}).code, 0);
    EXPECT_EQ(Prefs({"set", "float", "Volume", "0.1"}).code, 0);
    EXPECT_EQ(Prefs({"set", "string", "Name", "Ada Lovelace"}).code, 0);

    EXPECT_EQ(Prefs({"get", "Coins"}).out, "120\n");
    EXPECT_EQ(Prefs({"get", "Debt"}).out, "-5\n");
    EXPECT_EQ(Prefs({"get", "Volume"}).out, "0.1\n");
    EXPECT_EQ(Prefs({"get", "Name"}).out, "Ada Lovelace\n");
    // The list is sorted by key and not by time of writing: Name was set last but comes before
    // Volume.
    EXPECT_EQ(Prefs({"list"}).out,
              "Coins\tint\t120\n"
              "Debt\tint\t-5\n"
              "Name\tstring\tAda Lovelace\n"
              "Volume\tfloat\t0.1\n");

    // A write replaces the value and its type.
    EXPECT_EQ(Prefs({"set", "string", "Coins", "many"}).code, 0);
    // The first 18 characters are just the Coins line, which now shows the new type: 5 + 6 + 4
    // letters, two tabs and a line break.
    EXPECT_EQ(Prefs({"list"}).out.substr(0, 18), "Coins\tstring\tmany\n");

    CommandResult deleted = Prefs({"delete", "Coins"});
    EXPECT_EQ(deleted.code, 0) << deleted.err;
    CommandResult gone = Prefs({"get", "Coins"});
    EXPECT_EQ(gone.code, 1);
    EXPECT_NE(gone.err.find("no key 'Coins'"), std::string::npos) << gone.err;

    CommandResult reset = Prefs({"reset"});
    EXPECT_EQ(reset.code, 0);
    EXPECT_EQ(reset.out, "deleted 3 keys\n");
    EXPECT_EQ(Prefs({"list"}).out, "");
}

TEST_F(PrefsCommandTest, ReadingAStoreThatDoesNotExistShowsItEmptyAndCreatesNothing) {
    EXPECT_EQ(Prefs({"list"}).code, 0);
    EXPECT_EQ(Prefs({"list"}).out, "");
    EXPECT_EQ(Prefs({"get", "Coins"}).code, 1);
    EXPECT_EQ(Prefs({"delete", "Coins"}).code, 1);
    EXPECT_EQ(Prefs({"reset"}).code, 0);
    EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST_F(PrefsCommandTest, PathIsTheStoreOptionOrTheDefault) {
    EXPECT_EQ(Prefs({"path"}).out, store_ + "\n");
    // --store may also come after the subcommand.
    EXPECT_EQ(RunVarnArgs({"prefs", "path", "--store", store_}).out, store_ + "\n");

    const char* previous = std::getenv("VARN_STORE");
    // Copied, because setenv may invalidate the text getenv returned; afterwards the old pointer
    // is only compared with null.
    std::string saved = previous != nullptr ? previous : "";
    ::setenv("VARN_STORE", dir_.File("from-env.db").c_str(), 1);
    // Called without --store, so the path has to come from the environment variable.
    EXPECT_EQ(RunVarnArgs({"prefs", "path"}).out, dir_.File("from-env.db") + "\n");
    if (previous != nullptr) {
        ::setenv("VARN_STORE", saved.c_str(), 1);
    } else {
        ::unsetenv("VARN_STORE");
    }
}

TEST_F(PrefsCommandTest, BadValuesAreInputErrorsAndChangeNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The number cases fail for different reasons: 99999999999 is beyond a 32-bit int
    // (2147483647), 1e39 is beyond the largest float (about 3.4e38), and 1e-50 is below the
    // smallest float above zero (about 1.4e-45) and would turn into 0.
    const Case cases[] = {
        {{"set", "int", "Coins", "abc"}, "'abc' is not an int"},
        {{"set", "int", "Coins", "1.5"}, "'1.5' is not an int"},
        {{"set", "int", "Coins", "99999999999"}, "'99999999999' is not an int"},
        {{"set", "float", "Volume", "loud"}, "'loud' is not a float"},
        {{"set", "float", "Volume", "inf"}, "'inf' is not a float"},
        {{"set", "float", "Volume", "1e39"}, "'1e39' is not a float"},
        {{"set", "float", "Volume", "1e-50"}, "'1e-50' is not a float"},
        {{"set", "bool", "Flag", "1"}, "TYPE"},
        {{"set", "int", "Coins"}, "VALUE is required"},
        {{"set", "int", "", "1"}, "the key is empty"},
        {{"set", "int", "Two\nLines", "1"}, "the key holds a tab, a line break"},
        {{"set", "int", "Tab\tKey", "1"}, "the key holds a tab, a line break"},
        {{"set", "int", std::string(300, 'k'), "1"}, "the key is longer than 256 characters (the limit)"},
        {{"set", "string", "Name", "two\nlines"}, "the value holds a tab or a line break"},
        {{"set", "string", "Name", "a\tb"}, "the value holds a tab or a line break"},
        {{"get"}, "KEY"},
        {{"delete"}, "KEY"},
        {{"frobnicate"}, "frobnicate"},
        {{}, "a command is required (list, get, set, delete, reset or path)"},
    };
    for (const Case& c : cases) {
        CommandResult result = Prefs(c.args);
        EXPECT_EQ(result.code, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\nerr: " << result.err;
    }
    // Not even an empty store may be left behind by a refused write.
    EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST_F(PrefsCommandTest, AValueThatLooksLikeAnOptionIsStoredAsWritten) {
    // Each value starts with a dash and could be taken for an option. The float is shown in normal
    // form, so -.5 comes back as -0.5.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"set", "float", "Volume", "-.5"}, "-0.5\n"},
        {{"set", "string", "Flag", "--help"}, "--help\n"},
        {{"set", "string", "Dash", "-"}, "-\n"},
        {{"set", "int", "Debt", "-7"}, "-7\n"},
    };
    for (const auto& [args, shown] : cases) {
        CommandResult set = Prefs(args);
        EXPECT_EQ(set.code, 0) << args[3] << ": " << set.err;
        EXPECT_EQ(set.out, "") << args[3];
        EXPECT_EQ(Prefs({"get", args[2]}).out, shown);
    }
    // Options still work around the value, and help still comes where TYPE or KEY would be.
    EXPECT_EQ(RunVarnArgs({"prefs", "set", "int", "Coins", "5", "--store", store_}).code, 0);
    EXPECT_EQ(Prefs({"get", "Coins"}).out, "5\n");
    CommandResult help = RunVarnArgs({"prefs", "set", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("TYPE KEY"), std::string::npos) << help.out;
}

// What `list` and `get` are pointed at is only read: never created, moved aside or rewritten.
TEST_F(PrefsCommandTest, ReadingCommandsRefuseAFileThatIsNotAStoreAndLeaveItAlone) {
    struct Case {
        const char* what;
        std::string content;
        const char* message;
    };
    // The zero bytes need the count-and-character constructor, as a plain literal would end at the
    // first one.
    const Case cases[] = {
        {"text", "my notes, not a store\n", "is not a store this program can read: file is not a database"},
        {"zeros", std::string(8192, '\0'), "is not a store this program can read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir_.Write(std::string(c.what) + ".txt", c.content);
        for (const char* command : {"list", "get"}) {
            std::vector<std::string> args = {"--store", file, "prefs", command};
            // Without a key `get` would also exit with 2, but for its usage and not for the file.
            if (std::string(command) == "get") args.push_back("Coins");
            // The log outlives a command run, so old lines have to go before it is searched.
            Log::Clear();
            CommandResult result = RunVarnArgs(args);
            EXPECT_EQ(result.code, 2) << command;
            EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
            EXPECT_FALSE(Log::Contains("cannot write")) << "a command that only reads has nothing to write";
        }
        std::ifstream in(file, std::ios::binary);
        std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, c.content);
    }
    // Nothing was created or moved beside them.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.File(""))) ++files;
    // Counts journals and renamed copies too, so exactly the two files written above may remain.
    EXPECT_EQ(files, 2u);
}

// Rows no command writes once broke the KEY<tab>TYPE<tab>VALUE lines of `prefs list`.
TEST_F(PrefsCommandTest, ListKeepsOneLinePerKeyWhateverAnotherProgramWrote) {
    // A normal write first creates the file and its table, which the raw inserts below rely on.
    ASSERT_EQ(Prefs({"set", "int", "Coins", "4"}).code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(
            db,
            "INSERT INTO prefs VALUES('Bad' || char(10) || 'Key', 1, 1);"
            "INSERT INTO prefs VALUES('Note', 3, 'two' || char(9) || 'fields' || char(10) || 'Fake	int	9');",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    Log::Clear();
    CommandResult listed = Prefs({"list"});
    EXPECT_EQ(listed.code, 0) << listed.err;
    // Tabs and line breaks in the value come out as \x09 and \x0a, so Note stays on one line; the
    // ending \x099 is an escaped tab followed by the digit 9.
    EXPECT_EQ(listed.out, "Coins\tint\t4\nNote\tstring\ttwo\\x09fields\\x0aFake\\x09int\\x099\n");
    EXPECT_NE(listed.err.find("the value of 'Note' holds control characters"), std::string::npos) << listed.err;
    // A key with a line break is left out of the list and only reported in the log, whereas a bad
    // value is shown escaped with a warning.
    EXPECT_TRUE(Log::Contains("key 'Bad\\x0aKey' ignored"));
}

TEST_F(PrefsCommandTest, ReadingAReadOnlyStoreSaysNothingAboutWriting) {
    ASSERT_EQ(Prefs({"set", "int", "Coins", "4"}).code, 0);
    std::filesystem::permissions(store_, std::filesystem::perms::owner_read);
    Log::Clear();
    CommandResult got = Prefs({"get", "Coins"});
    EXPECT_EQ(got.code, 0) << got.err;
    EXPECT_EQ(got.out, "4\n");
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
    std::filesystem::permissions(store_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(PrefsCommandTest, AStoreOfAnUnknownFormatVersionIsNeitherReadNorChanged) {
    ASSERT_EQ(Prefs({"set", "int", "Coins", "1"}).code, 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store_.c_str(), &db), SQLITE_OK);
        // SQLite keeps user_version in the file header as a free number for the application; 7
        // stands for a format this program does not know.
        sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    CommandResult list = Prefs({"list"});
    EXPECT_EQ(list.code, 2);
    EXPECT_NE(list.err.find("the store format version is 7, this program knows 1"), std::string::npos) << list.err;
    EXPECT_NE(Prefs({"set", "int", "Coins", "2"}).code, 0);
    // The commands refuse this store, so the stored value has to be read through SQLite itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Coins'", -1, &read, nullptr);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 1);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

TEST(VarnCommand, UsageErrorsExitTwoWithAMessageOnStderr) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Of the bad numbers, 1e30 is readable but out of range, 1e400 overflows a double, and nan
    // compares false with both bounds, so a plain test for too small or too large would let it
    // pass.
    const Case cases[] = {
        {{}, "a command is required (scenario, prefs, play or screenshot)"},
        {{"frobnicate"}, "frobnicate"},
        {{"scenario"}, "FILE"},
        {{"play", "--seconds", "-1"}, "--seconds: must be a number of seconds from 0 to 86400, not '-1'"},
        {{"play", "--seconds", "soon"}, "--seconds: must be a number of seconds from 0 to 86400, not 'soon'"},
        {{"play", "--seconds", "abc"}, "--seconds: must be a number of seconds from 0 to 86400, not 'abc'"},
        {{"play", "--headless", "--seconds", "1e30"}, "from 0 to 86400, not '1e30'"},
        {{"play", "--headless", "--seconds", "1e400"}, "from 0 to 86400, not '1e400'"},
        {{"play", "--headless", "--seconds", "nan"}, "from 0 to 86400, not 'nan'"},
        {{"play", "--headless", "--scene", ""}, "--scene needs a scene name or build index"},
        {{"screenshot", "0", "x.png", "--seconds", "1e30"}, "from 0 to 86400, not '1e30'"},
        {{"play", "--speed", "2"}, "--speed"},
        {{"--store"}, "--store"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunVarnArgs(c.args);
        EXPECT_EQ(result.code, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\nerr: " << result.err;
        // Errors go to stderr alone, which keeps stdout usable for programs that read it.
        EXPECT_EQ(result.out, "") << c.message;
    }
}

// An environment variable set for one test and put back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Not copied, so the name has to outlive the object; the uses here pass string literals.
    const char* name_;
    // Empty when the variable was not set, which is different from being set to an empty text: the
    // destructor then removes it again.
    std::optional<std::string> old_;
};

// An empty word quietly meant the default store under the home folder, and a folder was taken for
// a damaged store and renamed aside whole with everything in it.
TEST(VarnCommand, TheStoreOptionNamesAFileNeitherAnEmptyWordNorAFolder) {
    namespace fs = std::filesystem;
    // Declared before the two environment guards, so it is destroyed after them and the variables
    // no longer point into the folder by then.
    TempDir home;
    // Removed so that the default location counts, which the next line moves into the temporary
    // folder. A wrongly accepted empty word would then show up there and leave the user's own
    // store alone.
    ScopedEnv store("VARN_STORE", nullptr);
    ScopedEnv data("XDG_DATA_HOME", home.File("data").c_str());
    const std::string folder = home.File("saves");
    fs::create_directories(folder);
    std::ofstream(folder + "/inside.txt") << "kept";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--store", "", "prefs", "set", "int", "gold", "5"}, "--store needs the name of a store file"},
        {{"--store", "", "play", "--headless", "--seconds", "0"}, "--store needs the name of a store file"},
        {{"--store", folder, "prefs", "set", "int", "gold", "5"}, "is a folder, not a store file"},
        {{"--store", folder, "prefs", "list"}, "is a folder, not a store file"},
        {{"--store", folder, "play", "--headless", "--seconds", "0"}, "is a folder, not a store file"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunVarnArgs(c.args);
        EXPECT_EQ(result.code, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(home.File("data"))) << "nothing under the default location";
    EXPECT_TRUE(fs::is_directory(folder));
    std::ifstream in(folder + "/inside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    std::size_t siblings = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home.File(""))) ++siblings;
    // Only saves may be there; a renamed copy or a new data folder would raise the count.
    EXPECT_EQ(siblings, 1u) << "the folder was not renamed aside";
}

// Two game processes on one store lost each other's purse changes: the second one now stops.
TEST(VarnCommand, ACommandThatWritesTheStoreStopsWhileAnotherProcessHoldsIt) {
    TempDir dir;
    const std::string path = dir.File("progress.db");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        // The store object stays alive while the child sleeps in pause, and that keeps the store
        // held until the child is killed.
        PrefsStore store(path);
        store.SetInt("gold", 40);
        (void)!::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // Waits for the child's byte. The parent has closed its own writing end, so if the child dies
    // early, read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    CommandResult set = RunVarnArgs({"--store", path, "prefs", "set", "int", "gold", "5000"});
    // The command is well formed but the store is busy, hence 1 and not 2.
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("is in use by another game process (pid " + std::to_string(holder) + ")"), std::string::npos)
        << set.err;
    CommandResult play = RunVarnArgs({"--store", path, "play", "--headless", "--seconds", "1"});
    EXPECT_EQ(play.code, 1);
    EXPECT_NE(play.err.find("close that one first"), std::string::npos) << play.err;
    // Reading does not need the store to itself.
    CommandResult get = RunVarnArgs({"--store", path, "prefs", "get", "gold"});
    EXPECT_EQ(get.code, 0) << get.err;
    // 40 is the child's value: its write is visible to a reader, and the refused 5000 never
    // arrived.
    EXPECT_EQ(get.out, "40\n");

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // SIGKILL gives the child no chance to clean up, so this also shows that a crashed holder does
    // not lock out the next writer. waitpid makes sure it is gone first.
    EXPECT_EQ(RunVarnArgs({"--store", path, "prefs", "set", "int", "gold", "41"}).code, 0);
    EXPECT_EQ(RunVarnArgs({"--store", path, "prefs", "get", "gold"}).out, "41\n");
}

TEST(VarnCommand, HelpForEverySubcommandAndTheVersion) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--help"}, "scenario"},
        {{"scenario", "--help"}, "FILE"},
        {{"prefs", "--help"}, "reset"},
        {{"prefs", "set", "--help"}, "TYPE"},
        {{"prefs", "list", "--help"}, "list"},
        {{"play", "--help"}, "--headless"},
        {{"--version"}, "varn "},
    };
    for (const Case& c : cases) {
        CommandResult result = RunVarnArgs(c.args);
        EXPECT_EQ(result.code, 0) << c.mentions;
        EXPECT_NE(result.out.find(c.mentions), std::string::npos) << c.mentions << "\nout: " << result.out;
    }
}

TEST(VarnCommand, ScenarioRunsTheFilesItIsGiven) {
    TempDir dir;
    std::string good = dir.Write("good.scn", "scene RunnerTest\nexpect RunnerManager.counter == 0\n");
    std::string bad = dir.Write("bad.scn", "scene RunnerTest\nexpect RunnerManager.counter == 1\n");
    CommandResult passing = RunVarnArgs({"scenario", good});
    EXPECT_EQ(passing.code, 0) << passing.err;
    EXPECT_EQ(passing.out, "1 passed, 0 failed\n");
    CommandResult failing = RunVarnArgs({"scenario", good, bad});
    EXPECT_EQ(failing.code, 1);
    EXPECT_EQ(failing.out, "1 passed, 1 failed\n");
    EXPECT_NE(failing.err.find(bad + ":2: expect RunnerManager.counter == 1: found 0"), std::string::npos)
        << failing.err;
}

}  // namespace
}  // namespace varn::test

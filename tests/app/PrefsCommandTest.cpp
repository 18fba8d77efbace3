#include <gtest/gtest.h>

#include <cstdlib>

#include "AppTestSupport.h"

namespace varn::test {
namespace {

class PrefsCommandTest : public ::testing::Test {
protected:
    CommandResult Prefs(std::vector<std::string> args) {
        args.insert(args.begin(), {"--store", store_, "prefs"});
        return RunVarnArgs(args);
    }

    TempDir dir_;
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
    EXPECT_EQ(Prefs({"list"}).out,
              "Coins\tint\t120\n"
              "Debt\tint\t-5\n"
              "Name\tstring\tAda Lovelace\n"
              "Volume\tfloat\t0.1\n");

    // A write replaces the value and its type.
    EXPECT_EQ(Prefs({"set", "string", "Coins", "many"}).code, 0);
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
    std::string saved = previous != nullptr ? previous : "";
    ::setenv("VARN_STORE", dir_.File("from-env.db").c_str(), 1);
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
    const Case cases[] = {
        {{"set", "int", "Coins", "abc"}, "'abc' is not an int"},
        {{"set", "int", "Coins", "1.5"}, "'1.5' is not an int"},
        {{"set", "int", "Coins", "99999999999"}, "'99999999999' is not an int"},
        {{"set", "float", "Volume", "loud"}, "'loud' is not a float"},
        {{"set", "float", "Volume", "inf"}, "'inf' is not a float"},
        {{"set", "bool", "Flag", "1"}, "TYPE"},
        {{"set", "int", "Coins"}, "VALUE"},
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
    EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST(VarnCommand, UsageErrorsExitTwoWithAMessageOnStderr) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "a command is required (scenario, prefs, play or screenshot)"},
        {{"frobnicate"}, "frobnicate"},
        {{"scenario"}, "FILE"},
        {{"play", "--seconds", "-1"}, "--seconds"},
        {{"play", "--seconds", "soon"}, "--seconds"},
        {{"play", "--speed", "2"}, "--speed"},
        {{"--store"}, "--store"},
    };
    for (const Case& c : cases) {
        CommandResult result = RunVarnArgs(c.args);
        EXPECT_EQ(result.code, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\nerr: " << result.err;
        EXPECT_EQ(result.out, "") << c.message;
    }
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

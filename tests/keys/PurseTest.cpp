#include "keys/Purse.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "keys/PrefKeys.h"
#include "platform/prefs/FaultyVfs.h"
#include "platform/prefs/Prefs.h"

namespace varn {
namespace {

namespace fs = std::filesystem;
using keys::Purse;

struct SumCase {
    int value;
    long long amount;
    int expected;
};

TEST(Purse, SumsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    const SumCase cases[] = {
        {INT_MAX, 100, INT_MAX},         // a grant on a full purse
        {INT_MAX - 50, 100, INT_MAX},    // a grant that would pass the top
        {INT_MIN + 50, -100, INT_MIN},   // a penalty near the bottom
        {INT_MIN, -100, INT_MIN},        // a penalty at the bottom
        {-2147483600, -100, INT_MIN},    // the reported mission penalty
        {INT_MIN, 100, INT_MIN + 100},   // a grant from the bottom counts in full
        {INT_MAX, -100, INT_MAX - 100},  // a price from the top counts in full
        {50, -100, -50},                 // purses may go below zero
        {0, LLONG_MAX, INT_MAX},         // an amount beyond any int
        {0, LLONG_MIN, INT_MIN},         //
        {INT_MAX, INT_MIN, -1},          // the two ends cancel exactly
        {INT_MIN, static_cast<long long>(INT_MAX) * 2 + 1, INT_MAX},
    };
    for (const SumCase& c : cases) {
        EXPECT_EQ(Purse::Sum(c.value, c.amount), c.expected) << c.value << " + " << c.amount;
    }
    EXPECT_EQ(Purse::Clamp(LLONG_MAX), INT_MAX);
    EXPECT_EQ(Purse::Clamp(LLONG_MIN), INT_MIN);
    EXPECT_EQ(Purse::ClampNonNegative(-5), 0);
    EXPECT_EQ(Purse::ClampNonNegative(1LL << 40), INT_MAX);
}

TEST(Purse, GrantsAndPurchasesChangeBothCurrenciesAndTheItemTogether) {
    Prefs::Close();
    keys::Write(keys::dimond, INT_MAX - 10);
    keys::Write(keys::gold, INT_MIN + 10);
    Purse::AddBoth(100, -100);
    EXPECT_EQ(keys::Read(keys::dimond), INT_MAX);
    EXPECT_EQ(keys::Read(keys::gold), INT_MIN);

    keys::Write(keys::dimond, 500);
    keys::Write(keys::gold, 300);
    EXPECT_TRUE(Purse::Buy(200, 100, keys::hero2Yeti));
    EXPECT_EQ(keys::Read(keys::dimond), 300);
    EXPECT_EQ(keys::Read(keys::gold), 200);
    EXPECT_EQ(keys::Read(keys::hero2Yeti), 1);
    // A negative price is no grant in disguise.
    EXPECT_TRUE(Purse::Buy(-1000, INT_MIN, keys::IntKey{}));
    EXPECT_EQ(keys::Read(keys::dimond), 300);
    EXPECT_EQ(keys::Read(keys::gold), 200);
    Prefs::Close();
}

// ---- a kill at any write of a purchase or a grant -------------------------------------------

class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (fs::path(::testing::TempDir()) / "varn-purse-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        folder_ = pattern;
    }
    ~ScratchStore() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string Path() const { return (fs::path(folder_) / "progress.db").string(); }

private:
    std::string folder_;
};

struct Purchase {
    int dimond, gold, item;
    bool operator==(const Purchase&) const = default;
};

Purchase ReadBack(const std::string& path) {
    PrefsStore store(path);
    return {store.GetInt("dimond"), store.GetInt("gold"), store.GetInt("hero2Yeti")};
}

void WriteState(const std::string& path, const Purchase& state) {
    PrefsStore store(path);
    store.SetInt("dimond", state.dimond);
    store.SetInt("gold", state.gold);
    store.SetInt("hero2Yeti", state.item);
}

struct KillCase {
    const char* name;
    std::function<void()> operation;
    Purchase before;
    Purchase after;
};

// The child opens the store through the fault-injecting file layer, arms it to end the process
// just before its Nth write, runs the operation and closes the store (whose last writes count
// too). Whatever N, the file it leaves behind holds the state before or the state after.
TEST(PurseKilled, AtAnyWriteTheStoreHoldsTheStateBeforeOrAfterNeverBetween) {
    FaultyVfs::Register();
    const KillCase cases[] = {
        {"skin purchase", [] { Purse::Buy(300, 200, keys::hero2Yeti); }, {1000, 500, 0}, {700, 300, 1}},
        {"reward of both currencies", [] { Purse::AddBoth(100, 100); }, {1000, 500, 0}, {1100, 600, 0}},
    };
    for (const KillCase& c : cases) {
        ScratchStore scratch;
        const std::string path = scratch.Path();
        WriteState(path, c.before);
        int killedAt = 0;
        bool finished = false;
        int afterCount = 0;
        for (int kill = 1; !finished && kill < 1000; ++kill) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                PrefsOptions options;
                options.vfs = FaultyVfs::kName;
                Prefs::Open(path, options);
                FaultyVfs::Reset();
                FaultyVfs::KillBeforeWrite(kill);
                c.operation();
                Prefs::Close();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << c.name << ": the child died otherwise at write " << kill;
            finished = WEXITSTATUS(status) == 0;
            if (!finished) killedAt = kill;
            const Purchase found = ReadBack(path);
            const bool before = found == c.before;
            const bool after = found == c.after;
            EXPECT_TRUE(before || after) << c.name << ", killed before write " << kill << ": dimond " << found.dimond
                                         << ", gold " << found.gold << ", item " << found.item;
            if (finished) {
                EXPECT_TRUE(after) << c.name << ": the operation ran to its end";
            } else if (after) {
                ++afterCount;
                WriteState(path, c.before);
            }
        }
        EXPECT_TRUE(finished) << c.name;
        EXPECT_GE(killedAt, 3) << c.name << ": the operation writes the file several times";
        EXPECT_GT(afterCount, 0) << c.name << ": some kills come after the commit";
    }
}

}  // namespace
}  // namespace varn

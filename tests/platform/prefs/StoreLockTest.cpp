/*
 * Checks that a store file belongs to one process at a time, and that the claim ends with the
 * process that made it. A forked child opens the store and writes, while the parent opens the same
 * path either during the child's pause or after its death. The parent then judges by what its own
 * PrefsStore reports and by the values left in the file. Stores within one process are checked to
 * share the claim instead of refusing each other.
 */
#include "platform/prefs/StoreLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "PrefsTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {
namespace {

using test::ScratchDir;

// Two game processes on one store each kept their own purses in memory, and the later write of
// either undid the other's spending. The second process now keeps its hands off the file.
TEST(StoreLock, ASecondProcessOnTheStoreIsToldWhoHoldsItAndWritesNothing) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    std::string seenBySecond;
    const std::string report = test::RunAsUser(
        ::getuid(),
        [&](test::ChildReport& child, const std::function<void()>& pause) {
            // Opened after the fork, so the child is the holder. The store stays in scope across
            // pause(), which keeps the lock held while the parent tries.
            PrefsStore store(path);
            child.Check(store.SetInt("dimond", 100), "the first process writes");
            pause();
            child.Check(store.SetInt("dimond", 70), "the first process still writes");
        },
        [&] {
            Log::Clear();
            PrefsStore second(path);
            EXPECT_TRUE(second.InUseElsewhere());
            EXPECT_FALSE(second.IsConnected());
            seenBySecond = second.OpenError();
            EXPECT_FALSE(second.SetInt("dimond", 5000)) << "refused, never saved";
            EXPECT_FALSE(second.SetInt("hero2", 1));
            EXPECT_TRUE(Log::Contains("nothing is saved by this process"));
        });
    EXPECT_EQ(report, "");
    EXPECT_NE(seenBySecond.find("is in use by another game process (pid "), std::string::npos) << seenBySecond;
    EXPECT_NE(seenBySecond.find("'" + path + "'"), std::string::npos) << seenBySecond;

    // The first process's spending stands; the lock went with its process.
    PrefsStore after(path);
    // RunAsUser has already waited for the child to exit, so this open cannot race with the
    // holder.
    EXPECT_FALSE(after.InUseElsewhere());
    EXPECT_TRUE(after.IsConnected());
    EXPECT_EQ(after.GetInt("dimond"), 70);
    EXPECT_FALSE(after.Has("hero2"));
}

TEST(StoreLock, StoresOfOneProcessOnOnePathShareTheLock) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    PrefsStore first(path);
    {
        PrefsStore reader(path);
        EXPECT_FALSE(reader.InUseElsewhere());
    }
    EXPECT_TRUE(first.SetInt("gold", 3));
    std::string error;
    // The extra "./" spells the same file differently, and it must still count as the same lock.
    EXPECT_NE(StoreLock::Acquire(dir.File("./progress.db"), error), nullptr) << error;
}

TEST(StoreLock, AKilledHolderLeavesTheStoreFree) {
    ScratchDir dir;
    const std::string path = dir.File("progress.db");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefsStore store(path);
        // SIGKILL runs no destructors, so the 9 must already be in the file when SetInt returns.
        store.SetInt("gold", 9);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    PrefsStore store(path);
    EXPECT_FALSE(store.InUseElsewhere());
    EXPECT_EQ(store.GetInt("gold"), 9);
    EXPECT_TRUE(store.SetInt("gold", 10));
}

}  // namespace
}  // namespace varn

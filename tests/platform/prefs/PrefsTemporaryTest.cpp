/*
 * Checks what the store does while its file cannot be written for a time: values stay readable in
 * memory, one error is logged for the whole episode, and the values reach the file once the
 * condition ends. The condition comes from a fault-injecting SQLite VFS, from a second connection
 * holding the lock, from permission bits that bind an unprivileged child, or from a small tmpfs
 * that is really full. WriteThreeValues makes the writes that must fail and ExpectThreeValues
 * looks for them afterwards; both take the check as a function, so they work in the test process
 * and in the child. Fault settings are static, so the fixture resets them around each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "PrefsTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/prefs/FaultyVfs.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ScratchDir;

constexpr uid_t kNobody = 65534;

// With an interval of zero each RetryPending may go to the file at once, so the tests need not
// sleep. Tests of the interval itself override it.
PrefsOptions RetryAtOnce() {
    PrefsOptions options;
    options.retryInterval = 0ms;
    return options;
}

// Registers the VFS before a store is opened with these options, because SQLite looks a VFS up by
// name when it opens the file.
PrefsOptions Faulty(PrefsDurability durability = PrefsDurability::Process) {
    FaultyVfs::Register();
    PrefsOptions options = RetryAtOnce();
    options.vfs = FaultyVfs::kName;
    options.durability = durability;
    return options;
}

// The writes every episode makes while the file cannot take them, and the check that they came
// through afterwards.
void WriteThreeValues(PrefsStore& store, const std::function<void(bool, const std::string&)>& check) {
    // The result of a setter says whether the value reached the file, not whether it was accepted:
    // it is false here, yet the reads below return the new values.
    check(!store.SetInt("dimond", 9), "SetInt reported success");
    check(!store.SetFloat("bgvolume", 0.25f), "SetFloat reported success");
    check(!store.SetString("UserName", std::string(3000, 'n')), "SetString reported success");
    check(store.GetInt("dimond") == 9, "int not readable from memory");
    check(store.GetFloat("bgvolume") == 0.25f, "float not readable from memory");
    check(store.GetString("UserName") == std::string(3000, 'n'), "string not readable from memory");
    // An I/O error drops the connection, and then everything in memory waits to be written again.
    check(store.IsDirty() && store.PendingCount() >= 3, "pending count is " + std::to_string(store.PendingCount()));
}

// Meant for a store opened after the episode, so that the values come from the file. They must
// match those in WriteThreeValues.
void ExpectThreeValues(const PrefsStore& store, const std::function<void(bool, const std::string&)>& check) {
    check(store.GetInt("dimond") == 9, "int lost");
    check(store.GetFloat("bgvolume") == 0.25f, "float lost");
    check(store.GetString("UserName") == std::string(3000, 'n'), "string lost");
}

// Uses EXPECT, so a failed check is recorded and the remaining steps still run.
auto Expecting() {
    return [](bool ok, const std::string& what) { EXPECT_TRUE(ok) << what; };
}

class PrefsTemporaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        FaultyVfs::Reset();
    }
    void TearDown() override { FaultyVfs::Reset(); }

    ScratchDir dir_;
    const std::string path_ = dir_.File("progress.db");
};

// ---- injected faults --------------------------------------------------------------------------

struct FaultCase {
    const char* name;
    PrefsDurability durability;
    bool failWrites;  // else syncs
    FaultyVfs::Fault fault;
    // SQLite's own text for the error, expected in the log directly after the quoted path.
    const char* message;
    bool recoverByWriting;  // else by RetryPending
};

class PrefsInjectedFaultTest : public PrefsTemporaryTest, public ::testing::WithParamInterface<FaultCase> {};

// Runs one whole episode: save a value, inject the fault, fail to write, lift the fault, recover,
// reopen.
TEST_P(PrefsInjectedFaultTest, ValuesWaitInMemoryWithOneErrorAndLandAfterwards) {
    const FaultCase& c = GetParam();
    {
        PrefsStore store(path_, Faulty(c.durability));
        // Saved before the fault starts, so the reopened store can show that an episode leaves
        // earlier values intact.
        ASSERT_TRUE(store.SetInt("gold", 1));
        if (c.failWrites) {
            FaultyVfs::FailWrites(c.fault);
        } else {
            FaultyVfs::FailSyncs(c.fault);
        }
        WriteThreeValues(store, Expecting());
        EXPECT_FALSE(store.RetryPending());
        // Proves that the injected fault was really hit, so the refusals above have the intended
        // cause.
        EXPECT_GT(FaultyVfs::FailedCalls(), 0);
        EXPECT_EQ(Log::Count("cannot write"), 1u) << "one error for the whole episode";
        EXPECT_TRUE(Log::Contains("'" + path_ + "': " + c.message)) << Log::Lines().back().text;
        EXPECT_EQ(Log::Count("damaged"), 0u);

        FaultyVfs::Reset();
        if (c.recoverByWriting) {
            // Writing only "Car" must carry the waiting values along, which is why the store is
            // expected to be clean right afterwards.
            EXPECT_TRUE(store.SetInt("Car", 2));
        } else {
            EXPECT_TRUE(store.RetryPending());
        }
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(Log::Count("recovered"), 1u);
    }
    // Checked outside the block because the destructor is what reports values it could not save.
    EXPECT_EQ(Log::Count("could not be saved"), 0u);
    PrefsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("gold"), 1);
    ExpectThreeValues(reopened, Expecting());
    // "Car" is written only in the case that recovers by writing; the others read the default 0.
    EXPECT_EQ(reopened.GetInt("Car"), c.recoverByWriting ? 2 : 0);
    EXPECT_TRUE(dir_.Matching("progress.db.damaged").empty());
}

// The last case has the same fault as the first and differs only in how it recovers.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsInjectedFaultTest,
                         ::testing::Values(FaultCase{"DiskFull", PrefsDurability::Process, true,
                                                     FaultyVfs::Fault::DiskFull, "database or disk is full", false},
                                           FaultCase{"WriteIoError", PrefsDurability::Process, true,
                                                     FaultyVfs::Fault::IoError, "disk I/O error", false},
                                           FaultCase{"SyncIoError", PrefsDurability::PowerLoss, false,
                                                     FaultyVfs::Fault::IoError, "disk I/O error", false},
                                           FaultCase{"DiskFullRecoveredByTheNextWrite", PrefsDurability::Process, true,
                                                     FaultyVfs::Fault::DiskFull, "database or disk is full", true}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsTemporaryTest, RetriesReachForTheFileAtMostOncePerInterval) {
    PrefsOptions options = Faulty();
    // An hour cannot pass during the test, so every retry below falls inside the interval.
    options.retryInterval = std::chrono::hours(1);
    PrefsStore store(path_, options);
    FaultyVfs::FailWrites(FaultyVfs::Fault::DiskFull);
    EXPECT_FALSE(store.SetInt("gold", 1));
    // The count after the one failed write is the baseline; a hundred retries, as a game loop
    // would make, must not raise it.
    const int attempts = FaultyVfs::FailedCalls();
    for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(store.RetryPending());
    EXPECT_EQ(FaultyVfs::FailedCalls(), attempts) << "RetryPending inside the interval must not touch the file";
    FaultyVfs::Reset();
    // The fault is gone and the file would take the value, so this refusal can only come from the
    // interval.
    EXPECT_FALSE(store.RetryPending()) << "still inside the interval";
    // A full disk leaves the connection open, so a new write does not wait for the interval. It
    // takes the pending "gold" with it, and nothing is dirty afterwards.
    EXPECT_TRUE(store.SetInt("dimond", 2)) << "a write on an open connection tries at once";
    EXPECT_FALSE(store.IsDirty());
}

// The counterpart to the full disk: an I/O error drops the connection, and then even a new write
// has to wait for the interval before the file is opened again.
TEST_F(PrefsTemporaryTest, AfterAnIoErrorReopeningWaitsForTheInterval) {
    PrefsOptions options = Faulty();
    options.retryInterval = std::chrono::hours(1);
    PrefsStore store(path_, options);
    ASSERT_TRUE(store.SetInt("gold", 1));
    FaultyVfs::FailWrites(FaultyVfs::Fault::IoError);
    EXPECT_FALSE(store.SetInt("gold", 2));
    EXPECT_FALSE(store.IsConnected()) << "an I/O error drops the connection";
    FaultyVfs::Reset();
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(store.SetInt("dimond", frame));
    EXPECT_FALSE(store.RetryPending());
    EXPECT_FALSE(store.IsConnected()) << "no reopen inside the interval";
    // Ten writes of 0 to 9 were refused by the file, and memory holds the last one.
    EXPECT_EQ(store.GetInt("dimond"), 9);
    // Eleven failed writes and one refused retry still make a single error line.
    EXPECT_EQ(Log::Count("cannot write"), 1u);
}

TEST_F(PrefsTemporaryTest, StoreThatCannotBeCreatedRunsFromMemoryAndConnectsLater) {
    PrefsOptions options = Faulty();
    // Set before the store is constructed, so that creating the file is what fails and the
    // constructor logs the error.
    FaultyVfs::FailWrites(FaultyVfs::Fault::IoError);
    PrefsStore store(path_, options);
    EXPECT_FALSE(store.IsConnected());
    EXPECT_EQ(Log::Count("cannot write '" + path_ + "': disk I/O error"), 1u);
    EXPECT_FALSE(store.SetInt("gold", 3));
    EXPECT_EQ(store.GetInt("gold"), 3);
    // An I/O error says nothing about the contents, so no file may be set aside as damaged.
    EXPECT_TRUE(dir_.Matching("progress.db.damaged").empty());
    FaultyVfs::Reset();
    EXPECT_TRUE(store.RetryPending());
    EXPECT_TRUE(store.IsConnected());
    EXPECT_EQ(PrefsStore(path_).GetInt("gold"), 3);
}

TEST_F(PrefsTemporaryTest, ValuesStillPendingAtCloseAreReportedNotSilentlyDropped) {
    {
        PrefsStore store(path_, Faulty());
        FaultyVfs::FailWrites(FaultyVfs::Fault::DiskFull);
        EXPECT_FALSE(store.SetInt("gold", 5));
    }
    // Logged while the store is destroyed, hence the check after the block. The count is 1 because
    // only "gold" was waiting.
    EXPECT_TRUE(Log::Contains("1 value(s) could not be saved to '" + path_ + "'"));
    FaultyVfs::Reset();
    // The default comes back, which confirms that the value reported as unsaved is really not in
    // the file.
    EXPECT_EQ(PrefsStore(path_).GetInt("gold", -1), -1);
}

// ---- another process holds the lock -----------------------------------------------------------

TEST_F(PrefsTemporaryTest, LockedByAnotherConnectionWaitsAndWritesOnceReleased) {
    PrefsOptions options = RetryAtOnce();
    // SQLite waits this long for a lock before giving up; a short wait keeps each blocked write
    // from slowing the test.
    options.busyTimeout = 5ms;
    PrefsStore store(path_, options);
    ASSERT_TRUE(store.SetInt("gold", 1));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and holds it until
    // the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    WriteThreeValues(store, Expecting());
    EXPECT_EQ(Log::Count("cannot write"), 1u);
    EXPECT_TRUE(Log::Contains("database is locked"));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_TRUE(store.RetryPending());
    EXPECT_EQ(Log::Count("recovered"), 1u);
    PrefsStore reader(path_);
    ExpectThreeValues(reader, Expecting());
}

// ---- read-only locations, as an unprivileged user (root ignores permission bits) ---------------

struct ReadOnlyCase {
    const char* name;
    // Runs as root before the child starts; the store file is dir/progress.db.
    std::function<void(const ScratchDir& dir)> prepare;
    // Runs as root while the child waits: the condition ends.
    std::function<void(const ScratchDir& dir)> release;
    int savedGold;  // what the child must read at open (-1: nothing readable)
    // True when the file is no database. It cannot be moved aside while the folder is read-only,
    // so the store does that during recovery and starts a new file; "gold" then reads -1 and one
    // damaged copy remains.
    bool damagedLater;
    const char* cause = nullptr;  // what the error must give as the cause, when it is known
};

class PrefsReadOnlyTest : public PrefsTemporaryTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PrefsReadOnlyTest, NothingIsLostOrMovedAndValuesLandOnceWritable) {
    const ReadOnlyCase& c = GetParam();
    ScratchDir dir;
    c.prepare(dir);
    const std::string path = dir.File("progress.db");
    // Taken after prepare and before the child starts. An absent file is represented by an empty
    // string, here and in the comparison below.
    const std::string before = fs::exists(path) ? test::ReadBytes(path) : "";

    // The child's failed checks come back as text, and the test passes only if that text is empty.
    // The second function runs in the parent while the child waits in pause().
    const std::string report = test::RunAsUser(
        kNobody,
        [&](test::ChildReport& report, const std::function<void()>& pause) {
            auto check = [&](bool ok, const std::string& what) { report.Check(ok, what); };
            Log::Clear();
            PrefsStore store(path, RetryAtOnce());
            check(!store.IsConnected(), "connected to a read-only store");
            check(store.GetInt("gold", -1) == c.savedGold,
                  "saved gold reads " + std::to_string(store.GetInt("gold", -1)));
            WriteThreeValues(store, check);
            check(!store.RetryPending(), "retry succeeded while read-only");
            check(Log::Count("cannot write '" + path + "'") == 1, "expected exactly one error naming the file");
            if (c.cause != nullptr) check(Log::Count(c.cause) == 1, std::string("the error does not say ") + c.cause);
            check(Log::Count("is damaged") == 0, "claimed to have moved a file it cannot move");
            pause();  // the parent makes the location writable
            check(store.RetryPending(), "retry failed once writable");
            check(!store.IsDirty(), "still dirty after recovery");
            check(Log::Count("recovered") == 1, "no recovery line");
            check(Log::Count("is damaged") == (c.damagedLater ? 1u : 0u), "damage report after recovery");
            check(Log::Count("cannot write") == 1, "more than one error for the episode");
            PrefsStore reopened(path);
            ExpectThreeValues(reopened, check);
            check(reopened.GetInt("gold", -1) == (c.damagedLater ? -1 : c.savedGold), "gold changed");
            // The log is added only when a check has already failed. These lines count as failures
            // themselves, so adding them always would make a good run fail.
            if (!report.Text().empty()) {
                for (const auto& line : Log::Lines()) report.Check(false, "  log: " + line.text);
            }
        },
        [&] {
            // While the child is locked out, the file must be exactly as it was.
            EXPECT_EQ(fs::exists(path) ? test::ReadBytes(path) : "", before);
            EXPECT_TRUE(dir.Matching("progress.db.damaged").empty());
            // Must come after the two checks above: once the location is writable, the child may
            // change or move the file.
            c.release(dir);
        });
    EXPECT_EQ(report, "");
    PrefsStore asRoot(dir.File("progress.db"));
    ExpectThreeValues(asRoot, Expecting());
    EXPECT_EQ(dir.Matching("progress.db.damaged-").size(), c.damagedLater ? 1u : 0u);
}

// Closes the store before returning, so the chmod calls that follow in prepare act on a finished
// file.
void MakeStoreWithGold(const std::string& path, int gold) {
    PrefsStore store(path);
    ASSERT_TRUE(store.SetInt("gold", gold));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsReadOnlyTest,
    ::testing::Values(ReadOnlyCase{"FolderReadOnlyFileAbsent", [](const ScratchDir&) {},
                                   [](const ScratchDir& dir) { ::chmod(dir.Path().c_str(), 0777); }, -1, false,
                                   "cannot create the store in folder"},
                      ReadOnlyCase{"FileReadOnly",
                                   [](const ScratchDir& dir) {
                                       // The folder is opened to everyone, so the mode 0444 of the
                                       // file is the only obstacle.
                                       MakeStoreWithGold(dir.File("progress.db"), 4);
                                       ::chmod(dir.Path().c_str(), 0777);
                                       ::chmod(dir.File("progress.db").c_str(), 0444);
                                   },
                                   [](const ScratchDir& dir) { ::chmod(dir.File("progress.db").c_str(), 0666); }, 4,
                                   false},
                      ReadOnlyCase{"FolderReadOnlyFileWritable",
                                   [](const ScratchDir& dir) {
                                       // The opposite case: the file is writable, but SQLite keeps
                                       // its journal beside the database and cannot create it in
                                       // this folder.
                                       MakeStoreWithGold(dir.File("progress.db"), 5);
                                       ::chmod(dir.File("progress.db").c_str(), 0666);
                                   },
                                   [](const ScratchDir& dir) { ::chmod(dir.Path().c_str(), 0777); }, 5, false},
                      ReadOnlyCase{"FolderAndFileReadOnly",
                                   [](const ScratchDir& dir) {
                                       // Both obstacles apply, so release has to lift both before
                                       // the retry can succeed.
                                       MakeStoreWithGold(dir.File("progress.db"), 6);
                                       ::chmod(dir.File("progress.db").c_str(), 0444);
                                   },
                                   [](const ScratchDir& dir) {
                                       ::chmod(dir.Path().c_str(), 0777);
                                       ::chmod(dir.File("progress.db").c_str(), 0666);
                                   },
                                   6, false},
                      ReadOnlyCase{"DamagedFileInReadOnlyFolder",
                                   [](const ScratchDir& dir) {
                                       // Random bytes instead of a database: there is no gold to
                                       // read, and the file is set aside only after the folder
                                       // becomes writable.
                                       test::WriteBytes(dir.File("progress.db"), test::RandomBytes(4096, 8));
                                   },
                                   [](const ScratchDir& dir) { ::chmod(dir.Path().c_str(), 0777); }, -1, true}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

// ---- a disk that really fills up --------------------------------------------------------------

class SmallTmpfs {
public:
    // Mounting needs privileges the test may lack. A failure is therefore kept as text for the
    // skip message, with errno read before another call can change it.
    explicit SmallTmpfs(const std::string& where) : where_(where) {
        fs::create_directories(where_);
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallTmpfs() {
        // A lazy unmount detaches the folder even if a file in it is still open. The mount is
        // local to the test body, so it is gone before the fixture's dir_ is destroyed.
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    // Remounting changes the size limit in place; files and open connections stay valid, so the
    // store can go on with the same file.
    bool Grow() { return ::mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT, "size=8m,mode=0755") == 0; }

    // Writes a filler file until the file system refuses; returns the bytes it took.
    std::size_t Fill() {
        const std::string filler = where_ + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::size_t total = 0;
        const std::string block(512, 'f');
        // If the filler cannot be opened, the loop is skipped and the result is 0, which the
        // caller's ASSERT_GT catches.
        while (fd >= 0) {
            const ssize_t written = ::write(fd, block.data(), block.size());
            // A full file system makes write return -1. A short write before that is counted by
            // the bytes it really took.
            if (written <= 0) break;
            total += static_cast<std::size_t>(written);
        }
        if (fd >= 0) ::close(fd);
        return total;
    }

private:
    std::string where_;
    bool mounted_ = false;
    std::string error_;
};

TEST_F(PrefsTemporaryTest, FullDiskKeepsValuesAndWritesThemWhenSpaceReturns) {
    SmallTmpfs disk(dir_.File("small"));
    if (!disk.Mounted()) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Error()
                     << "); the full-disk path is covered by the injected DiskFull cases";
    }
    const std::string path = dir_.File("small/progress.db");
    {
        PrefsStore store(path, RetryAtOnce());
        ASSERT_TRUE(store.SetInt("gold", 1));
        // Fills the disk only after "gold" is saved, so the store and its file exist before space
        // runs out.
        ASSERT_GT(disk.Fill(), 0u);
        WriteThreeValues(store, Expecting());
        EXPECT_FALSE(store.RetryPending());
        EXPECT_EQ(Log::Count("cannot write"), 1u);
        EXPECT_TRUE(Log::Contains("'" + path + "': database or disk is full")) << Log::Lines().back().text;

        ASSERT_TRUE(disk.Grow());
        // The filler file stays; the larger limit alone must be enough for the waiting values to
        // be written.
        EXPECT_TRUE(store.RetryPending());
        EXPECT_FALSE(store.IsDirty());
        EXPECT_EQ(Log::Count("recovered"), 1u);
    }
    // Opened while disk is still in scope, because unmounting discards everything on the tmpfs.
    PrefsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 1);
    ExpectThreeValues(reopened, Expecting());
    EXPECT_EQ(Log::Count("damaged"), 0u);
}

}  // namespace
}  // namespace varn

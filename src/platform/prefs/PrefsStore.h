#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace varn {

class StoreLock;

// The stored type of a key. The numbers are the `type` column of the store file and never change.
enum class PrefType : int { Int = 1, Float = 2, String = 3 };

const char* PrefTypeName(PrefType type);

// How far a write has travelled when Set* returns true.
enum class PrefsDurability {
    // In the operating system's hands: survives the game being killed or crashing at any moment.
    // A power cut may lose the last writes since the previous checkpoint, never the file.
    Process,
    // Synced to the disk on every write: survives a power cut too, at the cost of an fsync per write.
    PowerLoss,
};

struct PrefsOptions {
    PrefsDurability durability = PrefsDurability::Process;
    // Least time between two attempts to reach the file again after a failure. Writes on an open
    // connection always try at once; reopening and RetryPending() wait for this.
    std::chrono::milliseconds retryInterval{1000};
    // How long a write waits for another process that holds the file locked before giving up
    // for now (the value stays pending).
    std::chrono::milliseconds busyTimeout{100};
    // Name of a registered SQLite VFS to use instead of the default one (fault injection in tests).
    std::string vfs;
    // Only reads the file: nothing is created, moved aside or written, and writes fail. A file
    // that is not a store (or of a format this program does not know) is an open error.
    bool readOnly = false;
};

// The persistent key-value store behind saved progress.
//
// Values are int32, float or string, one per case-sensitive key. Reads are answered from memory
// and never touch the file; a read of an absent key returns the caller's default, and so does a
// read of a key that holds another type (GetInt of a float key returns the int default: values are
// never converted between types). A write replaces the value and its type.
//
// Durability: a Set* that returns true has reached the file (see PrefsDurability). The file is an
// SQLite database in WAL mode with one row per key; statements are prepared once at open.
//
// Failures, told apart by what they mean for the file:
// - Damaged (not a database, corrupt, failing integrity_check, a schema other than exactly the one
//   prefs table of our layout, or a directory at the path): found only at open. A file of an unknown format version (a
//   newer program's, say) is not damaged: it is read when it can be but never written or moved. The file and its
//   -wal/-shm are moved aside as `<name>.damaged-YYYYMMDD-HHMMSS`, an error names both, and a fresh store starts at the
//   original path.
// - Temporary (I/O error, disk full, read-only file or folder, locked): nothing is moved or wiped.
//   The value stays in memory and is marked pending, Set* returns false, one error is logged for
//   the whole episode, and pending keys are written again on later writes and on RetryPending().
//   When they reach the file an info line says the store recovered. After an I/O error the
//   connection is reopened and everything in memory is written again. A store that cannot be
//   opened at all runs from memory (with what it could read, if the file was readable) and keeps
//   trying.
//
// A store made with the default constructor has no file at all: every write succeeds in memory,
// nothing is ever pending, nothing is logged.
//
// Not thread-safe: the game calls it from the frame thread only.
class PrefsStore {
public:
    PrefsStore();
    explicit PrefsStore(std::string path, PrefsOptions options = {});
    ~PrefsStore();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // True when the value is on disk now; false when it is only in memory and pending.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool Has(std::string_view key) const;
    std::optional<PrefType> Type(std::string_view key) const;
    std::vector<std::string> Keys() const;  // sorted
    std::size_t Size() const { return values_.size(); }

    // Administration (the prefs command); the game never deletes. True when durable now.
    bool Delete(std::string_view key);
    bool DeleteAll();

    // Writes between BeginTransaction() and CommitTransaction() reach the file together, in one
    // transaction of the file, or not at all: a purchase (price and item) is never half saved,
    // whenever the game is killed. Reads see each write at once; Set* inside returns true (the
    // value is taken) and CommitTransaction() tells whether the whole lot is durable. Nested
    // pairs commit with the outermost one. Failed commits stay pending, still as one lot.
    void BeginTransaction() { ++transactionDepth_; }
    bool CommitTransaction();
    bool InTransaction() const { return transactionDepth_ > 0; }

    // Writes pending keys if any; cheap when nothing is pending, and reaches for the file at most
    // once per retry interval. True when nothing is pending afterwards.
    bool RetryPending() {
        if (!NeedsRetry()) return true;
        return RetryNow(/*force=*/false);
    }

    bool IsDirty() const { return !pending_.empty() || clearPending_; }
    std::size_t PendingCount() const { return pending_.size(); }
    // True when the file is open for writing; false while running from memory after a failure.
    bool IsConnected() const { return db_ != nullptr; }
    bool HasFile() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

    // Read-only stores: why the file could not be read, empty when it was (or is absent). A
    // store in use by another game process: the message saying so.
    const std::string& OpenError() const { return openError_; }
    // Another game process holds this store (see StoreLock): nothing is read from or written to
    // the file, and the command that opened it is expected to stop with OpenError().
    bool InUseElsewhere() const { return inUseElsewhere_; }

    // VARN_STORE if set, else $XDG_DATA_HOME/varn/progress.db, else $HOME/.local/share/varn/progress.db.
    static std::string DefaultPath();

    // What the tools accept as a key or string value (the game writes only its own keys): empty
    // when fine, else what is wrong ("is empty", "holds a tab or line break"). A key or value with
    // a tab or line break would break `prefs list`, whose lines are KEY<tab>TYPE<tab>VALUE.
    static constexpr std::size_t kMaxKeyLength = 256;
    static constexpr std::size_t kMaxTextBytes = 1024 * 1024;
    static std::string KeyProblem(std::string_view key);
    static std::string TextProblem(std::string_view text);
    // The store format this program reads and writes (the file's user_version; 0 is a new file).
    static constexpr int kFormatVersion = 1;

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    struct Statements;
    enum class OpenOutcome { Open, Damaged, Unavailable };

    const Value* Find(std::string_view key) const;
    Value& Slot(std::string_view key);
    bool Persist(std::string_view key);
    bool NeedsRetry() const {
        return HasFile() && !inUseElsewhere_ && transactionDepth_ == 0 && (db_ == nullptr || IsDirty());
    }
    bool RetryNow(bool force);
    bool RetryDue() const;

    void OpenAtStartup();
    bool TakeLock();
    void OpenReadOnly();
    bool Connect();
    OpenOutcome TryOpen(ValueMap& loaded);
    OpenOutcome Fail(OpenOutcome outcome, std::string message);
    OpenOutcome FailWithSqlite(int code);
    OpenOutcome Verify(int openCode, ValueMap& loaded, bool forWriting);
    OpenOutcome ReadSaved(ValueMap& loaded);
    int OpenForWriting();
    int OpenForReading();
    int QueryText(const char* sql, std::string& result);
    int Configure();
    int Prepare();
    int Load(ValueMap& loaded);
    void LoadRow(sqlite3_stmt* statement, ValueMap& loaded);
    void MergeLoaded(ValueMap& loaded);
    bool MoveAside();
    void CloseConnection();

    bool WriteRow(std::string_view key);
    bool WritePending();
    bool Step(sqlite3_stmt* statement);
    void WriteFailed();
    void NoteFailure();
    void NoteSuccess();
    std::string LastSqliteError() const;

    std::string path_;
    PrefsOptions options_;
    ValueMap values_;
    std::set<std::string, std::less<>> pending_;
    bool clearPending_ = false;

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::string openError_;   // read-only stores: why the file could not be read
    std::string failure_;     // what went wrong in the last failed attempt
    int failureCode_ = 0;     // SQLite's extended code for the last failed write
    bool inTrouble_ = false;  // an error has been logged for the current episode
    bool everAttempted_ = false;
    std::chrono::steady_clock::time_point lastAttempt_{};
    int transactionDepth_ = 0;
    std::shared_ptr<StoreLock> lock_;
    bool inUseElsewhere_ = false;
};

}  // namespace varn

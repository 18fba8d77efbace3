#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/PrintableText.h"
#include "platform/prefs/StoreLock.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// The columns of the table above as the check below lists them: name, declared type, not-null flag.
constexpr const char* kTableColumns =
    "SELECT group_concat(name || ' ' || type || ' ' || \"notnull\", ', ') FROM "
    "(SELECT name, type, \"notnull\" FROM pragma_table_info('prefs') ORDER BY cid)";
constexpr const char* kOwnColumns = "key TEXT 1, type INTEGER 1, value  0";
// Every row of the schema, exactly: one table of this name, type and text, and nothing else. SQLite
// reads names and keywords in any case, and a flipped bit ("tAble") still passes the integrity
// check, but then the table is neither listed nor found by name, every write lands where no read
// at open looks, and the player starts again with nothing each time.
constexpr const char* kSchemaRows =
    "SELECT group_concat(type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, ''), char(10)) FROM "
    "(SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY rowid)";
constexpr const char* kOwnSchema =
    "table prefs prefs CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr std::size_t kShownSchemaBytes = 160;
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsSpecialFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// The file exists but this process may not write it (permissions, or a read-only file system).
bool IsReadOnlyFile(const std::string& path) {
    return PathExists(path) && ::access(path.c_str(), W_OK) != 0 &&
           (errno == EACCES || errno == EROFS || errno == EPERM);
}

long long FileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// "file:" URI of a path, escaping what a URI would otherwise read as syntax.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<name>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"... when an earlier one (or its -wal/-shm) is there.
std::string DamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + TimeStamp();
    auto taken = [](const std::string& name) {
        return PathExists(name) || PathExists(name + "-wal") || PathExists(name + "-shm");
    };
    std::string name = base;
    for (int counter = 2; taken(name); ++counter) name = base + "-" + std::to_string(counter);
    return name;
}

// Text from the file for a log line: control characters escaped, cut at `limit` bytes.
std::string Printable(std::string_view text, std::size_t limit) {
    std::string shown = PrintableText::Escape(text, limit);
    if (text.size() > limit) shown += "...";
    return shown;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

}  // namespace

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

struct PrefsStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement : {upsert, remove, removeAll, begin, commit, rollback}) {
            sqlite3_finalize(statement);
        }
    }
};

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::string path, PrefsOptions options) : path_(std::move(path)), options_(std::move(options)) {
    if (!HasFile()) return;
    if (options_.readOnly) {
        OpenReadOnly();
    } else {
        OpenAtStartup();
    }
}

PrefsStore::~PrefsStore() {
    transactionDepth_ = 0;
    if (HasFile() && IsDirty() && !options_.readOnly && !inUseElsewhere_) {
        RetryNow(/*force=*/true);
        if (IsDirty()) {
            Log::Error("prefs: " + std::to_string(pending_.size()) + " value(s) could not be saved to '" + path_ +
                       "' before closing: " + failure_);
        }
    }
    CloseConnection();
}

// ---- reads ------------------------------------------------------------------------------------

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    const Value* value = Find(key);
    const int32_t* stored = value ? std::get_if<int32_t>(value) : nullptr;
    return stored ? *stored : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    const Value* value = Find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(fallback);
}

bool PrefsStore::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<PrefType> PrefsStore::Type(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) return std::nullopt;
    return static_cast<PrefType>(value->index() + 1);
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---- writes -----------------------------------------------------------------------------------

PrefsStore::Value& PrefsStore::Slot(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) return found->second;
    return values_.emplace(std::string(key), int32_t{0}).first->second;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    Slot(key) = static_cast<int32_t>(value);
    return Persist(key);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    Slot(key) = value;
    return Persist(key);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    Value& slot = Slot(key);
    if (auto* text = std::get_if<std::string>(&slot)) {
        text->assign(value);
    } else {
        slot = std::string(value);
    }
    return Persist(key);
}

bool PrefsStore::Delete(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
    // Deleted even when unknown in memory: a store that could not read its file may still hold it there.
    return Persist(key);
}

bool PrefsStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    if (!HasFile()) return true;
    if (options_.readOnly || inUseElsewhere_) return false;
    clearPending_ = true;
    return RetryNow(/*force=*/db_ != nullptr);
}

bool PrefsStore::CommitTransaction() {
    if (transactionDepth_ == 0) return !IsDirty();
    if (--transactionDepth_ > 0) return true;
    if (!HasFile() || inUseElsewhere_) return !inUseElsewhere_;
    if (options_.readOnly) return false;
    if (!IsDirty()) return true;
    return RetryNow(/*force=*/db_ != nullptr);
}

// Brings the file in line with memory for one key. The common case (healthy, nothing pending) is one
// prepared statement and no allocation.
bool PrefsStore::Persist(std::string_view key) {
    if (!HasFile()) return true;
    if (options_.readOnly || inUseElsewhere_) return false;
    if (transactionDepth_ > 0) {
        // Written with the rest of the transaction when it commits.
        pending_.emplace(key);
        return true;
    }
    if (db_ != nullptr && !IsDirty()) {
        if (WriteRow(key)) return true;
        pending_.emplace(key);
        WriteFailed();
        return false;
    }
    pending_.emplace(key);
    // An open connection is tried at once; reopening a lost file waits for the retry interval.
    RetryNow(/*force=*/db_ != nullptr);
    return pending_.find(key) == pending_.end() && !clearPending_;
}

bool PrefsStore::RetryDue() const {
    return !everAttempted_ || std::chrono::steady_clock::now() - lastAttempt_ >= options_.retryInterval;
}

bool PrefsStore::RetryNow(bool force) {
    if (options_.readOnly || inUseElsewhere_) return !IsDirty();
    if (!force && !RetryDue()) return !IsDirty();
    everAttempted_ = true;
    lastAttempt_ = std::chrono::steady_clock::now();
    if (db_ == nullptr && !Connect()) {
        NoteFailure();
        return false;
    }
    if (IsDirty() && !WritePending()) {
        WriteFailed();
        return false;
    }
    NoteSuccess();
    return true;
}

void PrefsStore::WriteFailed() {
    lastAttempt_ = std::chrono::steady_clock::now();
    NoteFailure();
    const int primary = failureCode_ & 0xff;
    if (primary == SQLITE_FULL || primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM) return;
    // Anything else may have left the connection unusable for good (the file deleted or replaced,
    // the device gone): start again from a fresh open, and since the file found then may not hold
    // what this one did, everything in memory is written to it.
    CloseConnection();
    for (const auto& entry : values_) pending_.insert(entry.first);
}

bool PrefsStore::WriteRow(std::string_view key) {
    sqlite3_stmt* statement = nullptr;
    const Value* value = Find(key);
    if (value == nullptr) {
        statement = statements_->remove;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Step(statement);
    }
    statement = statements_->upsert;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(statement, 2, static_cast<int>(value->index() + 1));
    if (const auto* number = std::get_if<int32_t>(value)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(value)) {
        // SQLite has no NaN: it is stored as NULL and read back as NaN.
        if (std::isnan(*real)) {
            sqlite3_bind_null(statement, 3);
        } else {
            sqlite3_bind_double(statement, 3, *real);
        }
    } else {
        const auto& text = std::get<std::string>(*value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Step(statement);
}

// All pending keys in one transaction: one sync for the lot, and never half of them.
bool PrefsStore::WritePending() {
    if (!Step(statements_->begin)) return false;
    bool ok = !clearPending_ || Step(statements_->removeAll);
    for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) ok = WriteRow(*key);
    if (ok) ok = Step(statements_->commit);
    if (!ok) {
        if (sqlite3_get_autocommit(db_) == 0) {
            const std::string cause = failure_;
            const int causeCode = failureCode_;
            Step(statements_->rollback);
            failure_ = cause;
            failureCode_ = causeCode;
        }
        return false;
    }
    pending_.clear();
    clearPending_ = false;
    return true;
}

bool PrefsStore::Step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) {
        failure_ = LastSqliteError();
        failureCode_ = sqlite3_extended_errcode(db_);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

void PrefsStore::NoteFailure() {
    if (inTrouble_) return;
    inTrouble_ = true;
    Log::Error("prefs: cannot write '" + path_ + "': " + failure_ +
               ". Values are kept in memory and saved once the store is writable again.");
}

void PrefsStore::NoteSuccess() {
    if (!inTrouble_) return;
    inTrouble_ = false;
    Log::Info("prefs: store '" + path_ + "' recovered; pending values are saved.");
}

std::string PrefsStore::LastSqliteError() const {
    std::string message = sqlite3_errmsg(db_);
    const int system = sqlite3_system_errno(db_);
    if (system != 0) message += std::string(" (") + std::strerror(system) + ")";
    return message;
}

// ---- opening ----------------------------------------------------------------------------------

// Reads what the file holds and nothing else: an absent file is an empty store, anything that
// is not a readable store of a known format is an error for the caller to report.
void PrefsStore::OpenReadOnly() {
    if (!PathExists(path_)) return;
    if (IsDirectory(path_)) {
        openError_ = "a folder, not a store file";
        return;
    }
    if (IsSpecialFile(path_)) {
        openError_ = "not a regular file";
        return;
    }
    ValueMap loaded;
    if (ReadSaved(loaded) != OpenOutcome::Open) {
        openError_ = failure_.empty() ? "cannot be read" : failure_;
        return;
    }
    values_ = std::move(loaded);
}

// Another game process on the same store would undo this one's purse changes with its own (and
// the reverse): the second process keeps its hands off the file altogether.
bool PrefsStore::TakeLock() {
    std::string error;
    lock_ = StoreLock::Acquire(path_, error);
    if (lock_ != nullptr) return true;
    inUseElsewhere_ = true;
    openError_ = error;
    Log::Error("prefs: " + error + "; nothing is saved by this process.");
    return false;
}

void PrefsStore::OpenAtStartup() {
    if (!TakeLock()) return;
    everAttempted_ = true;
    lastAttempt_ = std::chrono::steady_clock::now();
    if (!Connect()) NoteFailure();
}

bool PrefsStore::Connect() {
    ValueMap loaded;
    OpenOutcome outcome = TryOpen(loaded);
    if (outcome == OpenOutcome::Damaged && MoveAside()) {
        loaded.clear();
        outcome = TryOpen(loaded);
    }
    MergeLoaded(loaded);
    return outcome == OpenOutcome::Open;
}

PrefsStore::OpenOutcome PrefsStore::Fail(OpenOutcome outcome, std::string message) {
    failure_ = std::move(message);
    CloseConnection();
    return outcome;
}

PrefsStore::OpenOutcome PrefsStore::FailWithSqlite(int code) {
    return Fail(IsDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable, LastSqliteError());
}

PrefsStore::OpenOutcome PrefsStore::TryOpen(ValueMap& loaded) {
    CloseConnection();
    const fs::path folder = fs::path(path_).parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error)
        return Fail(OpenOutcome::Unavailable, "cannot create folder '" + folder.string() + "': " + error.message());
    // A folder at the path is someone's folder (a mistyped store path, $HOME): never moved aside.
    if (IsDirectory(path_)) return Fail(OpenOutcome::Unavailable, "a folder, not a store file");
    // A device or pipe (someone pointed the store at /dev/null) is never moved aside.
    if (IsSpecialFile(path_)) return Fail(OpenOutcome::Unavailable, "not a regular file");
    // SQLite would only say it cannot open the file; the cause is the folder.
    if (!PathExists(path_)) {
        const std::string where = folder.empty() ? std::string(".") : folder.string();
        if (::access(where.c_str(), W_OK) != 0) {
            return Fail(OpenOutcome::Unavailable,
                        "cannot create the store in folder '" + where + "': " + std::strerror(errno));
        }
    }

    if (IsReadOnlyFile(path_)) {
        if (ReadSaved(loaded) == OpenOutcome::Damaged) return OpenOutcome::Damaged;
        return Fail(OpenOutcome::Unavailable,
                    std::string(sqlite3_errstr(SQLITE_READONLY)) + " (the file is read-only)");
    }
    OpenOutcome outcome = Verify(OpenForWriting(), loaded, /*forWriting=*/true);
    if (outcome == OpenOutcome::Open) {
        const int code = Configure();
        outcome = code == SQLITE_OK ? OpenOutcome::Open : FailWithSqlite(code);
    }
    if (outcome == OpenOutcome::Unavailable && loaded.empty() && PathExists(path_)) {
        // Show what was saved even though nothing can be written now (a read-only folder, say).
        const std::string cause = failure_;
        ReadSaved(loaded);
        failure_ = cause;
    }
    if (outcome == OpenOutcome::Open) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return outcome;
}

// Checks the freshly opened file and reads every row, writing nothing.
PrefsStore::OpenOutcome PrefsStore::Verify(int openCode, ValueMap& loaded, bool forWriting) {
    if (openCode != SQLITE_OK) {
        if (db_ == nullptr) return Fail(OpenOutcome::Unavailable, sqlite3_errstr(openCode));
        return FailWithSqlite(openCode);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(options_.busyTimeout.count()));
    // Until the file has passed its checks, closing must leave a -wal alone: it may hold the newest
    // saved values and has to be moved aside with a damaged file, not folded into it or deleted.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string verdict;
    // The full check, not quick_check: a table whose rows are out of key order passes the quick
    // one, takes writes and then loses them (the row written lands where no read finds it). A
    // store is small, so the full check costs next to nothing.
    int code = QueryText("PRAGMA integrity_check(1)", verdict);
    if (code != SQLITE_OK) return FailWithSqlite(code);
    if (verdict != "ok") return Fail(OpenOutcome::Damaged, "integrity check failed: " + verdict);
    std::string version;
    code = QueryText("PRAGMA user_version", version);
    if (code != SQLITE_OK) return FailWithSqlite(code);
    if (version != "0" && version != std::to_string(kFormatVersion)) {
        // Written by another program (or a newer version of this one): neither damaged nor ours.
        return Fail(OpenOutcome::Unavailable, "the store format version is " + version + ", this program knows " +
                                                  std::to_string(kFormatVersion));
    }
    std::string schema;
    code = QueryText(kSchemaRows, schema);
    if (code != SQLITE_OK) return FailWithSqlite(code);
    if (!schema.empty() && schema != kOwnSchema) {
        return Fail(OpenOutcome::Damaged,
                    "unexpected schema: '" + Printable(schema, kShownSchemaBytes) + "', expected '" + kOwnSchema + "'");
    }
    std::string columns;
    code = QueryText(kTableColumns, columns);
    if (code != SQLITE_OK) return FailWithSqlite(code);
    if (!columns.empty() && columns != kOwnColumns) {
        // Another layout (an extra NOT NULL column, say) may still be read, but then every write
        // fails for ever and nothing the player does is kept: it is not a store of ours.
        return Fail(OpenOutcome::Damaged, "unexpected table layout: columns " + columns + ", expected " + kOwnColumns);
    }
    code = Load(loaded);
    if ((code & 0xff) == SQLITE_ERROR)
        return Fail(OpenOutcome::Damaged, "unexpected table layout: " + LastSqliteError());
    if (code != SQLITE_OK) return FailWithSqlite(code);
    if (forWriting && sqlite3_db_readonly(db_, "main") == 1) {
        return Fail(OpenOutcome::Unavailable,
                    std::string(sqlite3_errstr(SQLITE_READONLY)) + " (the file is read-only)");
    }
    return OpenOutcome::Open;
}

PrefsStore::OpenOutcome PrefsStore::ReadSaved(ValueMap& loaded) {
    OpenOutcome outcome = Verify(OpenForReading(), loaded, /*forWriting=*/false);
    CloseConnection();
    return outcome;
}

int PrefsStore::OpenForWriting() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    return sqlite3_open_v2(path_.c_str(), &db_, flags, options_.vfs.empty() ? nullptr : options_.vfs.c_str());
}

// A read-only file is only read for what it holds. Without a -wal to replay it is opened immutable,
// so that no -wal or -shm is created next to it: SQLite gives those the main file's read-only mode,
// and they would keep the store read-only after the file itself became writable again.
int PrefsStore::OpenForReading() {
    const bool walHasData = FileSize(path_ + "-wal") > 0;
    const std::string uri = FileUri(path_) + (walHasData ? "?mode=ro" : "?immutable=1");
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    return sqlite3_open_v2(uri.c_str(), &db_, flags, options_.vfs.empty() ? nullptr : options_.vfs.c_str());
}

int PrefsStore::QueryText(const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            result = ColumnText(statement, 0);
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

int PrefsStore::Configure() {
    std::string mode;
    int code = QueryText("PRAGMA journal_mode=WAL", mode);
    if (code != SQLITE_OK) return code;
    if (mode != "wal") Log::Warning("prefs: '" + path_ + "' cannot use WAL mode, using journal mode " + mode);
    const bool powerLoss = options_.durability == PrefsDurability::PowerLoss;
    code = sqlite3_exec(db_, powerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
                        nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    std::string version;
    code = QueryText("PRAGMA user_version", version);
    if (code != SQLITE_OK) return code;
    if (version == "0") {
        const std::string set = "PRAGMA user_version=" + std::to_string(kFormatVersion);
        code = sqlite3_exec(db_, set.c_str(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return code;
    }
    return Prepare();
}

int PrefsStore::Prepare() {
    auto statements = std::make_unique<Statements>();
    const std::pair<sqlite3_stmt**, const char*> list[] = {
        {&statements->upsert, kUpsert},          {&statements->remove, kDelete},  {&statements->removeAll, kDeleteAll},
        {&statements->begin, "BEGIN IMMEDIATE"}, {&statements->commit, "COMMIT"}, {&statements->rollback, "ROLLBACK"},
    };
    for (const auto& [slot, sql] : list) {
        const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (code != SQLITE_OK) return code;
    }
    statements_ = std::move(statements);
    return SQLITE_OK;
}

int PrefsStore::Load(ValueMap& loaded) {
    std::string tables;
    // The schema has been checked to be exactly ours or empty (a new file).
    int code = QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tables);
    if (code != SQLITE_OK || tables == "0") return code;  // a new file: nothing saved yet
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) LoadRow(statement, loaded);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

void PrefsStore::LoadRow(sqlite3_stmt* statement, ValueMap& loaded) {
    const std::string_view rawKey = ColumnText(statement, 0);
    const int type = sqlite3_column_int(statement, 1);
    const int storage = sqlite3_column_type(statement, 2);
    auto skip = [&](const std::string& why) {
        Log::Warning("prefs: '" + path_ + "': key '" + Printable(rawKey, kMaxKeyLength) + "' ignored: " + why);
    };
    // Nothing the game or the tools write: a key that would break the one-line-per-key listing,
    // or a value beyond what the command line takes (a 300 MB row would otherwise sit in memory
    // for the whole game).
    if (const std::string problem = KeyProblem(rawKey); !problem.empty()) return skip("the key " + problem);
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
        const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement, 2));
        if (bytes > kMaxTextBytes) {
            return skip("its value of " + std::to_string(bytes) + " bytes is over the limit of " +
                        std::to_string(kMaxTextBytes));
        }
    }
    std::string key(rawKey);
    switch (static_cast<PrefType>(type)) {
        case PrefType::Int: {
            const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
            if (storage != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<int32_t>::max()) {
                return skip("not a 32-bit integer");
            }
            loaded.insert_or_assign(std::move(key), static_cast<int32_t>(number));
            return;
        }
        case PrefType::Float: {
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER && storage != SQLITE_NULL) {
                return skip("not a number");
            }
            const float real = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                      : static_cast<float>(sqlite3_column_double(statement, 2));
            loaded.insert_or_assign(std::move(key), real);
            return;
        }
        case PrefType::String:
            loaded.insert_or_assign(std::move(key), std::string(ColumnText(statement, 2)));
            return;
    }
    skip("unknown type " + std::to_string(type));
}

// Values loaded from the file fill in what memory does not already hold as a pending change.
void PrefsStore::MergeLoaded(ValueMap& loaded) {
    if (clearPending_) return;
    for (auto& [key, value] : loaded) {
        if (pending_.find(key) == pending_.end()) values_.insert_or_assign(key, std::move(value));
    }
}

bool PrefsStore::MoveAside() {
    const std::string reason = failure_;
    CloseConnection();
    const std::string target = DamagedName(path_);
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        failure_ = "cannot move the damaged file aside (" + reason + "): " + std::strerror(errno);
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path_ + suffix;
        if (PathExists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            Log::Warning("prefs: cannot move '" + from + "' aside: " + std::strerror(errno));
        }
    }
    Log::Error("prefs: store '" + path_ + "' is damaged (" + reason + "); moved it aside to '" + target +
               "' and started a fresh store.");
    return true;
}

void PrefsStore::CloseConnection() {
    statements_.reset();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---- what the tools accept ---------------------------------------------------------------------

std::string PrefsStore::KeyProblem(std::string_view key) {
    if (key.empty()) return "is empty";
    if (key.size() > kMaxKeyLength)
        return "is longer than " + std::to_string(kMaxKeyLength) + " characters (the limit)";
    if (std::any_of(key.begin(), key.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; })) {
        return "holds a tab, a line break or another control character";
    }
    return {};
}

std::string PrefsStore::TextProblem(std::string_view text) {
    if (text.size() > kMaxTextBytes) return "is longer than " + std::to_string(kMaxTextBytes) + " bytes (the limit)";
    if (text.find_first_of("\t\r\n") != std::string_view::npos) return "holds a tab or a line break";
    return {};
}

// ---- location ---------------------------------------------------------------------------------

std::string PrefsStore::DefaultPath() {
    if (const char* store = std::getenv("VARN_STORE"); store != nullptr && *store != '\0') return store;
    fs::path base;
    // Relative XDG paths are invalid by the XDG rules and ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code error;
        base = fs::current_path(error);
    }
    return (base / "varn" / "progress.db").string();
}

}  // namespace varn

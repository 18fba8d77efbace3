#include "packages/analytics/EventStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 200;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "logged_at TEXT NOT NULL, "
    "sdk TEXT NOT NULL, "
    "name TEXT NOT NULL, "
    "parameters TEXT NOT NULL DEFAULT '{}');"
    "CREATE INDEX IF NOT EXISTS events_by_name ON events(name);"
    "PRAGMA user_version=1;";

constexpr const char* kInsert = "INSERT INTO events(logged_at, sdk, name, parameters) VALUES(?1, ?2, ?3, ?4)";

// Filters are bound, and an absent filter binds NULL, which the condition lets through.
constexpr const char* kWhere =
    " WHERE (?1 IS NULL OR name = ?1) AND (?2 IS NULL OR logged_at >= ?2) AND (?3 IS NULL OR sdk = ?3)";

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call; the
// explicit length keeps any embedded zero bytes.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindOptional(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
    if (text) {
        BindText(statement, index, *text);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

// Every store still open, flushed when the process exits normally (std::exit included, which
// skips the destructors of objects on the stack).
std::vector<EventStore*>& OpenStores() {
    static std::vector<EventStore*> stores;
    return stores;
}

void FlushOpenStores() {
    for (EventStore* store : OpenStores()) store->Flush();
}

void Register(EventStore* store) {
    // The list exists before the exit handler is registered, so it is destroyed after it runs.
    std::vector<EventStore*>& stores = OpenStores();
    // Initialising a local static happens once, so the handler is registered a single time however
    // many stores open.
    static const bool registered = std::atexit(&FlushOpenStores) == 0;
    (void)registered;
    stores.push_back(store);
}

void Unregister(EventStore* store) {
    std::vector<EventStore*>& stores = OpenStores();
    stores.erase(std::remove(stores.begin(), stores.end(), store), stores.end());
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before the byte count, because fetching it may convert the value and
    // change its length.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

}  // namespace

EventStore::EventStore(std::string path, bool readOnly) : path_(std::move(path)) {
    // An empty path asks for memory directly; a file that fails to open ends up there too, even
    // when read-only was asked.
    if (path_.empty() || !OpenFile(readOnly)) OpenMemory();
    Register(this);
}

EventStore::~EventStore() {
    // Leaving the list first keeps the exit handler from reaching a store that is gone. The flush
    // needs the statement and connection that Close releases.
    Unregister(this);
    Flush();
    Close();
}

std::string EventStore::NowUtc() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    // Fixed-width fields, largest unit first, make text order match time order: T09:05:03.007Z
    // sorts before T10:00:00.000Z on the same day, and the since filter relies on this.
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

std::string EventStore::LastError() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

namespace {

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The file exists but this process may not write it (permissions, a read-only file system).
bool IsReadOnlyFile(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0 &&
           (errno == EACCES || errno == EROFS || errno == EPERM);
}

// The schema rows of an event store, sorted by name: the table, its index and the counter table of
// AUTOINCREMENT. The index and the counter may be missing (made again by the set-up); nothing
// else may be there, and what is there must read exactly so, case included.
constexpr const char* kSchemaRows =
    "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, '') FROM sqlite_schema ORDER BY name";
constexpr const char* kOwnTable =
    "table events events CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, logged_at TEXT NOT NULL, "
    "sdk TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL DEFAULT '{}')";
constexpr const char* kOwnIndex = "index events_by_name events CREATE INDEX events_by_name ON events(name)";
constexpr const char* kOwnCounter = "table sqlite_sequence sqlite_sequence CREATE TABLE sqlite_sequence(name,seq)";

bool IsOwnSchema(const std::vector<std::string>& rows) {
    if (rows.empty()) return true;  // a new file
    std::vector<std::string> rest = rows;
    auto take = [&rest](const char* row) {
        auto found = std::find(rest.begin(), rest.end(), row);
        if (found == rest.end()) return false;
        rest.erase(found);
        return true;
    };
    if (!take(kOwnTable)) return false;
    take(kOwnIndex);
    take(kOwnCounter);
    return rest.empty();
}

}  // namespace

bool EventStore::OpenFile(bool readOnly) {
    std::error_code error;
    if (fs::is_directory(path_, error)) {
        // Someone's folder at the path: never moved aside.
        if (!readOnly)
            Log::Error("event store: '" + path_ + "' is a folder, not an event store; events stay in memory");
        return false;
    }
    // A read-only file is read for what it holds and kept as it is: its events stay listed.
    const bool writable = !readOnly && !IsReadOnlyFile(path_);
    if (!readOnly) fs::create_directories(fs::path(path_).parent_path(), error);
    const int flags = writable ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(ReadingUri(writable).c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        if (!readOnly)
            Log::Error("event store: cannot open '" + path_ + "' (" + LastError() + "); events stay in memory");
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold its -wal into it or delete it: a
    // file moved aside goes whole.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const Layout layout = CheckLayout();
    if (layout == Layout::Ours || layout == Layout::New)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (layout == Layout::NotOurs) {
        if (!writable) {
            if (!readOnly)
                Log::Error("event store: '" + path_ + "' is not an event store of this game (" + lastError_ +
                           "); it is read-only, so it is left as it is and events stay in memory");
            Close();
            return false;
        }
        Log::Error("event store: '" + path_ + "' is not an event store of this game (" + lastError_ +
                   "); moving it aside and starting a fresh one");
        Close();
        MoveAside();
        if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK || !CreateSchema()) {
            Log::Error("event store: cannot create '" + path_ + "' (" + LastError() + "); events stay in memory");
            Close();
            return false;
        }
        onDisk_ = true;
        return true;
    }
    onDisk_ = true;
    if (readOnly) {
        // A tool reading: an unreadable file is reported by the tool; nothing is ever written.
        if (layout != Layout::Ours) {
            Close();
            onDisk_ = false;
            return false;
        }
        return true;
    }
    if (!writable) {
        schemaReady_ = layout == Layout::Ours && PrepareInsert();
        return true;
    }
    // A passing condition (a full disk, an I/O error, a lock) is no reason to doubt the file: the
    // set-up is tried again at a later flush, with the events kept in memory until then.
    if (layout == Layout::Unreadable || !CreateSchema()) {
        if (layout != Layout::Unreadable) lastError_ = LastError();
        Log::Error("event store: cannot set up '" + path_ + "' (" + lastError_ +
                   "); events wait in memory and are written once it can be");
        writeFailureLogged_ = true;
    }
    return true;
}

// A file this process may not write is opened without a -wal or -shm of its own beside it (it
// could not make them): immutable when there is no -wal to replay, else read-only.
std::string EventStore::ReadingUri(bool writable) const {
    std::string uri = "file:";
    for (const unsigned char c : path_) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    if (writable) return uri;
    std::error_code error;
    const auto walSize = fs::file_size(path_ + "-wal", error);
    return uri + (!error && walSize > 0 ? "?mode=ro" : "?immutable=1");
}

bool EventStore::OpenMemory() {
    onDisk_ = false;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !CreateSchema()) {
        Close();
        return false;
    }
    return true;
}

EventStore::Layout EventStore::CheckLayout() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, kSchemaRows, -1, &statement, nullptr);
    std::vector<std::string> rows;
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ColumnText(statement, 0));
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    lastError_ = LastError();
    sqlite3_finalize(statement);
    if (code != SQLITE_OK) return IsDamageCode(code) ? Layout::NotOurs : Layout::Unreadable;
    if (!IsOwnSchema(rows)) {
        lastError_ = "unexpected schema";
        return Layout::NotOurs;
    }
    return rows.empty() ? Layout::New : Layout::Ours;
}

bool EventStore::CreateSchema() {
    char* message = nullptr;
    // Write-ahead mode with unsynced commits: a commit is in the file (through the operating
    // system) when it returns, at no disk sync on the game's thread. The store opens on the
    // first event, inside a frame, so setting it up syncs nothing either: a file torn by a
    // power cut right then is moved aside and made again like any damaged one.
    const std::string setup = path_.empty() ? std::string(kSchema)
                                            : std::string("PRAGMA synchronous=OFF;PRAGMA journal_mode=WAL;") + kSchema +
                                                  "PRAGMA synchronous=NORMAL;";
    int code = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (code != SQLITE_OK) return false;
    schemaReady_ = PrepareInsert();
    return schemaReady_;
}

bool EventStore::PrepareInsert() {
    if (insert_ != nullptr) return true;
    return sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) == SQLITE_OK;
}

// Set-up that failed on a passing condition, tried again at most once a second.
bool EventStore::EnsureReady() {
    if (schemaReady_) return true;
    if (db_ == nullptr) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastSetupAttempt_ < std::chrono::seconds(1)) return false;
    lastSetupAttempt_ = now;
    const Layout layout = CheckLayout();
    if (layout == Layout::Unreadable || layout == Layout::NotOurs) return false;
    if (!CreateSchema()) {
        lastError_ = LastError();
        return false;
    }
    return true;
}

// The -wal and -shm go with the file: the -wal may hold the last committed events.
void EventStore::MoveAside() {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::string target = path_ + ".damaged-" + std::to_string(n);
        if (fs::exists(target, error) || fs::exists(target + "-wal", error)) continue;
        fs::rename(path_, target, error);
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(path_ + suffix, error)) fs::rename(path_ + suffix, target + suffix, error);
        }
        return;
    }
}

void EventStore::Close() {
    // sqlite3_close refuses while a statement is unfinalised, so the insert goes first. Clearing
    // both pointers makes a second Close harmless.
    if (insert_ != nullptr) sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool EventStore::Append(StoredEvent event) {
    if (db_ == nullptr) return false;
    if (event.loggedAt.empty()) event.loggedAt = NowUtc();
    if (unwritten_.size() >= kMaxUnwritten) unwritten_.erase(unwritten_.begin());
    unwritten_.push_back(std::move(event));
    return true;
}

bool EventStore::Flush() {
    if (unwritten_.empty()) return true;
    if (db_ == nullptr) return false;
    if (!EnsureReady()) {
        ReportWriteFailure();
        return false;
    }
    if (!WriteBatch()) {
        ReportWriteFailure();
        return false;
    }
    unwritten_.clear();
    writeFailureLogged_ = false;
    return true;
}

bool EventStore::WriteBatch() {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto event = unwritten_.begin(); ok && event != unwritten_.end(); ++event) ok = InsertRow(*event);
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return true;
    // The cause is kept before the rollback: SQLite has often rolled back by itself already (a
    // full disk does), and a second rollback would only say that no transaction is active.
    lastError_ = LastError();
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool EventStore::InsertRow(const StoredEvent& event) {
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    BindText(insert_, 1, event.loggedAt);
    BindText(insert_, 2, event.sdk);
    BindText(insert_, 3, event.name);
    BindText(insert_, 4, event.parameters);
    const int code = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    return code == SQLITE_DONE;
}

void EventStore::ReportWriteFailure() {
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    Log::Error("event store: cannot write to '" + path_ + "' (" + lastError_ + "); " +
               std::to_string(unwritten_.size()) + " events wait in memory for the next try");
}

std::vector<StoredEvent> EventStore::Query(const EventQuery& query) {
    std::vector<StoredEvent> out;
    Flush();
    if (db_ == nullptr) return out;
    sqlite3_stmt* statement = nullptr;
    // Ids follow the order of writing, so an attribution record that waited may come after events
    // with a later logged_at.
    std::string sql = std::string("SELECT id, logged_at, sdk, name, parameters FROM events") + kWhere + " ORDER BY id";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return out;
    BindOptional(statement, 1, query.name);
    BindOptional(statement, 2, query.since);
    BindOptional(statement, 3, query.sdk);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        StoredEvent event;
        event.id = sqlite3_column_int64(statement, 0);
        event.loggedAt = ColumnText(statement, 1);
        event.sdk = ColumnText(statement, 2);
        event.name = ColumnText(statement, 3);
        event.parameters = ColumnText(statement, 4);
        out.push_back(std::move(event));
    }
    sqlite3_finalize(statement);
    return out;
}

// Shares kWhere with Query, so the same filters select the same rows. Zero also stands for a
// closed database or a failed statement.
long long EventStore::Count(const EventQuery& query) {
    Flush();
    if (db_ == nullptr) return 0;
    sqlite3_stmt* statement = nullptr;
    std::string sql = std::string("SELECT COUNT(*) FROM events") + kWhere;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return 0;
    BindOptional(statement, 1, query.name);
    BindOptional(statement, 2, query.since);
    BindOptional(statement, 3, query.sdk);
    long long count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return count;
}

}  // namespace varn

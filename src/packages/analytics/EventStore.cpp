/*
 * Keeps analytics events in an SQLite database, with a memory queue in front. Append only queues;
 * Flush writes the queue in one transaction and empties it on success, so a failed batch waits for
 * the next try. Query and Count flush first, so they see queued events once the write succeeds.
 * Opening tries the file, moves a damaged one aside, and falls back to a database in memory. The
 * prepared insert doubles as the sign that the store can take events: it is null in a read-only
 * file store and after a failed open.
 */
#include "packages/analytics/EventStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

bool EventStore::OpenFile(bool readOnly) {
    std::error_code error;
    if (!readOnly) fs::create_directories(fs::path(path_).parent_path(), error);
    int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // SQLite usually hands back a connection even when opening fails, so the error is read from it
    // first and Close then releases it.
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        if (!readOnly)
            Log::Error("event store: cannot open '" + path_ + "' (" + LastError() + "); events stay in memory");
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (readOnly) {
        // A read-only file is not moved aside or given a schema; without an events table it still
        // opens, and queries then return nothing.
        if (HasExpectedLayout()) {
            onDisk_ = true;
            return true;
        }
        Close();
        return false;
    }
    // The layout is checked before the schema is applied, as CREATE TABLE IF NOT EXISTS would
    // accept an events table with other columns.
    if (!HasExpectedLayout() || !CreateSchema()) {
        Log::Error("event store: '" + path_ + "' is not an event store of this game (" + LastError() +
                   "); moving it aside and starting a fresh one");
        Close();
        MoveAside();
        if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK || !CreateSchema()) {
            Log::Error("event store: cannot create '" + path_ + "' (" + LastError() + "); events stay in memory");
            Close();
            return false;
        }
    }
    onDisk_ = true;
    return true;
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

bool EventStore::HasExpectedLayout() {
    // A database whose header cannot be read fails here; an empty file (a new one) has no
    // tables at all and is fine.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table' AND name='events'", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return false;
    }
    int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (step == SQLITE_DONE) return true;
    if (step != SQLITE_ROW) return false;
    // The table exists: it must have our columns.
    if (sqlite3_prepare_v2(db_, "SELECT id, logged_at, sdk, name, parameters FROM events LIMIT 0", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_finalize(statement);
    return true;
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
    return sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) == SQLITE_OK;
}

void EventStore::MoveAside() {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::string target = path_ + ".damaged-" + std::to_string(n);
        // Takes the first free number: if .damaged-1 exists, the file becomes .damaged-2.
        if (fs::exists(target, error)) continue;
        fs::rename(path_, target, error);
        // Left behind, the old write-ahead log could be taken for that of the new database at the
        // same path.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(path_ + suffix, error);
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
    if (insert_ == nullptr) return false;
    if (event.loggedAt.empty()) event.loggedAt = NowUtc();
    // At the limit the oldest event makes room, so the queue stays bounded while writes fail.
    if (unwritten_.size() >= kMaxUnwritten) unwritten_.erase(unwritten_.begin());
    unwritten_.push_back(std::move(event));
    return true;
}

// True means nothing is left to write, including when the queue was empty; false leaves the queue
// intact for another try.
bool EventStore::Flush() {
    if (unwritten_.empty()) return true;
    if (insert_ == nullptr) return false;
    if (!WriteBatch()) {
        ReportWriteFailure();
        return false;
    }
    unwritten_.clear();
    writeFailureLogged_ = false;
    return true;
}

bool EventStore::WriteBatch() {
    // IMMEDIATE takes the write lock at the start, so contention with another writer shows up here
    // rather than midway through the inserts.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const StoredEvent& event : unwritten_) {
        if (!InsertRow(event)) {
            // Undoing the rows already inserted matters because the whole queue is sent again: if
            // the third of five fails, the first two would otherwise be stored twice.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // A failed commit can leave the transaction open, which would make the next BEGIN fail.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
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
    Log::Error("event store: cannot write to '" + path_ + "' (" + LastError() + "); " +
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

#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "packages/analytics/EventQuery.h"
#include "packages/analytics/StoredEvent.h"

struct sqlite3;
struct sqlite3_stmt;

namespace varn {

// The local event store of the two analytics SDKs: an SQLite file of its own (see
// docs/services.md for the schema), or a database in memory when the path is empty.
//
// Names and parameters are bound to prepared statements, never spliced into SQL. Only a file
// that is not an event store (not a database, corrupt, or of another schema, read exactly) is
// moved aside, whole with its -wal and -shm, as "<name>.damaged-N", and a fresh one made. A
// passing condition (a full disk, a file size limit, an I/O error, a lock) keeps the events in
// memory and tries again at later flushes, logging its real cause once; a read-only file is read
// and left alone; a file that cannot be opened at all leaves the store in memory. The game goes on. Not thread-safe:
// the main thread writes, tools read.
//
// Writes are batched: Append keeps the event in memory and Flush writes everything kept in one
// transaction (the analytics service flushes once per frame; queries, closing and a normal exit
// of the process flush too). A file store runs in write-ahead mode with commits that are not
// synced one by one, so a commit costs no disk sync: a batch once committed survives the
// process being killed, only an operating-system crash or power cut may lose the last ones.
class EventStore {
public:
    explicit EventStore(std::string path = {}, bool readOnly = false);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return db_ != nullptr; }
    // True when the rows go to the file at Path() (false in memory, also after a failure).
    bool IsOnDisk() const { return onDisk_; }

    // Keeps one event for the next flush; `loggedAt` is filled with the current UTC time when
    // empty. False when the store is not open.
    bool Append(StoredEvent event);
    // Writes the kept events in one transaction. On failure (logged once) they are kept for
    // the next flush, up to kMaxUnwritten; beyond that the oldest go.
    bool Flush();
    std::size_t UnwrittenCount() const { return unwritten_.size(); }
    // Both flush first, so they see every event appended.
    std::vector<StoredEvent> Query(const EventQuery& query);
    long long Count(const EventQuery& query);

    static constexpr std::size_t kMaxUnwritten = 10000;

    // The current UTC time as stored ("2026-12-23T08:57:22.123Z").
    static std::string NowUtc();

private:
    enum class Layout { New, Ours, NotOurs, Unreadable };
    bool OpenFile(bool readOnly);
    std::string ReadingUri(bool writable) const;
    bool OpenMemory();
    Layout CheckLayout();
    bool CreateSchema();
    bool PrepareInsert();
    bool EnsureReady();
    void MoveAside();
    void Close();
    std::string LastError() const;
    bool WriteBatch();
    bool InsertRow(const StoredEvent& event);
    void ReportWriteFailure();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool onDisk_ = false;
    bool writeFailureLogged_ = false;
    bool schemaReady_ = false;
    std::string lastError_;  // the cause of the last failure, as SQLite gave it
    std::chrono::steady_clock::time_point lastSetupAttempt_{};
    std::vector<StoredEvent> unwritten_;
};

}  // namespace varn

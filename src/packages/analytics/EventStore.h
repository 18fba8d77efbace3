#pragma once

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
// Names and parameters are bound to prepared statements, never spliced into SQL. A file that
// is not a database of this layout is moved aside as "<name>.damaged-N" and a fresh one made;
// a file that cannot be opened at all leaves the store in memory. Either is logged once, and
// the game goes on. Not thread-safe: the main thread writes, tools read.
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

    // Appends one event; `loggedAt` is filled with the current UTC time when empty.
    bool Append(StoredEvent event);
    std::vector<StoredEvent> Query(const EventQuery& query) const;
    long long Count(const EventQuery& query) const;

    // The current UTC time as stored ("2026-12-23T08:57:22.123Z").
    static std::string NowUtc();

private:
    bool OpenFile(bool readOnly);
    bool OpenMemory();
    bool CreateSchema();
    bool HasExpectedLayout();
    void MoveAside();
    void Close();
    std::string LastError() const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool onDisk_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace varn

#pragma once

#include <memory>
#include <string>

namespace varn {

// One game process per store: two processes writing one store would each keep their own copy of
// the purses in memory, and the later write of either would undo the other's spending or
// earnings. The lock is an advisory lock (flock) on "<store>.lock" beside the store file; the
// kernel drops it when the process ends, however it ends, so a killed game never leaves the store
// locked. The file holds the holder's process id for the message the second process gives.
//
// Within one process every store on the same path shares one lock, so closing and reopening the
// store (as scenes and tests do) never locks the process out of its own file.
class StoreLock {
public:
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // The lock of the store at `storePath` for this process, taken now or shared with an earlier
    // holder in the same process. Null when another process holds it: `error` then says which
    // ("the store '...' is in use by another game process (pid 1234)"). When the lock file cannot
    // be made at all (a read-only folder), the store cannot be written either and is left to its
    // own failure handling: a lock without a file is returned.
    static std::shared_ptr<StoreLock> Acquire(const std::string& storePath, std::string& error);

    static std::string LockPath(const std::string& storePath);

private:
    explicit StoreLock(std::string key, int fd) : key_(std::move(key)), fd_(fd) {}

    std::string key_;
    int fd_ = -1;
};

}  // namespace varn

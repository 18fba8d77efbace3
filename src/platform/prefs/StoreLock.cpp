#include "platform/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>

namespace varn {
namespace {

namespace fs = std::filesystem;

struct Held {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<StoreLock>> locks;
};

// Never destroyed: a store kept in a static (the engine-wide one) releases its lock during exit,
// after function-level statics made later would already be gone.
Held& Registry() {
    static Held* held = new Held;
    return *held;
}

std::string KeyOf(const std::string& storePath) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(storePath, ec);
    return (ec ? fs::path(storePath) : absolute).lexically_normal().string();
}

std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < size && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
    return pid.empty() ? std::string() : " (pid " + pid + ")";
}

void WriteHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;  // the pid is only for the other process's message
    }
}

}  // namespace

std::string StoreLock::LockPath(const std::string& storePath) {
    return storePath + ".lock";
}

std::shared_ptr<StoreLock> StoreLock::Acquire(const std::string& storePath, std::string& error) {
    error.clear();
    Held& held = Registry();
    std::lock_guard<std::mutex> guard(held.mutex);
    const std::string key = KeyOf(storePath);
    if (auto existing = held.locks[key].lock()) return existing;

    std::error_code ec;
    const fs::path folder = fs::path(storePath).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    const std::string path = LockPath(storePath);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        std::shared_ptr<StoreLock> unlocked(new StoreLock(key, -1));
        held.locks[key] = unlocked;
        return unlocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool contended = errno == EWOULDBLOCK;
        if (contended) {
            error = "the store '" + storePath + "' is in use by another game process" + HolderOf(fd) +
                    "; close that one first";
            ::close(fd);
            return nullptr;
        }
    } else {
        WriteHolder(fd);
    }
    std::shared_ptr<StoreLock> lock(new StoreLock(key, fd));
    held.locks[key] = lock;
    return lock;
}

StoreLock::~StoreLock() {
    Held& held = Registry();
    std::lock_guard<std::mutex> guard(held.mutex);
    auto found = held.locks.find(key_);
    if (found != held.locks.end() && found->second.expired()) held.locks.erase(found);
    // Closing drops the flock; the file stays, since removing it would race with a process
    // that has just opened it to wait for the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace varn

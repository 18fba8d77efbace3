/*
 * Keeps one process-wide list of store and companion path pairs behind a mutex, and deletes a
 * companion once its store file is gone. Track and RemoveOrphans take the lock and then sweep the
 * list. The list is a function-local static, so its destructor sweeps one last time at a normal
 * exit.
 */
#include "packages/analytics/StoreCompanion.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace varn {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultStoreStem = "progress";

struct Tracked {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> companions;  // store, companion

    ~Tracked() { RemoveOrphansLocked(); }

    // Track and RemoveOrphans call this with the mutex held. It must not lock again, because
    // std::mutex is not recursive.
    void RemoveOrphansLocked() {
        std::error_code error;
        auto orphaned = [&error](const std::pair<std::string, std::string>& entry) {
            if (fs::exists(entry.first, error)) return false;
            // SQLite can leave -wal, -shm and -journal files beside a database, so they go with
            // it. A file that does not exist is no error for fs::remove.
            for (const char* suffix : {"", "-wal", "-shm", "-journal", ".tmp"})
                fs::remove(entry.second + suffix, error);
            return true;
        };
        companions.erase(std::remove_if(companions.begin(), companions.end(), orphaned), companions.end());
    }
};

Tracked& Shared() {
    static Tracked tracked;
    return tracked;
}

}  // namespace

// The folder of the store is kept: "saves/slot2.db" with "events.db" gives
// "saves/slot2-events.db".
std::string StoreCompanion::PathBeside(const std::string& storePath, const std::string& fileName) {
    if (storePath.empty()) return {};
    fs::path store(storePath);
    std::string stem = store.stem().string();
    std::string name = stem == kDefaultStoreStem ? fileName : stem + "-" + fileName;
    return (store.parent_path() / name).string();
}

void StoreCompanion::Track(const std::string& storePath, const std::string& companionPath) {
    Tracked& tracked = Shared();
    std::lock_guard<std::mutex> lock(tracked.mutex);
    // The sweep comes before the new pair is added, so this call cannot remove the companion it is
    // recording.
    tracked.RemoveOrphansLocked();
    auto entry = std::make_pair(storePath, companionPath);
    if (std::find(tracked.companions.begin(), tracked.companions.end(), entry) == tracked.companions.end()) {
        tracked.companions.push_back(std::move(entry));
    }
}

void StoreCompanion::RemoveOrphans() {
    Tracked& tracked = Shared();
    std::lock_guard<std::mutex> lock(tracked.mutex);
    tracked.RemoveOrphansLocked();
}

}  // namespace varn

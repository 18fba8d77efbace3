#pragma once

#include <string>

namespace varn {

// Files the services keep beside the saved-progress store (the event store, the remote
// configuration cache). Beside the default store "progress.db" a companion is named as given
// ("events.db"); beside any other store "<stem>.db" it is "<stem>-events.db", so that two stores
// in one folder never share one.
//
// A companion belongs to its store: once the store file is gone (a scratch store removed by
// the tool that made it), the companions this process made for it are removed too, when the
// next companion is asked for and when the process ends. Companions of a store that still
// exists are never touched.
class StoreCompanion {
public:
    // Empty when the store has no file (a store in memory keeps its companions in memory).
    static std::string PathBeside(const std::string& storePath, const std::string& fileName);
    // Records that `companionPath` was made for `storePath`.
    static void Track(const std::string& storePath, const std::string& companionPath);
    // Removes the tracked companions whose store file no longer exists.
    static void RemoveOrphans();
};

}  // namespace varn

#pragma once

#include <string>

namespace varn {

// A folder of this process's own in the temporary folder, for a scratch store and its companions
// (write-ahead log, lock, event store, remote cache). A fixed or guessable name there would let
// anyone plant a symbolic link under it beforehand and have the game write into the link's target;
// this one is made by mkdtemp (a new name nobody could have taken, only this user may enter it),
// and each file in it is created exclusively. Removed with everything in it when destroyed.
class PrivateFolder {
public:
    // `prefix` names the folder ("varn-scenario" gives ".../varn-scenario-Ab12Cd"). Valid() is
    // false, and Error() says why, when no folder could be made.
    explicit PrivateFolder(const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool Valid() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

    // Creates the empty file `name` in the folder, refusing anything already there (a link
    // included), and returns its path; empty, with Error() set, when that fails. An empty file
    // is a valid new store.
    std::string NewFile(const std::string& name);
    // Removes the file and its store companions ("-wal", "-shm", "-journal", ".lock").
    void RemoveStoreFiles(const std::string& file);

private:
    std::string path_;
    std::string error_;
};

}  // namespace varn

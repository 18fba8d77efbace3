/*
 * Points the process-wide Prefs at a throwaway database for one test; the process id in the file
 * name keeps parallel runs apart.
 */
#include "TempStore.h"

#include <unistd.h>

#include "platform/prefs/Prefs.h"

namespace varn::test {

TempStore::TempStore(const std::string& name)
    : path_(std::filesystem::temp_directory_path() /
            ("varn-client-test-" + name + "-" + std::to_string(static_cast<long>(getpid())) + ".db")) {
    std::filesystem::remove(path_);
    Prefs::Open(path_.string());
}

TempStore::~TempStore() {
    Prefs::Close();
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(path_.string() + suffix, ignored);
}

}  // namespace varn::test

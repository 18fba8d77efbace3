#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace varn::fuzz {

// A folder of the process's own for targets that read files, removed at exit. In memory when
// the machine has /dev/shm and TMPDIR does not say otherwise: the store syncs its file on
// every commit, and on a disk that alone would slow fuzzing a hundredfold.
inline const std::filesystem::path& ScratchFolder(const char* purpose) {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path path;
        explicit Folder(const char* name) {
            std::error_code ec;
            const char* tmpdir = std::getenv("TMPDIR");
            const bool useShm = (tmpdir == nullptr || *tmpdir == '\0') && fs::is_directory("/dev/shm", ec) &&
                                ::access("/dev/shm", W_OK) == 0;
            const fs::path base = useShm ? fs::path("/dev/shm") : fs::temp_directory_path();
            path = base / ("varn-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
            fs::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Folder folder(purpose);
    return folder.path;
}

}  // namespace varn::fuzz

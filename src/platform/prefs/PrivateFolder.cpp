/*
 * Makes a uniquely named temporary folder, creates files in it and deletes the whole tree on
 * destruction; an empty path_ marks failed construction, and NewFile and the destructor then do
 * nothing.
 */
#include "platform/prefs/PrivateFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace varn {
namespace {

namespace fs = std::filesystem;

fs::path TemporaryRoot() {
    std::error_code ec;
    fs::path root = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : root;
}

}  // namespace

PrivateFolder::PrivateFolder(const std::string& prefix) {
    std::string pattern = (TemporaryRoot() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself, so path_ is copied from it only after
    // success.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a private folder '" + pattern + "': " + std::strerror(errno);
        return;
    }
    path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string PrivateFolder::NewFile(const std::string& name) {
    if (path_.empty()) return {};
    const std::string file = (fs::path(path_) / name).string();
    // With O_EXCL a second call for the same name fails with EEXIST and returns empty.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = "cannot create '" + file + "': " + std::strerror(errno);
        return {};
    }
    ::close(fd);
    return file;
}

void PrivateFolder::RemoveStoreFiles(const std::string& file) {
    std::error_code ec;
    // Passing ec keeps one failed removal from throwing and skipping the remaining suffixes.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) fs::remove(file + suffix, ec);
}

}  // namespace varn

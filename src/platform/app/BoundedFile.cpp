#include "platform/app/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varn {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

BoundedFile::Outcome BoundedFile::Read(const std::string& path, std::size_t limit, std::string& text,
                                       std::string& error) {
    text.clear();
    Descriptor file;
    // O_NONBLOCK: a FIFO without a writer must not hang the caller at open.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) {
        const int code = errno;
        error = code == ENOENT ? "no such file" : std::strerror(code);
        return code == ENOENT ? Outcome::Missing : Outcome::Unreadable;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "a folder, not a file";
        return Outcome::Unreadable;
    }
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > limit) {
        error = "larger than " + std::to_string(limit) + " bytes (the limit)";
        return Outcome::TooLarge;
    }
    // Regular files ignore O_NONBLOCK; for anything else an empty read means no more now.
    char buffer[kChunk];
    while (true) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            error = std::strerror(errno);
            return Outcome::Unreadable;
        }
        if (text.size() + static_cast<std::size_t>(got) > limit) {
            text.clear();
            error = "larger than " + std::to_string(limit) + " bytes (the limit)";
            return Outcome::TooLarge;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return Outcome::Read;
}

}  // namespace varn

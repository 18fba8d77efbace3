#pragma once

// Helpers shared by the store's tests: scratch folders, raw file edits and child processes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace varn::test {

// A scratch folder that everyone may enter (tests switch to an unprivileged user), removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "varn-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
        ::chmod(path_.c_str(), 0755);
    }
    ~ScratchDir() {
        std::error_code error;
        // Folders made read-only by a test must be writable again before they can be emptied.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_directory(error)) ::chmod(it->path().c_str(), 0755);
        }
        std::filesystem::remove_all(path_, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

    // Names in the folder that start with prefix, sorted.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Runs SQL on a file directly, behind the store's back.
inline void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "") << " in: " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Collects failed checks inside a forked child, where gtest assertions would not reach the parent.
class ChildReport {
public:
    void Check(bool ok, const std::string& what) {
        if (!ok) text_ += what + "\n";
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

inline bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

inline std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// A process with two one-way channels to the parent: `report` carries the child's findings and
// `steps` lets the two wait for each other ("ready" from the child, "go on" from the parent).
struct ChildChannels {
    int report[2] = {-1, -1};
    int toParent[2] = {-1, -1};
    int toChild[2] = {-1, -1};
};

// Forks; the child runs body as uid/gid `user` and exits with 0. Returns what the child reported.
// `between` runs in the parent each time the child calls `pause` and the child resumes after it.
inline std::string RunAsUser(uid_t user,
                             const std::function<void(ChildReport&, const std::function<void()>& pause)>& body,
                             const std::function<void()>& between) {
    ChildChannels channels;
    if (::pipe(channels.report) != 0 || ::pipe(channels.toParent) != 0 || ::pipe(channels.toChild) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channels.report[0]);
        ::close(channels.toParent[0]);
        ::close(channels.toChild[1]);
        ChildReport report;
        if (::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0) {
            report.Check(false, "cannot switch to uid " + std::to_string(user));
        } else {
            auto pause = [&] {
                char byte = 'r';
                (void)!::write(channels.toParent[1], &byte, 1);
                (void)!::read(channels.toChild[0], &byte, 1);
            };
            body(report, pause);
        }
        WriteAll(channels.report[1], report.Text());
        ::_exit(0);
    }
    ::close(channels.report[1]);
    ::close(channels.toParent[1]);
    ::close(channels.toChild[0]);
    char byte = 0;
    while (::read(channels.toParent[0], &byte, 1) == 1) {
        between();
        byte = 'g';
        (void)!::write(channels.toChild[1], &byte, 1);
    }
    std::string report = ReadAll(channels.report[0]);
    ::close(channels.report[0]);
    ::close(channels.toParent[0]);
    ::close(channels.toChild[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "child did not exit cleanly\n";
    return report;
}

}  // namespace varn::test

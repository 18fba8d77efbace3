/*
 * Runs the program's commands and scenario scripts inside the test process, with string streams in
 * place of the console, and returns the exit code and both outputs together as one CommandResult.
 * TempDir supplies the files for such runs. Its folder goes when the object does, so it has to
 * outlive every run that uses a path from it.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "app/VarnCommand.h"
#include "scenes/GameScenes.h"

namespace varn::test {

struct CommandResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs one scenario script given as text, named `file` in the messages.
inline CommandResult RunScenarioText(const std::string& text, const std::string& file = "test.scn") {
    std::ostringstream out, err;
    ScenarioRunner runner(BuildGameScenes(), out, err);
    CommandResult result;
    result.code = runner.RunSource(file, text);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline CommandResult RunVarnArgs(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandResult result;
    result.code = RunVarn(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // The process id keeps test processes running at once apart, the counter the folders of
        // one process: the first in process 4711 ends in 4711-1.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("varn-app-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code a failed removal does not throw, and an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::string file = File(name);
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the path is returned.
        std::ofstream(file) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace varn::test

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varn {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's diagnostic log. Lines keep exactly the text they were given; the
// level is stored beside it. Everything written is kept in memory so tests and
// scenarios can read it back, and is echoed to stderr when echo is on.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static const std::vector<LogLine>& Lines();
    static void Clear();
    static bool Contains(std::string_view fragment);
    static std::size_t Count(std::string_view fragment);

    // Echo to stderr (off by default in tests, on in the command-line tools).
    static void SetEcho(bool echo);
    // At most this many lines are kept; the oldest go first. Keeps long runs bounded.
    static void SetCapacity(std::size_t lines);
};

const char* LogLevelName(LogLevel level);

}  // namespace varn

/*
 * Keeps log lines in one process-wide list that can be searched, and optionally copies them to
 * stderr. The level shortcuts all funnel into Write, which trims the list before it appends. There
 * is no locking, so callers on several threads must serialise access themselves.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace varn {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::size_t capacity = 100000;
    bool echo = false;
};

LogState& State() {
    // Built on the first call, so logging also works from other static initialisers.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.lines.size() >= state.capacity && !state.lines.empty()) {
        // Dropping half at once keeps the costly front erase rare: at 100000 lines, 50000 go and
        // the new one makes 50001.
        state.lines.erase(state.lines.begin(), state.lines.begin() + static_cast<long>(state.lines.size() / 2));
    }
    state.lines.push_back({level, std::string(text)});
    if (state.echo) {
        // A string_view need not end in a null character, hence the explicit length.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    State().lines.clear();
}

bool Log::Contains(std::string_view fragment) {
    return Count(fragment) > 0;
}

std::size_t Log::Count(std::string_view fragment) {
    std::size_t count = 0;
    for (const LogLine& line : State().lines) {
        if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}
void Log::SetCapacity(std::size_t lines) {
    // With at least 2 lines, halving always removes one or more.
    State().capacity = lines < 2 ? 2 : lines;
}

}  // namespace varn

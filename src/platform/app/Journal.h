#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace varn {

// The record of calls the game made to outside services (ads, analytics, remote
// configuration, opening URLs, quitting, quality and frame-rate settings, web requests),
// in order, each as one line of text: the call's name, then its arguments separated by
// blanks ("app.open_url https://example.org", "app.target_frame_rate 60"). Tests and
// scenarios read it to check what the game asked for.
//
// Header-only on purpose: every layer records into it (render's quality settings, the
// service packages), and none of them may link another project library.
// Safe to call from any thread; entries keep the order in which calls arrived.
class Journal {
public:
    static void Record(std::string text) {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.entries.size() >= state.capacity) state.entries.pop_front();
        state.entries.push_back(std::move(text));
    }

    // Records `name` followed by each argument: numbers in their shortest exact form
    // (60, 0.5), bools as true/false, text as given.
    template <class... Args>
    static void Call(std::string_view name, const Args&... args) {
        std::string text(name);
        ((text += ' ', Append(text, args)), ...);
        Record(std::move(text));
    }

    static std::vector<std::string> Entries() {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        return std::vector<std::string>(state.entries.begin(), state.entries.end());
    }
    // Entries whose text starts with `prefix`.
    static std::size_t Count(std::string_view prefix) {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        return static_cast<std::size_t>(std::count_if(state.entries.begin(), state.entries.end(),
                                                      [&](const std::string& e) { return e.starts_with(prefix); }));
    }
    // The most recent entry starting with `prefix`, or empty.
    static std::string Last(std::string_view prefix = {}) {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        for (auto it = state.entries.rbegin(); it != state.entries.rend(); ++it) {
            if (it->starts_with(prefix)) return *it;
        }
        return {};
    }
    static void Clear() {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.entries.clear();
    }
    // At most this many entries are kept; the oldest go first. Keeps long runs bounded.
    static void SetCapacity(std::size_t entries) {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.capacity = std::max<std::size_t>(1, entries);
        if (state.entries.size() > state.capacity) {
            state.entries.erase(
                state.entries.begin(),
                state.entries.begin() + static_cast<std::ptrdiff_t>(state.entries.size() - state.capacity));
        }
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<std::string> entries;
        std::size_t capacity = 100000;
    };
    static State& Shared() {
        static State state;
        return state;
    }

    static void Append(std::string& text, bool value) { text += value ? "true" : "false"; }
    static void Append(std::string& text, std::string_view value) { text += value; }
    static void Append(std::string& text, const char* value) { text += value; }
    static void Append(std::string& text, const std::string& value) { text += value; }
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    static void Append(std::string& text, T value) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
        text.append(buffer, written.ptr);
    }
};

}  // namespace varn

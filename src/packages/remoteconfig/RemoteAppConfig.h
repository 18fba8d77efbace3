#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varn {

// The application configuration of the last completed fetch: typed reads by key, each with
// the default the caller names. A key that is absent, or holds another type, reads as the
// default (numbers convert between whole and real, nothing else converts).
class RemoteAppConfig {
public:
    using Value = std::variant<bool, long long, double, std::string>;

    // An answer, a configuration file or a cache is at most this long.
    static constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;
    static constexpr std::size_t kMaxDepth = 4;

    // Takes a JSON object of scalar values (no file system needed); false (and `error` says
    // which key, or why) when the text is not one, is longer than kMaxAnswerBytes, or holds a
    // whole number beyond a 64-bit integer. The values are only replaced on success.
    bool Parse(std::string_view json, std::string& error);
    void Clear() { values_.clear(); }
    void Set(const std::string& key, Value value) { values_[key] = std::move(value); }

    bool GetBool(const std::string& key, bool fallback = false) const;
    long long GetLong(const std::string& key, long long fallback = 0) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0.0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    // What the key holds: "bool", "whole number", "number" or "string"; empty when absent.
    std::string TypeOf(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // The values as a JSON object (what the cache keeps).
    std::string ToJson() const;

private:
    std::map<std::string, Value> values_;
};

}  // namespace varn

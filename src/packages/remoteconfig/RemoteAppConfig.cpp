/*
 * Turns a JSON text into a map from keys to typed values and reads it back by type. Parse checks
 * the size, then the syntax and depth, then each value, and collects the results in a local map
 * that replaces `values_` only at the end, so a refused text leaves the earlier values readable.
 * The getters share that map and give the caller's fallback for an absent key or an unsuitable
 * type; GetInt and GetFloat go through GetLong and GetDouble.
 */
#include "packages/remoteconfig/RemoteAppConfig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/app/JsonReader.h"

namespace varn {
namespace {

// Kept unsigned so that Parse compares it with an unsigned 64-bit value without a sign conversion.
constexpr std::uint64_t kLargestWhole = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());

// A key as an error may quote it: short, and no line breaks of its own.
std::string Shown(const std::string& key) {
    constexpr std::size_t kLongestShown = 64;
    std::string shown;
    // Taken as unsigned char because bytes of UTF-8 text above 0x7f would be negative as a signed
    // char, count as less than a space and turn into '?'.
    for (const unsigned char c : key.substr(0, kLongestShown))
        shown += c < ' ' || c == 0x7f ? '?' : static_cast<char>(c);
    return key.size() > kLongestShown ? shown + "..." : shown;
}

}  // namespace

bool RemoteAppConfig::Parse(std::string_view json, std::string& error) {
    if (json.size() > kMaxAnswerBytes) {
        error = "larger than " + std::to_string(kMaxAnswerBytes) + " bytes (the limit)";
        return false;
    }
    nlohmann::json parsed;
    JsonReader::Failure failure;
    if (!JsonReader::Parse(json, kMaxDepth, parsed, failure)) {
        error = "not JSON: " + failure.Describe();
        return false;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object of keys and values";
        return false;
    }
    std::map<std::string, Value> values;
    for (const auto& [key, value] : parsed.items()) {
        // The order of these tests matters. The library counts unsigned numbers as integers and
        // integers as numbers, so the range check must come before the integer branch
        // (9223372036854775808 would not fit a long long), and the real branch must come last: 3
        // is kept as a whole number, 3.0 as a double.
        if (value.is_boolean()) {
            values[key] = value.get<bool>();
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() > kLargestWhole) {
            error = "the value of \"" + Shown(key) + "\" is larger than " + std::to_string(kLargestWhole);
            return false;
        } else if (value.is_number_integer()) {
            values[key] = value.get<long long>();
        } else if (value.is_number()) {
            values[key] = value.get<double>();
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            // Null, arrays and nested objects end up here; one such value refuses the whole text.
            error = "the value of \"" + Shown(key) + "\" is not a boolean, a number or a string";
            return false;
        }
    }
    values_ = std::move(values);
    return true;
}

bool RemoteAppConfig::GetBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const bool* value = std::get_if<bool>(&it->second);
    return value != nullptr ? *value : fallback;
}

long long RemoteAppConfig::GetLong(const std::string& key, long long fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const long long* whole = std::get_if<long long>(&it->second)) return *whole;
    if (const double* real = std::get_if<double>(&it->second)) {
        // Rounds to the nearest whole, halves away from zero: 2.5 reads as 3 and -2.5 as -3. The
        // bound lies just under 2^63 (about 9.22e18), so the rounded value fits a long long.
        if (std::isfinite(*real) && std::fabs(*real) < 9.2e18) return static_cast<long long>(std::llround(*real));
    }
    return fallback;
}

int RemoteAppConfig::GetInt(const std::string& key, int fallback) const {
    long long value = GetLong(key, fallback);
    // A value outside int gives the fallback instead of a truncated number: 3000000000 is not cut
    // down to its low 32 bits.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

double RemoteAppConfig::GetDouble(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const double* real = std::get_if<double>(&it->second)) return *real;
    // Whole numbers beyond 2^53 may lose their last digits here.
    if (const long long* whole = std::get_if<long long>(&it->second)) return static_cast<double>(*whole);
    return fallback;
}

float RemoteAppConfig::GetFloat(const std::string& key, float fallback) const {
    return static_cast<float>(GetDouble(key, fallback));
}

std::string RemoteAppConfig::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : fallback;
}

std::string RemoteAppConfig::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    // Listed in the order of the alternatives of `Value`, since index() picks the name; a type
    // added to the variant needs its name at the same position.
    static constexpr const char* kNames[] = {"bool", "whole number", "number", "string"};
    return kNames[it->second.index()];
}

std::vector<std::string> RemoteAppConfig::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

std::string RemoteAppConfig::ToJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // The visitor assigns the alternative actually held, so a bool is written as a JSON
        // boolean and a string as a JSON string.
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    }
    return object.dump(2);
}

}  // namespace varn

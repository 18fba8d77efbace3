#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varn::fuzz {

// Deterministic mutations of seed inputs for the replay driver: the same seed gives the same
// inputs on every machine, so a finding in CI replays anywhere. Besides byte edits it knows
// the shapes that broke readers before: extreme numbers, tokens of the format (a dictionary),
// and a piece repeated thousands of times (deep nesting, long lines).
class Mutator {
public:
    Mutator(std::uint64_t seed, std::size_t maxLength) : state_(seed), maxLength_(maxLength) {}

    void AddDictionaryWord(std::string word) { dictionary_.push_back(std::move(word)); }
    // Reads a libFuzzer dictionary (`name="text"` or `"text"` lines with \\, \" and \xNN).
    bool LoadDictionary(const std::string& path, std::string& error);

    // One to four mutations of `input`; `other` is another seed to splice from.
    std::string Mutate(const std::string& input, const std::string& other);

    std::uint64_t Next();
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }

private:
    void MutateOnce(std::string& data, const std::string& other);
    void FlipBit(std::string& data);
    void SetSpecialByte(std::string& data);
    void InsertBytes(std::string& data);
    void EraseRange(std::string& data);
    void DuplicateRange(std::string& data);
    void InsertWord(std::string& data);
    void ReplaceNumber(std::string& data);
    void Splice(std::string& data, const std::string& other);
    void RepeatPiece(std::string& data);
    void Clamp(std::string& data) const;

    std::uint64_t state_;
    std::size_t maxLength_;
    std::vector<std::string> dictionary_;
};

}  // namespace varn::fuzz

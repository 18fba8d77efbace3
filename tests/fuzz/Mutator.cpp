/*
 * Makes a new fuzz input from an old one by one to four random edits in a row, then cuts the
 * result to maxLength_. Next moves a single 64-bit state forward, so its sequence depends on the
 * starting state alone and a run can be repeated. On empty data the edits that need bytes insert
 * some instead, except erasing, which does nothing. Dictionary words take part only once
 * LoadDictionary has read them; until then random bytes take their place.
 */
#include "fuzz/Mutator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace varn::fuzz {
namespace {

// Numbers that readers have mishandled: out of a double's range, below its precision, past a
// 64-bit integer, negative where a count is meant, not numbers at all.
constexpr std::array<const char*, 14> kExtremeNumbers = {
    "1e400", "-1e400",     "1e-300", "1e30",      "18446744073709551615", "9223372036854775808", "-1", "0", "-0", "nan",
    "inf",   "2147483648", "1e39",   "4294967296"};

constexpr std::array<unsigned char, 16> kSpecialBytes = {0,   0xff, '"', '\\', '\n', '\r', '\t', ' ',
                                                         '@', '.',  ':', '[',  ']',  '{',  '}',  '#'};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for a negative char, which bytes above 127 can
    // be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The text between the quotes of one dictionary line, unescaped; false when there is none.
bool ParseDictionaryLine(const std::string& line, std::string& word) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    // The outermost quotes are used, so a name before the word is ignored and escaped quotes
    // inside it survive. A lone quote is found from both ends and rejected here, while an empty
    // pair gives an empty word.
    if (open == std::string::npos || close <= open) return false;
    word.clear();
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\' || i + 1 >= close) {
            word += line[i];
            continue;
        }
        const char escaped = line[++i];
        // "\x41" gives 4 * 16 + 1 = 65, the letter A. Both digits must lie before the closing
        // quote; otherwise the x is kept as an ordinary escaped character.
        if (escaped == 'x' && i + 2 < close && HexDigit(line[i + 1]) >= 0 && HexDigit(line[i + 2]) >= 0) {
            word += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
            i += 2;
        } else {
            word += escaped;
        }
    }
    return true;
}

}  // namespace

// Adds to the words already loaded. Only a file that cannot be opened is an error; blank lines,
// lines starting with # and lines without a quoted word are passed over.
bool Mutator::LoadDictionary(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the dictionary '" + path + "'";
        return false;
    }
    std::string line, word;
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (ParseDictionaryLine(line, word)) dictionary_.push_back(word);
    }
    return true;
}

std::uint64_t Mutator::Next() {
    // SplitMix64: small, fast and the same everywhere.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::string Mutator::Mutate(const std::string& input, const std::string& other) {
    std::string data = input;
    const std::size_t count = 1 + Below(4);
    // Each edit works on the result of the one before, so the data may outgrow the limit until the
    // final Clamp.
    for (std::size_t i = 0; i < count; ++i) MutateOnce(data, other);
    Clamp(data);
    return data;
}

void Mutator::MutateOnce(std::string& data, const std::string& other) {
    // The number of cases is the weight of an edit: three of twenty for flipping a bit, and only
    // 19 is left for the default, whose repeats can be very long.
    switch (Below(20)) {
        case 0:
        case 1:
        case 2:
            return FlipBit(data);
        case 3:
        case 4:
            return SetSpecialByte(data);
        case 5:
        case 6:
            return InsertBytes(data);
        case 7:
        case 8:
        case 9:
            return EraseRange(data);
        case 10:
        case 11:
            return DuplicateRange(data);
        case 12:
        case 13:
        case 14:
            return InsertWord(data);
        case 15:
        case 16:
            return ReplaceNumber(data);
        case 17:
        case 18:
            return Splice(data, other);
        default:
            return RepeatPiece(data);
    }
}

void Mutator::FlipBit(std::string& data) {
    if (data.empty()) return InsertBytes(data);
    // Flipping one bit always changes the byte, whereas a special byte may equal the one it
    // replaces.
    data[Below(data.size())] ^= static_cast<char>(1u << Below(8));
}

void Mutator::SetSpecialByte(std::string& data) {
    if (data.empty()) return InsertBytes(data);
    data[Below(data.size())] = static_cast<char>(kSpecialBytes[Below(kSpecialBytes.size())]);
}

void Mutator::InsertBytes(std::string& data) {
    // The extra one lets bytes go in at the very end, and makes 0 the only choice for empty data.
    const std::size_t at = Below(data.size() + 1);
    std::string bytes(1 + Below(8), '\0');
    for (char& c : bytes) c = static_cast<char>(Below(256));
    data.insert(at, bytes);
}

void Mutator::EraseRange(std::string& data) {
    if (data.empty()) return;
    const std::size_t at = Below(data.size());
    // Mostly short cuts, sometimes most of the input.
    const std::size_t most = Below(4) == 0 ? data.size() - at : std::min<std::size_t>(16, data.size() - at);
    // At least one byte goes, and never more than remain from this position, as the position is
    // always inside the data.
    data.erase(at, 1 + Below(most));
}

void Mutator::DuplicateRange(std::string& data) {
    if (data.empty()) return InsertBytes(data);
    const std::size_t from = Below(data.size());
    const std::size_t length = 1 + Below(std::min<std::size_t>(64, data.size() - from));
    // The piece is copied out first, because the insertion shifts the bytes it came from.
    const std::string piece = data.substr(from, length);
    data.insert(Below(data.size() + 1), piece);
}

void Mutator::InsertWord(std::string& data) {
    if (dictionary_.empty()) return InsertBytes(data);
    const std::string& word = dictionary_[Below(dictionary_.size())];
    const std::size_t at = Below(data.size() + 1);
    if (Below(2) == 0 || data.empty()) {
        data.insert(at, word);
    } else {
        // Overwrites as many bytes as the word has, or what is left near the end: five bytes
        // placed two before the end replace two and lengthen the data by three.
        data.replace(at, std::min(word.size(), data.size() - at), word);
    }
}

void Mutator::ReplaceNumber(std::string& data) {
    const std::string number = kExtremeNumbers[Below(kExtremeNumbers.size())];
    // The first run of digits at or after a random place; without one, the number is inserted.
    std::size_t at = Below(data.size() + 1);
    while (at < data.size() && !std::isdigit(static_cast<unsigned char>(data[at]))) ++at;
    // Digits and dots go as one number, so "12.5" is replaced whole when the search starts before
    // it, but only "2.5" when it starts on the 2. A minus sign in front stays. Without digits the
    // range is empty and the number lands at the end.
    std::size_t end = at;
    while (end < data.size() && (std::isdigit(static_cast<unsigned char>(data[end])) || data[end] == '.')) ++end;
    data.replace(at, end - at, number);
}

void Mutator::Splice(std::string& data, const std::string& other) {
    if (other.empty()) return DuplicateRange(data);
    const std::size_t from = Below(other.size());
    // Takes up to 256 bytes of the other input, fewer when its end is nearer.
    const std::size_t length = 1 + Below(std::min<std::size_t>(256, other.size() - from));
    data.insert(Below(data.size() + 1), other.substr(from, length));
}

void Mutator::RepeatPiece(std::string& data) {
    if (data.empty()) return InsertWord(data);
    const std::size_t from = Below(data.size());
    const std::string piece = data.substr(from, 1 + Below(std::min<std::size_t>(8, data.size() - from)));
    // Up to tens of thousands of copies: nesting and length limits have to hold.
    const std::size_t copies = Below(3) == 0 ? 1000 + Below(30000) : 2 + Below(64);
    std::string repeated;
    repeated.reserve(std::min(piece.size() * copies, maxLength_));
    // Eight bytes times 30999 copies would be 247992 bytes, so the loop stops once the limit is
    // reached. It may pass it by part of a piece, which Clamp cuts off.
    for (std::size_t i = 0; i < copies && repeated.size() < maxLength_; ++i) repeated += piece;
    // The copies go in front of the original piece, so two copies of "[" leave three in a row.
    data.insert(from, repeated);
}

void Mutator::Clamp(std::string& data) const {
    // Only the tail is lost, so edits near the front survive the cut.
    if (data.size() > maxLength_) data.resize(maxLength_);
}

}  // namespace varn::fuzz

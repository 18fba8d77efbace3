#pragma once

#include <cstddef>
#include <string>

namespace varn {

// Reads a whole file that comes from outside the program (a configuration, a script, an
// answer left on disk) without trusting its size: more than `limit` bytes is an error, so a
// path like /dev/zero or a runaway file can neither exhaust memory nor block the caller.
class BoundedFile {
public:
    enum class Outcome { Read, Missing, Unreadable, TooLarge };

    // Fills `text` and returns Read, or says why not; `error` then describes the problem
    // without the path ("no such file", "larger than 1048576 bytes (the limit)").
    static Outcome Read(const std::string& path, std::size_t limit, std::string& text, std::string& error);
};

}  // namespace varn

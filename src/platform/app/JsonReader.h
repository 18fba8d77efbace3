#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace varn {

// Parses JSON that comes from outside the program with the limits every such reader needs:
// nesting deeper than a bound is refused, and no input (a number beyond a double, broken
// syntax, nesting) throws or aborts. A failure says where: the line and column of the fault.
class JsonReader {
public:
    struct Failure {
        int line = 0;
        int column = 0;
        std::string what;
        // "line 3, column 17: number overflow parsing '1e400'"
        std::string Describe() const;
    };

    static bool Parse(std::string_view text, std::size_t maxDepth, nlohmann::json& out, Failure& failure);
};

}  // namespace varn

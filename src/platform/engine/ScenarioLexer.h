#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varn {

// One word of a scenario line. Quoted strings keep their unescaped text and remember that they
// were quoted, so `"12"` stays a string while `12` is a number.
struct ScenarioToken {
    std::string text;
    bool quoted = false;
    int column = 0;  // where the token starts in its line, from 1
};

// Splits one scenario line into tokens: blanks separate tokens, `#` outside a string starts a
// comment, strings are in double quotes with \" and \\ as the only escapes.
class ScenarioLexer {
public:
    // False with a message (what is wrong, not where) when the line cannot be split.
    static bool Split(std::string_view line, std::vector<ScenarioToken>& tokens, std::string& error);
    // The line without its comment and surrounding blanks: what failure messages quote.
    static std::string_view CodeOf(std::string_view line);
    // A string written back the way the language reads it.
    static std::string Quote(std::string_view text);
};

}  // namespace varn

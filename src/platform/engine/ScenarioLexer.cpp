/*
 * Cuts a scenario line into words and quoted strings, strips comments for display, and writes
 * strings back in quoted form. Split walks the line once with a shared position, which ReadString
 * moves past each string it consumes. Quote adds exactly the escapes ReadString removes, so a
 * quoted text reads back unchanged. Both Split and CodeOf must agree on where a string ends, since
 * a # inside one is text.
 */
#include "platform/engine/ScenarioLexer.h"

namespace varn {
namespace {

// Carriage return counts as a blank, so a line from a file with CRLF endings needs no trimming
// first.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Reads a quoted string starting at line[pos] == '"'; pos ends just past the closing quote.
bool ReadString(std::string_view line, std::size_t& pos, std::string& text, std::string& error) {
    ++pos;
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"') return true;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character has nothing to escape and falls through to the
        // unterminated error.
        if (pos >= line.size()) break;
        char escaped = line[pos++];
        if (escaped != '"' && escaped != '\\') {
            error = std::string("unknown escape '\\") + escaped + "' in a string (only \\\" and \\\\ are escapes)";
            return false;
        }
        text += escaped;
    }
    error = "unterminated string";
    return false;
}

}  // namespace

// On failure the tokens read before the fault stay in the list, so callers must go by the result.
bool ScenarioLexer::Split(std::string_view line, std::vector<ScenarioToken>& tokens, std::string& error) {
    tokens.clear();
    std::size_t pos = 0;
    while (pos < line.size()) {
        char c = line[pos];
        if (IsBlank(c)) {
            ++pos;
            continue;
        }
        if (c == '#') break;
        ScenarioToken token;
        token.column = static_cast<int>(pos) + 1;
        if (c == '"') {
            token.quoted = true;
            if (!ReadString(line, pos, token.text, error)) return false;
            // "a"b is refused, while "a"#b is a string followed by a comment.
            if (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') {
                error = "a blank must follow the string \"" + token.text + "\"";
                return false;
            }
        } else {
            std::size_t start = pos;
            while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') {
                if (line[pos] == '"') {
                    error = "a quote inside the word '" + std::string(line.substr(start, pos - start + 1)) +
                            "' (strings start after a blank)";
                    return false;
                }
                ++pos;
            }
            token.text = std::string(line.substr(start, pos - start));
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Needs no successful Split, so it also works on lines that fail to tokenise. The result is a view
// into the caller's line and lives no longer than that text.
std::string_view ScenarioLexer::CodeOf(std::string_view line) {
    bool inString = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inString && c == '\\') {
            // Skipping the escaped character keeps \" from ending the string early.
            ++i;
        } else if (c == '"') {
            inString = !inString;
        } else if (c == '#' && !inString) {
            end = i;
            break;
        }
    }
    std::string_view code = line.substr(0, end);
    while (!code.empty() && IsBlank(code.front())) code.remove_prefix(1);
    while (!code.empty() && IsBlank(code.back())) code.remove_suffix(1);
    return code;
}

std::string ScenarioLexer::Quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace varn

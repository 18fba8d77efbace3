// Scenario scripts as the runner reads them: the whole file parsed (every command's argument
// checks, references included) before anything runs, and each line through the lexer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioLexer.h"
#include "app/ScenarioScript.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTypes.h"
#include "platform/engine/Log.h"
#include "scenes/GameScenes.h"

namespace {

std::size_t CountLines(std::string_view text) {
    // Counting starts at one because text without a newline, even empty text, is still one line;
    // "a\n" counts as two, the second empty.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

// A line that splits must split the same once its tokens are written back quoted.
void CheckLexerRoundTrip(std::string_view line) {
    std::vector<varn::ScenarioToken> tokens;
    std::string error;
    if (!varn::ScenarioLexer::Split(line, tokens, error)) {
        VARN_FUZZ_CHECK(!error.empty(), "a line the lexer refuses has a message");
        return;
    }
    std::string rewritten;
    // The space keeps neighbouring quoted tokens apart. One also follows the last token, and the
    // count check below requires that it adds no token.
    for (const varn::ScenarioToken& token : tokens) rewritten += varn::ScenarioLexer::Quote(token.text) + " ";
    std::vector<varn::ScenarioToken> again;
    VARN_FUZZ_CHECK(varn::ScenarioLexer::Split(rewritten, again, error), "quoted tokens split again");
    // Compared before the loop, which indexes the second list with positions from the first.
    VARN_FUZZ_CHECK(again.size() == tokens.size(), "quoted tokens keep their number");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Quoted is required even of a token that was bare in the input, since each was rewritten
        // through Quote.
        VARN_FUZZ_CHECK(again[i].quoted && again[i].text == tokens[i].text, "a quoted token keeps its text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varn::fuzz::RegisterTypesOnce();
    // Built once, on the first input and after the types are registered, then reused for later
    // inputs.
    static const varn::BuildList scenes = varn::BuildGameScenes();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    varn::Log::Clear();
    const varn::ScenarioScript script = varn::ScenarioScript::Parse("fuzz.scn", text, scenes);
    const std::size_t lines = CountLines(text);
    for (const varn::ScriptError& error : script.Errors()) {
        VARN_FUZZ_CHECK(error.line >= 1 && static_cast<std::size_t>(error.line) <= lines, "an error names a line");
        VARN_FUZZ_CHECK(!error.message.empty(), "an error says what is wrong");
    }
    std::size_t start = 0;
    // The bound includes text.size() so that empty text and the empty line after a final newline
    // are checked too. For "a\n" start goes 0, 2, 3: "a", then the empty line, then the end. This
    // visits as many lines as CountLines counts.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        CheckLexerRoundTrip(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}

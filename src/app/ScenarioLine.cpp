/*
 * Checks and converts the arguments of one scenario line during parsing. Enter moves command words
 * from the front of the tokens into the name, and argument 0 is then the first token left, so it
 * has to run before the readers. The readers look at tokens by index, convert them with the
 * literal and reference parsers, and report trouble through Fail, whose false result lets callers
 * chain them with ||. Scene and Mark also consult the parse state shared by the lines of a file.
 */
#include "app/ScenarioLine.h"

#include "platform/engine/BuildList.h"

namespace varn {
namespace {

// Keeps the two forms apart in messages: the string 12 appears as "12" and the bare word as '12'.
std::string Shown(const ScenarioToken& token) {
    return token.quoted ? ScenarioLexer::Quote(token.text) : "'" + token.text + "'";
}

std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Signs are not digits, so -1 fails this test, as does empty text.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

// The state is kept by reference and must outlive this line.
ScenarioLine::ScenarioLine(std::vector<ScenarioToken> tokens, ScenarioParseState& state)
    : tokens_(std::move(tokens)), state_(state) {}

// A second call extends the name and replaces the usage: entering `expect` and then `text` gives
// "expect text". Stopping at the last token keeps Count from going below zero.
void ScenarioLine::Enter(int words, std::string_view usage) {
    for (int i = 0; i < words && first_ < tokens_.size(); ++i) {
        if (!name_.empty()) name_ += ' ';
        name_ += tokens_[first_++].text;
    }
    usage_ = std::string(usage);
}

// Later messages are dropped, so a caller may fail again without hiding the first cause. The
// message must not be empty, since Failed tests for exactly that.
bool ScenarioLine::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

bool ScenarioLine::Arity(int count) {
    return Arity(count, count);
}

// A negative `max` means no upper limit. Arity(1, 3) with four arguments reports "takes 1 to 3
// arguments, got 4".
bool ScenarioLine::Arity(int min, int max) {
    int given = Count();
    if (given >= min && (max < 0 || given <= max)) return true;
    std::string wanted;
    if (max < 0) {
        wanted = "at least " + Plural(min, "argument");
    } else if (min == max) {
        wanted = Plural(min, "argument");
    } else {
        wanted = std::to_string(min) + " to " + Plural(max, "argument");
    }
    return Fail("'" + name_ + "' takes " + wanted + ", got " + std::to_string(given) + " (usage: " + usage_ + ")");
}

// `out` is written only on success, so a caller's default survives a rejected argument.
bool ScenarioLine::Int(int i, int& out, int min, int max, std::string_view what) {
    if (i >= Count()) return Fail("missing " + std::string(what) + " (usage: " + usage_ + ")");
    const ScenarioToken& token = Arg(i);
    if (token.quoted) return Fail(std::string(what) + " is a number, not the string " + Shown(token));
    ScenarioLiteral number;
    std::string error;
    if (!ScenarioLiteral::ParseNumber(token.text, number, error)) return Fail(error);
    // The way the number is written decides: 3.0 and 3e0 are read as floats and refused, although
    // their value is whole.
    if (number.kind != ScenarioLiteral::Kind::Int) {
        return Fail(std::string(what) + " must be a whole number, not " + token.text);
    }
    if (number.intValue < min || number.intValue > max) {
        return Fail(std::string(what) + " " + token.text + " is outside " + std::to_string(min) + ".." +
                    std::to_string(max));
    }
    out = number.intValue;
    return true;
}

bool ScenarioLine::Number(int i, double& out, std::string_view what) {
    if (i >= Count()) return Fail("missing " + std::string(what) + " (usage: " + usage_ + ")");
    const ScenarioToken& token = Arg(i);
    if (token.quoted) return Fail(std::string(what) + " is a number, not the string " + Shown(token));
    ScenarioLiteral number;
    std::string error;
    if (!ScenarioLiteral::ParseNumber(token.text, number, error)) return Fail(error);
    // ParseNumber fills `number` for ints and floats alike, so both 2 and 2.5 are accepted.
    out = number.number;
    return true;
}

bool ScenarioLine::Bool(int i, bool& out) {
    // Quoted "true" is a string and does not count as a bool.
    if (i < Count() && !Arg(i).quoted && (Arg(i).text == "true" || Arg(i).text == "false")) {
        out = Arg(i).text == "true";
        return true;
    }
    if (i >= Count()) return Fail("missing true or false (usage: " + usage_ + ")");
    return Fail("expected true or false, not " + Shown(Arg(i)));
}

bool ScenarioLine::Text(int i, std::string& out) {
    if (i >= Count()) return Fail("missing a quoted string (usage: " + usage_ + ")");
    if (!Arg(i).quoted) return Fail("expected a quoted string, not " + Shown(Arg(i)));
    out = Arg(i).text;
    return true;
}

bool ScenarioLine::Key(int i, std::string& out) {
    if (i >= Count()) return Fail("missing a name (usage: " + usage_ + ")");
    out = Arg(i).text;
    // A bare word has at least one character, so from the lexer this can only be "".
    if (out.empty()) return Fail("empty name");
    return true;
}

bool ScenarioLine::Choice(int i, std::initializer_list<std::string_view> choices, int& out) {
    std::string options;
    int index = 0;
    for (std::string_view choice : choices) {
        // Is returns false past the end of the line, so a missing argument runs through the loop
        // and collects the full list, such as int|float|string, for the message below.
        if (Is(i, choice)) {
            out = index;
            return true;
        }
        if (!options.empty()) options += '|';
        options += choice;
        ++index;
    }
    if (i >= Count()) return Fail("missing " + options + " (usage: " + usage_ + ")");
    return Fail("expected " + options + ", not " + Shown(Arg(i)));
}

bool ScenarioLine::Compare(int i, Comparison::Op& out) {
    if (i >= Count()) return Fail("missing a comparison (usage: " + usage_ + ")");
    if (!Arg(i).quoted && Comparison::Parse(Arg(i).text, out)) return true;
    return Fail("unknown comparison " + Shown(Arg(i)) + " (one of == != < <= > >=)");
}

bool ScenarioLine::Ref(int i, std::shared_ptr<const Reference>& out) {
    if (i >= Count()) return Fail("missing a reference (usage: " + usage_ + ")");
    if (Arg(i).quoted) return Fail("expected a reference, not the string " + Shown(Arg(i)));
    // Parsed into a new object that is handed over only when complete, so a failure leaves `out`
    // as it was.
    auto reference = std::make_shared<Reference>();
    std::string error;
    if (!Reference::Parse(Arg(i).text, *reference, error)) return Fail(error);
    out = std::move(reference);
    return true;
}

bool ScenarioLine::Object(int i, std::shared_ptr<const Reference>& out) {
    if (!Ref(i, out)) return false;
    // The check uses what the reference's text resolves to as a type, before any step runs. `out`
    // is already set when it fails.
    if (out->result.IsObjectLike()) return true;
    return Fail("'" + out->text + "' is " + out->result.Describe() + ", not an object");
}

bool ScenarioLine::Field(int i, std::shared_ptr<const Reference>& out) {
    if (i >= Count()) return Fail("missing a reference (usage: " + usage_ + ")");
    if (Arg(i).quoted) return Fail("expected a reference, not the string " + Shown(Arg(i)));
    auto reference = std::make_shared<Reference>();
    std::string error;
    if (!Reference::ParseWithField(Arg(i).text, *reference, error)) return Fail(error);
    out = std::move(reference);
    return true;
}

bool ScenarioLine::Literal(int i, ScenarioLiteral& out) {
    if (i >= Count()) return Fail("missing a value (usage: " + usage_ + ")");
    std::string error;
    if (!ScenarioLiteral::FromToken(Arg(i), out, error)) return Fail(error);
    return true;
}

bool ScenarioLine::Vector(int i, Vec3& out, std::string_view what) {
    double x = 0, y = 0, z = 0;
    std::string name(what);
    // The component's name goes into the message, for example "position y". `out` stays unchanged
    // unless all three numbers parse.
    if (!Number(i, x, name + " x") || !Number(i + 1, y, name + " y") || !Number(i + 2, z, name + " z")) return false;
    out = Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return true;
}

bool ScenarioLine::Parts(int i, int count, ScenarioLiteral& out) {
    // `count` may be at most 4, the size of this array; parts beyond it stay 0.
    std::array<double, 4> parts{};
    std::string written;
    for (int k = 0; k < count; ++k) {
        if (!Number(i + k, parts[static_cast<std::size_t>(k)], "value")) return false;
        // Keeps the numbers as the script wrote them, joined by single blanks: 1 0.50 0 stays "1
        // 0.50 0".
        written += (k == 0 ? "" : " ") + Arg(i + k).text;
    }
    out = ScenarioLiteral::OfParts(parts, count, std::move(written));
    return true;
}

bool ScenarioLine::Scene(int i, SceneChoice& out) {
    if (i >= Count()) return Fail("missing a scene name or build index (usage: " + usage_ + ")");
    const ScenarioToken& token = Arg(i);
    out = SceneChoice();
    // Quotes decide for a name made of digits: 2 is a build index, while "2" is looked up as a
    // scene name.
    if (!token.quoted && AllDigits(token.text)) {
        if (!Int(i, out.index, 0, 1 << 20, "build index")) return false;
        out.byIndex = true;
        // The index is confirmed before NameOf is asked for its name.
        if (!state_.scenes->Has(out.index)) return Fail("no scene has build index " + token.text);
        out.name = state_.scenes->NameOf(out.index);
        return true;
    }
    out.name = token.text;
    out.index = state_.scenes->IndexOf(out.name);
    if (out.index < 0) return Fail("no scene named " + Shown(token) + " in the build list");
    return true;
}

bool ScenarioLine::Mark(int i, std::string& out) {
    // The count is tested first because Arg does no bounds check. A lone @ is too short to name a
    // mark.
    if (i >= Count() || Arg(i).quoted || Arg(i).text.size() < 2 || Arg(i).text.front() != '@') {
        return Fail("expected @NAME (usage: " + usage_ + ")");
    }
    out = Arg(i).text.substr(1);
    // The marks are those known when this line is parsed, so using one above the line that sets it
    // is an error.
    if (state_.marks.count(out) == 0) {
        return Fail("no mark '@" + out + "' is set before this line (set one with `mark NAME OBJ`)");
    }
    return true;
}

}  // namespace varn

#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Comparison.h"
#include "app/Reference.h"
#include "app/ScenarioLexer.h"
#include "app/ScenarioLiteral.h"

namespace varn {

class BuildList;

// What parsing knows across the lines of one file.
struct ScenarioParseState {
    const BuildList* scenes = nullptr;
    // Marks set by `mark` on earlier lines.
    std::set<std::string> marks;
    // A player script (its first line is `player`): only what a player can do.
    bool player = false;
    // Command lines read so far.
    int commands = 0;
};

// A scene named by a script: by build index or by name, checked against the build list.
struct SceneChoice {
    int index = -1;
    std::string name;
    bool byIndex = false;
};

// One line being parsed: its tokens, the command words already taken, and readers for each
// kind of argument. Every reader that rejects an argument records one message naming the
// argument and what was wrong, and returns false; the first message is the line's error.
class ScenarioLine {
public:
    ScenarioLine(std::vector<ScenarioToken> tokens, ScenarioParseState& state);

    // Takes `words` more tokens as part of the command's name (`expect text`), with the usage
    // shown when the arguments do not fit.
    void Enter(int words, std::string_view usage);
    const std::string& Name() const { return name_; }
    const std::string& Usage() const { return usage_; }
    ScenarioParseState& State() { return state_; }

    int Count() const { return static_cast<int>(tokens_.size() - first_); }
    const ScenarioToken& Arg(int i) const { return tokens_[first_ + static_cast<std::size_t>(i)]; }
    // True when argument i is the bare word `word`.
    bool Is(int i, std::string_view word) const { return i < Count() && !Arg(i).quoted && Arg(i).text == word; }

    bool Fail(std::string message);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    bool Arity(int count);
    bool Arity(int min, int max);

    bool Int(int i, int& out, int min, int max, std::string_view what);
    bool Number(int i, double& out, std::string_view what);
    bool Bool(int i, bool& out);
    bool Text(int i, std::string& out);  // a quoted string
    bool Key(int i, std::string& out);   // a word, quoted or not
    // The index of the word among the choices.
    bool Choice(int i, std::initializer_list<std::string_view> choices, int& out);
    bool Compare(int i, Comparison::Op& out);

    bool Ref(int i, std::shared_ptr<const Reference>& out);
    // A reference that must stand for an object (a component stands for its object).
    bool Object(int i, std::shared_ptr<const Reference>& out);
    // `REF.FIELD`, as `set` and `expect` take it.
    bool Field(int i, std::shared_ptr<const Reference>& out);
    bool Literal(int i, ScenarioLiteral& out);
    // Three numbers from argument i on.
    bool Vector(int i, Vec3& out, std::string_view what);
    // `count` numbers from argument i on, as a vector or colour literal.
    bool Parts(int i, int count, ScenarioLiteral& out);
    bool Scene(int i, SceneChoice& out);
    bool Mark(int i, std::string& out);  // `@NAME` set by an earlier `mark`

private:
    std::vector<ScenarioToken> tokens_;
    ScenarioParseState& state_;
    std::size_t first_ = 0;
    std::string name_;
    std::string usage_;
    std::string error_;
};

}  // namespace varn

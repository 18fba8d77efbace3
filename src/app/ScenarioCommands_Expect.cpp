/*
 * Turns the `expect` lines of a scenario script into checks that run later. A parser reads its
 * words from a ScenarioLine and returns nullptr when they do not fit, or else a closure holding
 * what was parsed. References are resolved against the ScenarioContext when the step runs, so a
 * check sees the scene as earlier steps left it. An Error outcome means the check could not be
 * made; Expect carries a pass or a fail together with the text of what was found.
 */
#include <climits>

#include "app/ScenarioCommandTable.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioContext.h"
#include "app/ValueCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"

namespace varn {
namespace {

// The stored type picks the getter, not the type a check asked for, so a failure message can read
// "int 3" where the script wanted a float.
std::string DescribePref(const std::string& key) {
    PrefsStore& store = Prefs::Current();
    std::optional<PrefType> type = store.Type(key);
    if (!type) return "no key '" + key + "'";
    switch (*type) {
        case PrefType::Int:
            return "int " + std::to_string(store.GetInt(key));
        case PrefType::Float:
            return "float " + Resolved::FormatFloat(store.GetFloat(key));
        case PrefType::String:
            return "string " + ScenarioLexer::Quote(store.GetString(key));
    }
    // Reached only for a type value that no case above names.
    return "?";
}

// Reads with the getter for `type` without testing that the key exists or is stored that way.
// ExpectPref compares the stored type first and calls this only on a match.
Resolved PrefValue(const std::string& key, PrefType type) {
    PrefsStore& store = Prefs::Current();
    switch (type) {
        case PrefType::Int:
            return Resolved::OfValue(Value(store.GetInt(key)));
        case PrefType::Float:
            return Resolved::OfValue(Value(store.GetFloat(key)));
        case PrefType::String:
            return Resolved::OfValue(Value(store.GetString(key)));
    }
    return {};
}

// The expected value of a comparison: one token, or two to four numbers for a vector or colour.
bool ReadExpected(ScenarioLine& line, int i, ScenarioLiteral& out) {
    // With `i` at 2, the words FIELD == 1 2 3 give a count of 3 and go to Parts, while FIELD == 1
    // gives 1 and goes to Literal. A count of zero or of five and more is refused.
    int count = line.Count() - i;
    if (count >= 2 && count <= 4) return line.Parts(i, count, out);
    if (count != 1) {
        return line.Fail("expected one value, or two to four numbers for a vector or colour (usage: " + line.Usage() +
                         ")");
    }
    return line.Literal(i, out);
}

// An empty string from ValueCheck means it has no objection. Any other text becomes the error of
// the line.
bool CheckStatic(ScenarioLine& line, const std::string& what, const RefType& found, Comparison::Op op,
                 const ScenarioLiteral& expected) {
    std::string error = ValueCheck::CheckStatic(what, found, op, expected);
    return error.empty() || line.Fail(error);
}

// ExpectActive and ExpectVisible share this and differ only in the getter they pass. The member
// pointer is kept in the closure and called on whichever object the reference resolves to at that
// time.
StepAction ExpectFlag(ScenarioLine& line, bool (SceneObject::*flag)() const) {
    std::shared_ptr<const Reference> object;
    bool expected = false;
    if (!line.Arity(2) || !line.Object(0, object) || !line.Bool(1, expected)) return nullptr;
    return [object, expected, flag](ScenarioContext& context) {
        SceneObject* target = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*object, target, error)) return StepOutcome::Error(error);
        bool found = (target->*flag)();
        return StepOutcome::Expect(found == expected, found ? "true" : "false");
    };
}

// `expect position OBJ at OBJ2|@NAME [offset DX DY DZ] [TOL]` from the word after `at`.
struct PositionTarget {
    // ReadPositionTarget fills in `object` or `mark`, not both. With neither, `offset` alone is
    // the absolute position, as ExpectPosition uses it for three plain numbers.
    std::shared_ptr<const Reference> object;
    std::string mark;
    Vec3 offset;
};

// `i` comes in at the target word and leaves at the first word not read. For `door at @spot offset
// 0 1 0 0.5` it comes in as 2, becomes 3 after the mark and 7 after the offset, which is where the
// tolerance stands.
bool ReadPositionTarget(ScenarioLine& line, int& i, PositionTarget& target) {
    // A quoted word is read as an object even if it begins with '@'. The test for empty text has
    // to come before front(), which is undefined on an empty string.
    if (i < line.Count() && !line.Arg(i).quoted && !line.Arg(i).text.empty() && line.Arg(i).text.front() == '@') {
        if (!line.Mark(i, target.mark)) return false;
    } else if (!line.Object(i, target.object)) {
        return false;
    }
    ++i;
    if (line.Is(i, "offset")) {
        if (!line.Vector(i + 1, target.offset, "offset")) return false;
        // Steps over the word `offset` and its three numbers.
        i += 4;
    }
    return true;
}

}  // namespace

// Picks the parser by the first word: a form listed in the table gets the rest of the line, and
// anything else is read as a comparison on a field.
StepAction ScenarioCommands::Expect(ScenarioLine& line) {
    if (line.Count() == 0) {
        line.Fail("'expect' needs something to check (for example: " +
                  std::string(ScenarioCommandTable::FieldExpectationUsage()) + ")");
        return nullptr;
    }
    const ScenarioToken& word = line.Arg(0);
    const auto& forms = ScenarioCommandTable::Expectations();
    // Quoting the first word skips the table, so a reference spelled like one of the forms can
    // still reach ExpectField.
    if (const ScenarioCommand* form = word.quoted ? nullptr : ScenarioCommandTable::Find(forms, word.text)) {
        // The form's parser counts from the word after its own name: in `expect position door 1 2
        // 3`, its word 0 is `door`. Enter must therefore come before parse, and it also supplies
        // the usage text that later errors quote.
        line.Enter(1, form->usage);
        return form->parse(line);
    }
    // Nothing is skipped here, because the first word is already the field to compare.
    line.Enter(0, ScenarioCommandTable::FieldExpectationUsage());
    return ExpectField(line);
}

// Three to six words are a field, an operator and one to four words of value. The static check
// comes last in the chain, as it needs the field's result type, the operator and the literal that
// the earlier calls fill in.
StepAction ScenarioCommands::ExpectField(ScenarioLine& line) {
    std::shared_ptr<const Reference> field;
    Comparison::Op op{};
    ScenarioLiteral expected;
    if (!line.Arity(3, 6) || !line.Field(0, field) || !line.Compare(1, op) || !ReadExpected(line, 2, expected) ||
        !CheckStatic(line, field->text, field->result, op, expected)) {
        return nullptr;
    }
    return [field, op, expected](ScenarioContext& context) {
        Resolved found;
        std::string error;
        if (!context.Resolver().Resolve(*field, found, error)) return StepOutcome::Error(error);
        return ValueCheck::Compare(found, op, expected, context.Resolver());
    };
}

// The word after the type is the key. `absent` ends there, while the typed forms go on with an
// operator and a value.
StepAction ScenarioCommands::ExpectPref(ScenarioLine& line) {
    int type = 0;
    std::string key;
    if (!line.Choice(0, {"int", "float", "string", "absent"}, type)) return nullptr;
    // Choice gives the position of the word in its list, so 3 is `absent`. The mapping to PrefType
    // below depends on the same order: 0 is int, 1 is float and the remaining 2 is string.
    if (type == 3) {
        if (!line.Arity(2) || !line.Key(1, key)) return nullptr;
        return [key](ScenarioContext&) { return StepOutcome::Expect(!Prefs::HasKey(key), DescribePref(key)); };
    }
    Comparison::Op op{};
    ScenarioLiteral expected;
    if (!line.Arity(4) || !line.Key(1, key) || !line.Compare(2, op)) return nullptr;
    PrefType wanted = type == 0 ? PrefType::Int : type == 1 ? PrefType::Float : PrefType::String;
    // The word is taken as text whether quoted or not, so `string KEY == 5` compares with the text
    // "5" and not with a number.
    if (wanted == PrefType::String) {
        expected.kind = ScenarioLiteral::Kind::String;
        expected.text = line.Arg(3).text;
        expected.written = ScenarioLexer::Quote(expected.text);
    } else {
        // Number checks the word and reports a bad one, but `number` itself is not used. The
        // literal for the comparison comes from parsing the same text again.
        double number = 0.0;
        std::string unused;
        if (!line.Number(3, number, "value")) return nullptr;
        ScenarioLiteral::ParseNumber(line.Arg(3).text, expected, unused);
    }
    return [key, wanted, op, expected](ScenarioContext& context) {
        std::optional<PrefType> stored = Prefs::Current().Type(key);
        // An empty optional differs from any type, so a missing key fails here as well. An int
        // stored under the key fails a `float` check instead of being converted.
        if (stored != wanted) return StepOutcome::Failed("found " + DescribePref(key));
        StepOutcome outcome = ValueCheck::Compare(PrefValue(key, wanted), op, expected, context.Resolver());
        // Replaces the comparison's own text so that the failure also names the stored type, as in
        // "found int 3". Errors keep their message.
        if (outcome.status == StepOutcome::Status::Failed) outcome.message = "found " + DescribePref(key);
        return outcome;
    };
}

StepAction ScenarioCommands::ExpectActive(ScenarioLine& line) {
    return ExpectFlag(line, &SceneObject::ActiveSelf);
}

StepAction ScenarioCommands::ExpectVisible(ScenarioLine& line) {
    return ExpectFlag(line, &SceneObject::ActiveInHierarchy);
}

// `next` follows the first unread word through both ways of writing the target, so the tolerance
// and the check for leftover words are the same code for both.
StepAction ScenarioCommands::ExpectPosition(ScenarioLine& line) {
    std::shared_ptr<const Reference> object;
    // The longest form: OBJ at OBJ2 offset DX DY DZ TOL.
    if (!line.Arity(2, 8) || !line.Object(0, object)) return nullptr;
    PositionTarget target;
    int next = 1;
    if (line.Is(1, "at")) {
        next = 2;
        if (!ReadPositionTarget(line, next, target)) return nullptr;
    } else {
        if (!line.Vector(1, target.offset, "position")) return nullptr;
        // The object and three numbers fill words 0 to 3, so a tolerance would be word 4.
        next = 4;
    }
    // Used when the line gives no tolerance, and leaves room for float rounding. A written
    // tolerance of 0 is allowed and demands a distance of exactly 0.
    double tolerance = 1e-4;
    if (next < line.Count()) {
        if (!line.Number(next, tolerance, "tolerance")) return nullptr;
        if (tolerance < 0.0) {
            line.Fail("tolerance " + line.Arg(next).text + " is negative");
            return nullptr;
        }
        ++next;
    }
    // The arity bound covers the longest form, so shorter forms can still have words to spare. In
    // `door 1 2 3 0.1 9` the six words pass the bound, `next` is 5 and the 9 is refused here.
    if (next < line.Count()) {
        line.Fail("unexpected '" + line.Arg(next).text + "' (usage: " + line.Usage() + ")");
        return nullptr;
    }
    return [object, target, tolerance](ScenarioContext& context) {
        SceneObject* subject = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*object, subject, error)) return StepOutcome::Error(error);
        // Starts from the offset and adds the position of the object or mark, if there is one. A
        // mark at (1, 0, 0) with offset 0 2 0 expects (1, 2, 0).
        Vec3 expected = target.offset;
        if (target.object) {
            SceneObject* other = nullptr;
            if (!context.Resolver().ResolveObject(*target.object, other, error)) return StepOutcome::Error(error);
            expected += other->GetTransform().Position();
        } else if (!target.mark.empty()) {
            const Vec3* mark = context.FindMark(target.mark);
            // Whether a mark has a position is known only when the step runs. Without one there is
            // nothing to compare with, hence an Error and not a failed check.
            if (mark == nullptr) return StepOutcome::Error("the mark '@" + target.mark + "' was never set");
            expected += *mark;
        }
        Vec3 found = subject->GetTransform().Position();
        // The tolerance limits the straight-line distance, not each axis: being off by 0.3 on x
        // and 0.4 on y is a distance of 0.5 and fails a tolerance of 0.45.
        double distance = Vec3::Distance(found, expected);
        return StepOutcome::Expect(distance <= tolerance, Resolved::OfValue(Value(found)).Describe() + ", " +
                                                              Resolved::FormatFloat(distance) + " from " +
                                                              Resolved::OfValue(Value(expected)).Describe());
    };
}

StepAction ScenarioCommands::ExpectLog(ScenarioLine& line) {
    int mode = 0;
    std::string text;
    if (!line.Choice(0, {"contains", "lacks", "count"}, mode)) return nullptr;
    // The modes follow the list given to Choice: 0 is `contains`, 1 is `lacks` and 2 is `count`.
    // Only `count` takes an operator and a number.
    if (mode == 2) {
        Comparison::Op op{};
        int count = 0;
        if (!line.Arity(4) || !line.Text(1, text) || !line.Compare(2, op) || !line.Int(3, count, 0, INT_MAX, "count")) {
            return nullptr;
        }
        return [text, op, count](ScenarioContext&) {
            std::size_t found = Log::Count(text);
            return StepOutcome::Expect(Comparison::Numbers(static_cast<double>(found), op, count, true),
                                       std::to_string(found));
        };
    }
    if (!line.Arity(2) || !line.Text(1, text)) return nullptr;
    bool wanted = mode == 0;
    return [text, wanted](ScenarioContext&) {
        // A plain, case-sensitive substring search that stops at the first hit. An empty text is
        // found in any line, since find returns 0 for it.
        const LogLine* first = nullptr;
        for (const LogLine& logLine : Log::Lines()) {
            if (logLine.text.find(text) != std::string::npos) {
                first = &logLine;
                break;
            }
        }
        if (wanted) {
            return StepOutcome::Expect(first != nullptr,
                                       "no such line among " + std::to_string(Log::Lines().size()) + " lines");
        }
        // When `lacks` fails, the message quotes the first line that holds the text, so the reader
        // sees what was logged.
        return StepOutcome::Expect(first == nullptr, first != nullptr ? ScenarioLexer::Quote(first->text) : "");
    };
}

StepAction ScenarioCommands::ExpectScene(ScenarioLine& line) {
    SceneChoice scene;
    if (!line.Arity(1) || !line.Scene(0, scene)) return nullptr;
    return [scene](ScenarioContext& context) {
        Engine& engine = context.GetEngine();
        // The script names the scene by index or by name, and only the one it used is compared.
        bool holds = scene.byIndex ? engine.ActiveSceneIndex() == scene.index : engine.ActiveSceneName() == scene.name;
        // A negative index is reported as no scene; otherwise the message gives both name and
        // index, whichever of them the script used.
        std::string found = engine.ActiveSceneIndex() < 0 ? "no scene loaded"
                                                          : "'" + engine.ActiveSceneName() + "' (" +
                                                                std::to_string(engine.ActiveSceneIndex()) + ")";
        return StepOutcome::Expect(holds, found);
    };
}

// The scale is read from the engine's clock when the step runs, so it includes changes made by
// earlier steps.
StepAction ScenarioCommands::ExpectTimeScale(ScenarioLine& line) {
    Comparison::Op op{};
    double expected = 0.0;
    if (!line.Arity(2) || !line.Compare(0, op) || !line.Number(1, expected, "time scale")) return nullptr;
    return [op, expected](ScenarioContext& context) {
        float found = context.GetEngine().Clock().timeScale;
        return StepOutcome::Expect(Comparison::Numbers(found, op, expected, false), Resolved::FormatFloat(found));
    };
}

}  // namespace varn

/*
 * Turns the text of a scenario reference into a base, a list of steps and the type the whole
 * yields, without needing a scene. Text with an '@' is split at the first one and the object part
 * is parsed recursively into its own Reference; other text is read left to right as a base
 * followed by steps. Each step is checked against the type reached so far, which it then replaces.
 * A failed parse returns false with a message in error and may leave the output partly filled.
 */
#include "platform/engine/Reference.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/ObjectField.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

// The characters that end a name. Anything else counts as part of one, including '-' and bytes
// outside ASCII.
bool IsNameChar(char c) {
    switch (c) {
        case '.':
        case '[':
        case ']':
        case ':':
        case '@':
        case '/':
        case '#':
        case '"':
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            return false;
        default:
            return true;
    }
}

// Leaves pos on the first delimiter or at the end of the text. An empty result means pos already
// stood there, which callers report as a missing name.
std::string_view ReadName(std::string_view text, std::size_t& pos) {
    std::size_t start = pos;
    while (pos < text.size() && IsNameChar(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

bool ParseIndex(std::string_view digits, int& index) {
    if (digits.empty()) return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole text must be consumed, so "1x" fails, and a number too large for int fails through
    // ec. from_chars accepts a minus sign for an int, hence the separate test that turns down
    // "-1".
    return ec == std::errc() && end == digits.data() + digits.size() && index >= 0;
}

// Messages quote references; a hostile one could be megabytes long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongestQuoted = 80;
    if (text.size() <= kLongestQuoted) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kLongestQuoted)) + "...' (" + std::to_string(text.size()) + " characters)";
}

bool WithinLimits(std::string_view text, std::string& error) {
    if (text.size() > Reference::kMaxLength) {
        error = "the reference " + Quoted(text) + " is longer than " + std::to_string(Reference::kMaxLength) +
                " characters (the limit)";
        return false;
    }
    // Each '@' costs one recursive ParseChecked call, so counting them up front bounds the depth.
    const auto nesting = static_cast<std::size_t>(std::count(text.begin(), text.end(), '@'));
    if (nesting > Reference::kMaxNesting) {
        error = "the reference " + Quoted(text) + " nests " + std::to_string(nesting) +
                " components with '@' (at most " + std::to_string(Reference::kMaxNesting) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool Reference::IsPlainName(std::string_view text) {
    // Without this test an empty text would pass the loop below and count as a name.
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsNameChar(c)) return false;
    }
    return true;
}

bool Reference::Parse(std::string_view text, Reference& out, std::string& error) {
    // Clears steps and path from an earlier parse, since parsing appends to both. For the same
    // reason text must not be a view into out.
    out = Reference();
    // Checked once for the whole reference, so the parse below recurses a bounded number of times.
    if (!WithinLimits(text, error)) return false;
    return out.ParseChecked(text, error);
}

// Expects a freshly constructed Reference whose text has passed the limits; nested object parts
// come straight here because the outer check already covered them.
bool Reference::ParseChecked(std::string_view text, std::string& error) {
    Reference& out = *this;
    out.text = std::string(text);
    if (text.empty()) {
        error = "empty reference";
        return false;
    }
    if (text.front() == '@') {
        error = Quoted(text) + " is a mark: marks stand for positions only, in `expect position OBJ at @NAME`";
        return false;
    }
    // Splitting at the first '@' nests to the right: "A@B@c" is component A on the object of
    // "B@c". Steps after the '@' belong to the object part, so "A@b:0" means A on the first child
    // of b.
    std::size_t at = text.find('@');
    if (at != std::string_view::npos) {
        std::string_view typeName = text.substr(0, at);
        std::string_view objectText = text.substr(at + 1);
        if (!IsPlainName(typeName)) {
            error = "before '@' comes a component type name, not " + Quoted(typeName) + " (in " + Quoted(text) + ")";
            return false;
        }
        if (objectText.empty()) {
            error = Quoted(text) + " names no object after '@'";
            return false;
        }
        auto object = std::make_shared<Reference>();
        if (!object->ParseChecked(objectText, error)) return false;
        // A component is accepted here because it stands for its object, and Unknown because only
        // run time can tell.
        if (!object->result.IsObjectLike()) {
            error =
                Quoted(objectText) + " is " + object->result.Describe() + ", not an object (in " + Quoted(text) + ")";
            return false;
        }
        // Here an unregistered name is an error, unlike a bare name in ParseBase, which then reads
        // as an object name.
        out.type = TypeRegistry::Find(typeName);
        if (out.type == nullptr) {
            error = "unknown component type " + Quoted(typeName) + " in " + Quoted(text);
            return false;
        }
        out.base = Base::TypeOn;
        out.name = std::string(typeName);
        out.on = std::move(object);
        // The object's own steps are kept in the nested reference, so the base spans the whole
        // text and this reference has no steps yet.
        out.baseEnd = text.size();
        out.result = RefType::Of(RefType::Kind::Component, out.type);
        return true;
    }
    std::size_t pos = 0;
    return out.ParseBase(text, pos, error) && out.ParseSteps(text, pos, error);
}

bool Reference::ParseWithField(std::string_view text, Reference& out, std::string& error) {
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || !IsPlainName(text.substr(dot + 1))) {
        return Parse(text, out, error);
    }
    if (!Parse(text.substr(0, dot), out, error)) return false;
    out.text = std::string(text);
    RefStep field;
    field.kind = RefStep::Kind::Field;
    field.name = std::string(text.substr(dot + 1));
    field.end = text.size();
    return out.AddStep(std::move(field), error);
}

// Needs a non-empty text, and leaves pos at the first step. "/a/b" gives the path a, b, while
// "/a//b" and "/a/" fail on an empty segment.
bool Reference::ParseBase(std::string_view text, std::size_t& pos, std::string& error) {
    if (text[pos] == '/') {
        base = Base::Path;
        do {
            ++pos;
            std::string_view segment = ReadName(text, pos);
            if (segment.empty()) {
                error = "empty object name in the path " + Quoted(text);
                return false;
            }
            path.emplace_back(segment);
        } while (pos < text.size() && text[pos] == '/');
        result = RefType::Of(RefType::Kind::Object);
    } else {
        std::string_view bare = ReadName(text, pos);
        if (bare.empty()) {
            error = "reference " + Quoted(text) + " starts with '" + text[pos] + "' instead of a name";
            return false;
        }
        base = Base::Name;
        name = std::string(bare);
        // A registered type name takes precedence, so the result is a component; any other name is
        // taken as an object's, and whether that object exists is left to run time.
        type = TypeRegistry::Find(bare);
        result = type != nullptr ? RefType::Of(RefType::Kind::Component, type) : RefType::Of(RefType::Kind::Object);
    }
    baseEnd = pos;
    return true;
}

// Each round consumes one operator and its operand, then records where the step ends. In
// "Door.parts[2]:0" the base ends at 4 and the steps at 10, 13 and 15.
bool Reference::ParseSteps(std::string_view text, std::size_t& pos, std::string& error) {
    while (pos < text.size()) {
        RefStep step;
        char c = text[pos++];
        if (c == '.') {
            step.kind = RefStep::Kind::Field;
            step.name = std::string(ReadName(text, pos));
            if (step.name.empty()) {
                error = "empty field name after '.' in " + Quoted(text);
                return false;
            }
        } else if (c == '[') {
            std::size_t close = text.find(']', pos);
            if (close == std::string_view::npos) {
                error = "missing ']' in " + Quoted(text);
                return false;
            }
            step.kind = RefStep::Kind::Index;
            if (!ParseIndex(text.substr(pos, close - pos), step.index)) {
                error = "bad list index '" + std::string(text.substr(pos, close - pos)) + "' in " + Quoted(text) +
                        " (a whole number from 0)";
                return false;
            }
            pos = close + 1;
        } else if (c == ':') {
            std::size_t start = pos;
            while (pos < text.size() && IsNameChar(text[pos])) ++pos;
            step.kind = RefStep::Kind::Child;
            if (!ParseIndex(text.substr(start, pos - start), step.index)) {
                error = "bad child index '" + std::string(text.substr(start, pos - start)) + "' after ':' in " +
                        Quoted(text) + " (a whole number from 0)";
                return false;
            }
        } else if (c == '/') {
            error = "'/' in the middle of " + Quoted(text) + ": a path from a scene root starts the reference";
            return false;
        } else {
            error = std::string("unexpected '") + c + "' in the reference " + Quoted(text);
            return false;
        }
        // Must be set before the step is stored, because Prefix cuts the text at these offsets.
        step.end = pos;
        if (!AddStep(std::move(step), error)) return false;
    }
    return true;
}

// Checks one step against the current result and then advances it. A rejected step changes neither
// the result nor the step list.
bool Reference::AddStep(RefStep step, std::string& error) {
    std::string owned(Prefix(steps.size()));
    RefType next;
    switch (step.kind) {
        case RefStep::Kind::Field:
            if (!FieldType(result, owned, step.name, next, error)) return false;
            break;
        case RefStep::Kind::Index:
            if (result.kind == RefType::Kind::ObjectList) {
                next = RefType::Of(RefType::Kind::Object);
            } else if (result.kind == RefType::Kind::ComponentList) {
                next = RefType::Of(RefType::Kind::Component, result.type);
            } else if (result.kind != RefType::Kind::Unknown) {
                error = Quoted(owned) + " is " + result.Describe() + ", not a list: [" + std::to_string(step.index) +
                        "] needs a list";
                return false;
            }
            // An Unknown owner falls through with next still Unknown, so indexing it is allowed
            // here.
            break;
        case RefStep::Kind::Child:
            if (!result.IsObjectLike()) {
                error = Quoted(owned) + " is " + result.Describe() + ", not an object: :" + std::to_string(step.index) +
                        " needs an object";
                return false;
            }
            next = RefType::Of(RefType::Kind::Object);
            break;
    }
    // Keeps the type the last step was applied to; this has to happen before result is
    // overwritten.
    ownerType_ = result;
    result = next;
    steps.push_back(std::move(step));
    return true;
}

// Returning true with out left Unknown means the field cannot be judged yet, not that it exists.
bool Reference::FieldType(const RefType& owner, std::string_view owned, std::string_view name, RefType& out,
                          std::string& error) {
    using K = RefType::Kind;
    out = RefType::Of(K::Unknown);
    switch (owner.kind) {
        case K::Unknown:
            return true;
        case K::Component:
            if (owner.type == nullptr) return true;
            // The component's reflected fields win over "enabled" and over the fields of its
            // object, which are tried last.
            if (const FieldInfo* field = owner.type->FindField(name)) {
                out = RefType::OfField(field->kind, field->elementType != nullptr ? field->elementType() : nullptr);
                return true;
            }
            if (name == "enabled") {
                out = RefType::Of(K::Bool);
                return true;
            }
            if (const ObjectField* objectField = ObjectField::Find(name)) {
                out = RefType::Of(objectField->kind);
                return true;
            }
            error = "'" + owner.type->name + "' has no field " + Quoted(name) + " (in " + Quoted(owned) + "." +
                    std::string(name) + ")";
            return false;
        case K::Object:
            // An unrecognised name on a bare object is no error: it stays Unknown until run time.
            if (const ObjectField* objectField = ObjectField::Find(name)) out = RefType::Of(objectField->kind);
            return true;
        case K::Vector:
        case K::Vector2:
        case K::Color: {
            std::string_view parts = owner.PartNames();
            // The length test matters, as the search looks at the first letter alone and "xy"
            // would otherwise pass as x.
            if (name.size() == 1 && parts.find(name.front()) != std::string_view::npos) {
                out = RefType::Of(K::Float);
                return true;
            }
            std::string listed;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // Joins the letters for the message: "xyz" becomes "x, y and z", "xy" becomes "x
                // and y".
                listed += i == 0 ? "" : (i + 1 == parts.size() ? " and " : ", ");
                listed += parts[i];
            }
            error = Quoted(owned) + " is " + owner.Describe() + ": it has only " + listed + ", not " + Quoted(name);
            return false;
        }
        case K::ObjectList:
        case K::ComponentList:
            if (name == "count") {
                out = RefType::Of(K::Int);
                return true;
            }
            error = Quoted(owned) + " is a list: it has only count, not " + Quoted(name) + " (use [i] for an entry)";
            return false;
        default:
            error = Quoted(owned) + " is " + owner.Describe() + ": it has no field " + Quoted(name);
            return false;
    }
}

// The text up to and including the first stepCount steps, which must not exceed the number stored.
// For "Door.parts[2]:0", 0 gives "Door" and 2 gives "Door.parts[2]". The view points into text and
// lasts only as long as that string is unchanged.
std::string_view Reference::Prefix(std::size_t stepCount) const {
    std::string_view all = text;
    if (stepCount == 0) return all.substr(0, baseEnd);
    return all.substr(0, steps[stepCount - 1].end);
}

}  // namespace varn

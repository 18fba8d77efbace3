#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RefType.h"

namespace varn {

struct TypeInfo;

// One step of a reference after its base: `.name`, `[i]` or `:k`.
struct RefStep {
    enum class Kind { Field, Index, Child };
    Kind kind = Kind::Field;
    std::string name;  // Field
    int index = 0;     // Index, Child
    // Where the step ends in Reference::text, so messages can quote the reference up to it.
    std::size_t end = 0;
};

// A parsed scenario reference. References read right to left: `A.B` is field B of component
// (or object) A, `A[i]` is entry i of list A, `A:k` is child k of object A, `T@O` is the
// component of type T on object O (O is the whole rest of the reference), a bare name is a
// component type when one is registered by that name and an object name otherwise, and a
// leading `/` starts a path of object names from a scene root.
//
// Parsing checks everything that is known before a scene exists: the syntax, that a type
// before `@` is registered, and the fields met while the static type is known (a type's
// fields, fields of fields that hold components, vectors' x/y/z, lists' count).
class Reference {
public:
    enum class Base { Name, Path, TypeOn };

    // Limits on what a script may write: references are parsed (and resolved) recursively
    // through '@', so the nesting is bounded before anything else is done.
    static constexpr std::size_t kMaxLength = 1024;
    static constexpr std::size_t kMaxNesting = 16;

    // A whole token as one reference (no file system or scene needed).
    static bool Parse(std::string_view text, Reference& out, std::string& error);
    // Whether `text` can stand as one name of a reference or path (no separator, quote or blank).
    static bool IsPlainName(std::string_view text);
    // `REF.FIELD` as in `set` and `expect`: the last `.FIELD` applies to all that comes before
    // it, so `AudioSource@VarnManager.TrainModel.pitch` is the pitch of the AudioSource on
    // VarnManager.TrainModel. A token that does not end in a field parses as Parse does.
    static bool ParseWithField(std::string_view text, Reference& out, std::string& error);

    std::string text;
    Base base = Base::Name;
    // Name: the bare name. TypeOn: the type's name.
    std::string name;
    // Path: object names from a scene root.
    std::vector<std::string> path;
    // The component type of a bare name that is one, or of TypeOn.
    const TypeInfo* type = nullptr;
    // TypeOn: the object the component is on.
    std::shared_ptr<const Reference> on;
    std::size_t baseEnd = 0;
    std::vector<RefStep> steps;
    // What the whole reference yields, as far as parsing can tell.
    RefType result;

    // The reference as written up to (and including) the given number of steps.
    std::string_view Prefix(std::size_t stepCount) const;
    bool EndsInField() const { return !steps.empty() && steps.back().kind == RefStep::Kind::Field; }
    // The static type of the reference without its last step.
    RefType OwnerType() const { return ownerType_; }

    // The static type of field `name` of something of type `owner`; an error when it can be
    // told already that there is no such field.
    static bool FieldType(const RefType& owner, std::string_view owned, std::string_view name, RefType& out,
                          std::string& error);

private:
    bool ParseChecked(std::string_view text, std::string& error);
    bool ParseBase(std::string_view text, std::size_t& pos, std::string& error);
    bool ParseSteps(std::string_view text, std::size_t& pos, std::string& error);
    bool AddStep(RefStep step, std::string& error);

    RefType ownerType_;
};

}  // namespace varn

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

namespace varn {

class Component;
class SceneObject;

// One operation of one component that an on-screen control calls by name. With an
// argument, the operation is called with it; without one, it is called with nothing or,
// when it takes the event's own value (a slider's new value), with that value.
struct Binding {
    ComponentRef target;
    std::string operation;
    Value argument;
    bool passesEventValue = false;
};

// The bindings of one event of a control, checked when they are added: the target must
// exist, its type must have the operation, and the argument (or the event's value) must
// fit what the operation takes. A binding that fails is not added, and the error names
// the control, the type and the operation.
//
// Calling walks the bindings in the order they were added. Bindings added while a call is
// running are kept for the next call; a binding whose target has been destroyed since is
// skipped with a warning.
class BindingList {
public:
    // eventValue is the kind of value the event carries (None for clicks, Float for a
    // slider's value changes).
    bool Add(const Component& owner, const ComponentRef& target, std::string_view operation, Value argument,
             ValueKind eventValue);
    // The target by type name on an object ("VarnManager" on "GameManager").
    bool Add(const Component& owner, SceneObject& object, std::string_view typeName, std::string_view operation,
             Value argument, ValueKind eventValue);

    void Call(const Component& owner, const Value& eventValue);
    void Clear();

    const std::vector<Binding>& All() const { return bindings_; }
    std::size_t Size() const { return bindings_.size(); }
    bool Empty() const { return bindings_.empty(); }

private:
    void Append(Binding binding);

    std::vector<Binding> bindings_;
    std::vector<Binding> addedDuringCall_;
    int callDepth_ = 0;
    bool clearedDuringCall_ = false;
};

// "Button on 'Play'": how a control names itself in messages.
std::string DescribeControl(const Component& control);

}  // namespace varn

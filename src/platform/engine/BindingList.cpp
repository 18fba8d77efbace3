/*
 * Checks operations against their type's description when they are bound, and later runs them by
 * name. The overload of Add that takes a type name finds the component and defers to the other,
 * which decides whether the stored argument or the event's value is passed. While Call is walking
 * the list, Append puts new bindings aside and Clear only raises a flag; the outermost Call
 * applies both when it ends.
 */
#include "platform/engine/BindingList.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

// Widening goes one way: an Int is accepted where a Float is wanted, but a Float is refused where
// an Int is wanted.
bool Fits(ValueKind wanted, ValueKind given) {
    return wanted == given || (wanted == ValueKind::Float && given == ValueKind::Int);
}

}  // namespace

std::string DescribeControl(const Component& control) {
    return control.Type().name + " on '" + control.Object().Name() + "'";
}

bool BindingList::Add(const Component& owner, const ComponentRef& target, std::string_view operation, Value argument,
                      ValueKind eventValue) {
    Component* component = target.Get();
    if (component == nullptr) {
        Log::Error(DescribeControl(owner) + ": cannot bind '" + std::string(operation) + "': the target is missing");
        return false;
    }
    const TypeInfo& type = component->Type();
    const OperationInfo* op = type.FindOperation(operation);
    if (op == nullptr) {
        Log::Error(DescribeControl(owner) + ": '" + type.name + "' has no operation '" + std::string(operation) + "'");
        return false;
    }
    const ValueKind given = KindOf(argument);
    const std::string qualified = "'" + type.name + "." + op->name + "'";
    bool passesEventValue = false;
    // An explicit argument takes precedence: when one is given, the event's value is neither
    // checked nor passed.
    if (given != ValueKind::None) {
        if (!Fits(op->argument, given)) {
            Log::Error(DescribeControl(owner) + ": " + qualified + " takes " + ValueKindName(op->argument) + ", not " +
                       ValueKindName(given));
            return false;
        }
    } else if (op->argument != ValueKind::None) {
        if (eventValue == ValueKind::None || !Fits(op->argument, eventValue)) {
            Log::Error(DescribeControl(owner) + ": " + qualified + " takes " + ValueKindName(op->argument) +
                       " but the binding gives no argument");
            return false;
        }
        // Reached when, for example, a slider carrying a Float is bound without an argument to an
        // operation that takes a Float. Call then passes the new value each time.
        passesEventValue = true;
    }
    Append({target, std::string(operation), std::move(argument), passesEventValue});
    return true;
}

bool BindingList::Add(const Component& owner, SceneObject& object, std::string_view typeName,
                      std::string_view operation, Value argument, ValueKind eventValue) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr) {
        Log::Error(DescribeControl(owner) + ": cannot bind '" + std::string(typeName) + "." + std::string(operation) +
                   "': no component type is named '" + std::string(typeName) + "'");
        return false;
    }
    Component* component = object.GetComponent(*type);
    if (component == nullptr) {
        Log::Error(DescribeControl(owner) + ": cannot bind '" + type->name + "." + std::string(operation) + "': '" +
                   object.Name() + "' has no " + type->name);
        return false;
    }
    return Add(owner, ComponentRef(component), operation, std::move(argument), eventValue);
}

void BindingList::Append(Binding binding) {
    // Growing bindings_ during a walk could reallocate it and leave the reference held by Call
    // dangling.
    if (callDepth_ > 0) {
        addedDuringCall_.push_back(std::move(binding));
    } else {
        bindings_.push_back(std::move(binding));
    }
}

void BindingList::Call(const Component& owner, const Value& eventValue) {
    // A depth rather than a flag, because an operation may trigger the same event again and nest
    // another Call on this list.
    ++callDepth_;
    // The size is taken once: a binding's operation may add bindings (kept aside) but the
    // list itself does not change while it is walked.
    const std::size_t count = bindings_.size();
    // A Clear made by an operation ends the walk before the next binding, in the nested calls and
    // the outer ones alike.
    for (std::size_t i = 0; i < count && !clearedDuringCall_; ++i) {
        const Binding& binding = bindings_[i];
        Component* target = binding.target.Get();
        if (target == nullptr) {
            Log::Warning(DescribeControl(owner) + ": the target of '" + binding.operation + "' no longer exists");
            // The binding itself stays in the list, so the warning repeats on every later call.
            continue;
        }
        CallOperation(*target, binding.operation, binding.passesEventValue ? eventValue : binding.argument);
    }
    // Outer walks may still hold references into bindings_, so only the outermost call may change
    // it.
    if (--callDepth_ > 0) return;
    // Clearing comes before the additions are merged, so bindings added after a Clear survive it.
    // An operation that clears the list and then adds two bindings leaves exactly those two.
    if (clearedDuringCall_) {
        bindings_.clear();
        clearedDuringCall_ = false;
    }
    for (Binding& added : addedDuringCall_) bindings_.push_back(std::move(added));
    addedDuringCall_.clear();
}

void BindingList::Clear() {
    if (callDepth_ > 0) {
        clearedDuringCall_ = true;
        // Additions made earlier in the same call are dropped at once, while bindings_ keeps its
        // entries, and Size and All still report them, until the outermost call ends.
        addedDuringCall_.clear();
        return;
    }
    bindings_.clear();
}

}  // namespace varn

/*
 * Forwards a component's requests (enabling, delayed calls, sequences) to the engine, reached
 * through its object. Apart from GetTransform, which needs an object, the methods tolerate having
 * none: requests do nothing and queries answer false. Starting new work is also refused once the
 * component is marked destroyed.
 */
#include "platform/engine/Component.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

// Resolves the name when the call is scheduled, so a wrong one is logged at the Invoke itself.
// Operations that take an argument are refused because a delayed call has none to give.
const OperationInfo* FindCallable(const Component& component, std::string_view operation) {
    const TypeInfo& type = component.Type();
    const OperationInfo* op = type.FindOperation(operation);
    if (op == nullptr) {
        Log::Error("Invoke: '" + type.name + "' has no operation '" + std::string(operation) + "'");
        return nullptr;
    }
    if (op->argument != ValueKind::None) {
        Log::Error("Invoke: operation '" + type.name + "." + op->name + "' takes an argument");
        return nullptr;
    }
    return op;
}

}  // namespace

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Told after the flag is stored, so the engine sees the new state. Without an object only the
    // flag changes.
    if (object_ != nullptr && !destroyed_) object_->engine_->OnComponentEnabledChanged(*this);
}

void Component::Invoke(std::string_view operation, float seconds) {
    // A rate of 0 means a single call, so InvokeRepeating with a zero or negative rate does the
    // same as this.
    InvokeRepeating(operation, seconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    if (object_ == nullptr || destroyed_) return;
    const OperationInfo* op = FindCallable(*this, operation);
    if (op == nullptr) return;
    Engine& engine = *object_->engine_;
    // At game time 10 a delay of 2.5 is due at 12.5; a negative or NaN delay is due at 10.
    double due = engine.Clock().gameTime + (seconds > 0.0f ? seconds : 0.0f);
    engine.DelayedCalls().Schedule(*this, *op, due, repeatRate > 0.0f ? repeatRate : 0.0f);
}

void Component::CancelInvoke() {
    if (object_ != nullptr) object_->engine_->DelayedCalls().Cancel(*this);
}

void Component::CancelInvoke(std::string_view operation) {
    if (object_ != nullptr) object_->engine_->DelayedCalls().Cancel(*this, operation);
}

bool Component::IsInvoking() const {
    return object_ != nullptr && object_->engine_->DelayedCalls().IsPending(*this);
}

bool Component::IsInvoking(std::string_view operation) const {
    return object_ != nullptr && object_->engine_->DelayedCalls().IsPending(*this, operation);
}

SequenceId Component::StartSequence(Sequence sequence) {
    if (object_ == nullptr || destroyed_) return 0;
    // Only the object's state matters here: a disabled component on an active object can still
    // start sequences.
    if (!object_->ActiveInHierarchy()) {
        Log::Warning("A sequence of '" + Type().name + "' could not start: object '" + object_->Name() +
                     "' is not active");
        return 0;
    }
    return object_->engine_->Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    if (object_ != nullptr) object_->engine_->Sequences().Stop(id);
}

void Component::StopAllSequences() {
    if (object_ != nullptr) object_->engine_->Sequences().StopAll(*this);
}

bool Component::IsSequenceRunning(SequenceId id) const {
    return object_ != nullptr && object_->engine_->Sequences().IsRunning(id);
}

}  // namespace varn

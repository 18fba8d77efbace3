/*
 * Reads and writes the animator's parameters by name or by hash. The typed accessors turn their
 * key into an index through ResolveParameter or ParameterIndex, which check the controller, the
 * parameter's existence and its type, and report a failure. Setters then do nothing and getters
 * return zero or false. Values live in parameters_, which shares its indices with the controller's
 * parameter list; the declared type decides which member of an entry is in use. HasParameter and
 * GetParameterValue probe without reporting.
 */
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/engine/MathUtil.h"

namespace varn {

namespace {
// Bool and Trigger are interchangeable because both are stored in the b member. SetBool works on a
// trigger and GetBool shows whether one is pending. Int and Float use different members, so they
// never stand in for each other or for a bool.
bool Fits(AnimatorParameterType actual, AnimatorParameterType wanted) {
    if (actual == wanted) return true;
    bool actualBool = actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger;
    bool wantedBool = wanted == AnimatorParameterType::Bool || wanted == AnimatorParameterType::Trigger;
    return actualBool && wantedBool;
}
}  // namespace

// Needs a controller, whose name goes into the message. An empty name means that the caller knew
// only the hash, which is then shown instead.
void Animator::ReportUnknownParameter(int id, std::string_view name) const {
    std::string what = name.empty() ? "with hash " + std::to_string(id) : "'" + std::string(name) + "'";
    Report(Problem::UnknownParameter, id,
           "parameter " + what + " does not exist in the controller '" + controller_->Name() + "'");
}

// The parameter's index, or -1 after reporting why it cannot be used as `wanted`.
int Animator::ParameterIndex(int id, AnimatorParameterType wanted, const char* call) const {
    // Must come before the look-up, which goes through the controller.
    if (!controller_) {
        Report(Problem::NoController, 0, std::string(call) + " needs a controller");
        return -1;
    }
    int index = controller_->FindParameter(id);
    if (index < 0) {
        ReportUnknownParameter(id, {});
        return -1;
    }
    const AnimatorParameter& parameter = controller_->Parameters()[static_cast<std::size_t>(index)];
    if (!Fits(parameter.type, wanted)) {
        Report(Problem::WrongParameterType, id,
               std::string(call) + ": parameter '" + parameter.name + "' has type " +
                   AnimatorParameterTypeName(parameter.type) + ", not " + AnimatorParameterTypeName(wanted));
        return -1;
    }
    return index;
}

// Checks existence itself, although ParameterIndex does so too, because only here is the name
// still known for the message. Without a controller it falls through and lets ParameterIndex
// report that, so each failure is reported once.
int Animator::ResolveParameter(std::string_view name, AnimatorParameterType wanted, const char* call) const {
    int id = AnimatorHash(name);
    if (controller_ && controller_->FindParameter(id) < 0) {
        ReportUnknownParameter(id, name);
        return -1;
    }
    return ParameterIndex(id, wanted, call);
}

// Gives any parameter as a number, as StateRate needs for a speed multiplier. An int 3 becomes
// 3.0, and a set bool or trigger becomes 1.0. The index is not checked, so the caller must rule
// out -1.
float Animator::ParameterAsNumber(int index) const {
    const ParameterValue& value = parameters_[static_cast<std::size_t>(index)];
    switch (controller_->Parameters()[static_cast<std::size_t>(index)].type) {
        case AnimatorParameterType::Float:
            return value.f;
        case AnimatorParameterType::Int:
            return static_cast<float>(value.i);
        default:
            return value.b ? 1.0f : 0.0f;
    }
}

// ---------------------------------------------------------------- floats

void Animator::SetFloat(std::string_view name, float value) {
    int index = ResolveParameter(name, AnimatorParameterType::Float, "SetFloat");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].f = value;
}

void Animator::SetFloat(int id, float value) {
    int index = ParameterIndex(id, AnimatorParameterType::Float, "SetFloat");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].f = value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    // Passes on the hash alone, so an unknown name is reported by its hash here, unlike in the
    // undamped overload.
    SetFloat(AnimatorHash(name), value, dampTime, deltaTime);
}

// Moves the value part of the way towards the target on each call, so it has to be called
// repeatedly to arrive. The damping velocity is kept with the parameter, so several parameters can
// be damped at once without disturbing each other.
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    int index = ParameterIndex(id, AnimatorParameterType::Float, "SetFloat");
    if (index < 0) return;
    ParameterValue& parameter = parameters_[static_cast<std::size_t>(index)];
    // No damping time means a jump to the target. The velocity is cleared so that a later damped
    // call starts from rest.
    if (dampTime <= 0.0f) {
        parameter.f = value;
        parameter.dampVelocity = 0.0f;
        return;
    }
    parameter.f =
        MathUtil::SmoothDamp(parameter.f, value, parameter.dampVelocity, dampTime, MathUtil::kInfinity, deltaTime);
}

// A result of 0 may be the real value or the answer to a failed look-up; HasParameter tells
// whether the parameter exists.
float Animator::GetFloat(std::string_view name) const {
    int index = ResolveParameter(name, AnimatorParameterType::Float, "GetFloat");
    return index >= 0 ? parameters_[static_cast<std::size_t>(index)].f : 0.0f;
}

float Animator::GetFloat(int id) const {
    int index = ParameterIndex(id, AnimatorParameterType::Float, "GetFloat");
    return index >= 0 ? parameters_[static_cast<std::size_t>(index)].f : 0.0f;
}

// ---------------------------------------------------------------- ints

void Animator::SetInteger(std::string_view name, int value) {
    // Requires a declared Int: a Float parameter is reported and left unchanged, not converted.
    int index = ResolveParameter(name, AnimatorParameterType::Int, "SetInteger");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].i = value;
}

void Animator::SetInteger(int id, int value) {
    int index = ParameterIndex(id, AnimatorParameterType::Int, "SetInteger");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int index = ResolveParameter(name, AnimatorParameterType::Int, "GetInteger");
    return index >= 0 ? parameters_[static_cast<std::size_t>(index)].i : 0;
}

int Animator::GetInteger(int id) const {
    int index = ParameterIndex(id, AnimatorParameterType::Int, "GetInteger");
    return index >= 0 ? parameters_[static_cast<std::size_t>(index)].i : 0;
}

// ---------------------------------------------------------------- bools and triggers

void Animator::SetBool(std::string_view name, bool value) {
    int index = ResolveParameter(name, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].b = value;
}

void Animator::SetBool(int id, bool value) {
    int index = ParameterIndex(id, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].b = value;
}

// For a trigger this tells whether it is still waiting. Reading does not consume it.
bool Animator::GetBool(std::string_view name) const {
    int index = ResolveParameter(name, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && parameters_[static_cast<std::size_t>(index)].b;
}

bool Animator::GetBool(int id) const {
    int index = ParameterIndex(id, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && parameters_[static_cast<std::size_t>(index)].b;
}

// The trigger stays set until a transition that tests it is chosen or something clears it. Setting
// it twice before then counts once. On a plain bool this works as SetBool with true, and no
// transition clears it afterwards.
void Animator::SetTrigger(std::string_view name) {
    int index = ResolveParameter(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].b = true;
}

void Animator::SetTrigger(int id) {
    int index = ParameterIndex(id, AnimatorParameterType::Trigger, "SetTrigger");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].b = true;
}

// Withdraws a trigger that no transition has used yet; on one that is not set it changes nothing.
void Animator::ResetTrigger(std::string_view name) {
    int index = ResolveParameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].b = false;
}

void Animator::ResetTrigger(int id) {
    int index = ParameterIndex(id, AnimatorParameterType::Trigger, "ResetTrigger");
    if (index >= 0) parameters_[static_cast<std::size_t>(index)].b = false;
}

// ---------------------------------------------------------------- probing

bool Animator::HasParameter(std::string_view name) const {
    return HasParameter(AnimatorHash(name));
}

// Asks the controller directly instead of using ParameterIndex, so a missing parameter or
// controller gives false without a report.
bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

// Returns the value in its declared type, with triggers as bools. An empty result means no
// controller or no such parameter, which keeps it distinct from a stored 0 or false.
std::optional<Value> Animator::GetParameterValue(std::string_view name) const {
    if (!controller_) return std::nullopt;
    int index = controller_->FindParameter(AnimatorHash(name));
    if (index < 0) return std::nullopt;
    const ParameterValue& value = parameters_[static_cast<std::size_t>(index)];
    switch (controller_->Parameters()[static_cast<std::size_t>(index)].type) {
        case AnimatorParameterType::Float:
            return Value(value.f);
        case AnimatorParameterType::Int:
            return Value(value.i);
        default:
            return Value(value.b);
    }
}

}  // namespace varn

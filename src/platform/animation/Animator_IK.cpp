// IK goals, the IK pass and humanoid bone look-up.
#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/engine/SceneObject.h"

namespace varn {

namespace {

// Non-finite weights become 0, including positive infinity. The test must come first, as
// std::clamp would let NaN through. Finite values are limited, so 1.5 becomes 1 and -0.2 becomes
// 0.
float ClampWeight(float weight) {
    return std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

// Depth-first search in child order that does not test the root itself. A match deep below the
// first child wins over a direct second child of the same name. A child awaiting destruction is
// skipped together with everything below it.
SceneObject* FindDescendant(const SceneObject& root, std::string_view name) {
    for (SceneObject* child : root.Children()) {
        if (child->IsDestroyRequested()) continue;
        if (child->Name() == name) return child;
        if (SceneObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- IK pass

void Animator::RunIKPass() {
    // Does nothing during a step, when a layer may be halfway through a state change.
    if (!controller_ || stepping_) return;
    SceneObject& object = Object();
    inIKPass_ = true;
    // Each layer with ikPass set gives every enabled receiver one call. Both loops test the
    // animator again after each call, since a receiver may disable it, and the component count is
    // read afresh in case the list changed.
    for (int layer = 0; layer < controller_->LayerCount() && IsActiveAndEnabled(); ++layer) {
        if (!controller_->Layers()[static_cast<std::size_t>(layer)].ikPass) continue;
        for (std::size_t i = 0; i < object.ComponentCount() && IsActiveAndEnabled(); ++i) {
            Component* component = object.ComponentAt(i);
            if (component == nullptr || !component->IsActiveAndEnabled()) continue;
            if (auto* receiver = dynamic_cast<AnimatorIKReceiver*>(component)) receiver->OnAnimatorIK(layer);
        }
    }
    inIKPass_ = false;
}

// ---------------------------------------------------------------- goals

Animator::IKGoal* Animator::Goal(AvatarIKGoal goal, const char* call) {
    // The cast to const selects the other overload; without it this function would call itself
    // forever. Dropping const from the result is sound because this object is not const here.
    return const_cast<IKGoal*>(static_cast<const Animator*>(this)->Goal(goal, call));
}

// Shared range check for the goal accessors. Valid indices are 0 to 3; anything else is reported
// under the caller's name and gives null, on which setters do nothing and getters return a default
// value.
const Animator::IKGoal* Animator::Goal(AvatarIKGoal goal, const char* call) const {
    int index = static_cast<int>(goal);
    if (index < 0 || index >= kAvatarIKGoalCount) {
        Report(Problem::BadValue, index, std::string(call) + ": no IK goal " + std::to_string(index));
        return nullptr;
    }
    return &goals_[static_cast<std::size_t>(index)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 position) {
    if (IKGoal* g = Goal(goal, "SetIKPosition")) g->position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quat rotation) {
    // Normalised on the way in, so the getter may return a quaternion scaled differently from the
    // one passed.
    if (IKGoal* g = Goal(goal, "SetIKRotation")) g->rotation = rotation.Normalized();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (IKGoal* g = Goal(goal, "SetIKPositionWeight")) g->positionWeight = ClampWeight(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (IKGoal* g = Goal(goal, "SetIKRotationWeight")) g->rotationWeight = ClampWeight(weight);
}

Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal, "GetIKPosition");
    return g != nullptr ? g->position : Vec3{};
}

Quat Animator::GetIKRotation(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal, "GetIKRotation");
    return g != nullptr ? g->rotation : Quat{};
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal, "GetIKPositionWeight");
    return g != nullptr ? g->positionWeight : 0.0f;
}

float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    const IKGoal* g = Goal(goal, "GetIKRotationWeight");
    return g != nullptr ? g->rotationWeight : 0.0f;
}

// ---------------------------------------------------------------- bones

void Animator::SetBoneName(HumanBone bone, std::string objectName) {
    int index = static_cast<int>(bone);
    if (index < 0 || index >= kHumanBoneCount) {
        Report(Problem::BadValue, index, "SetBoneName: no bone role " + std::to_string(index));
        return;
    }
    // An empty name returns the bone to its default from HumanBoneName. The cached object is
    // dropped so that the next look-up searches again.
    boneNames_[static_cast<std::size_t>(index)] = std::move(objectName);
    boneCache_[static_cast<std::size_t>(index)] = nullptr;
}

// Finds the bone by object name below the animator's object and remembers the result. The cached
// object is checked on each call, so renaming, reparenting or destroying it leads to a new search.
Transform* Animator::GetBoneTransform(HumanBone bone) {
    int index = static_cast<int>(bone);
    if (index < 0 || index >= kHumanBoneCount) {
        Report(Problem::BadValue, index, "GetBoneTransform: no bone role " + std::to_string(index));
        return nullptr;
    }
    const std::string& custom = boneNames_[static_cast<std::size_t>(index)];
    std::string_view name = custom.empty() ? std::string_view(HumanBoneName(bone)) : std::string_view(custom);
    ObjectRef& cached = boneCache_[static_cast<std::size_t>(index)];
    SceneObject* found = cached.Get();
    // A cached bone counts only while it is still ours and still has the name.
    if (found == nullptr || found->Name() != name || !found->IsDescendantOf(Object()) || found->IsDestroyRequested()) {
        found = FindDescendant(Object(), name);
        // A failed search stores null, so a missing bone is searched for again on each call and is
        // found once a matching object appears.
        cached = found;
    }
    if (found == nullptr) {
        Report(
            Problem::MissingBone, index,
            "no bone for " + std::string(HumanBoneName(bone)) + ": no descendant is named '" + std::string(name) + "'",
            true);
        return nullptr;
    }
    return &found->GetTransform();
}

}  // namespace varn

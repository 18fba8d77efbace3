/*
 * Keeps an object's tag, active flag, place in the hierarchy and component list in step with the
 * engine, its scene index and the cached look-ups. A change is written into the object and then
 * passed on: tags to the index, activity to the activation refresh, roots to the engine's root
 * list, new components to the engine's attach hook. Re-parenting is the longest path: it reads the
 * world pose and scene, detaches, links the object in again and then restores the pose. The
 * searches walk parent and child pointers and skip destroyed children or components where they
 * match by name or type.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

// The look-up cache gets its room with the object: pooled objects switched on in the middle of
// play are asked for their components then, and would otherwise grow it in a frame.
SceneObject::SceneObject(Engine& engine, std::string_view name) : engine_(&engine), name_(name) {
    lookups_.reserve(kLookupRoom);
}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string_view tag) {
    if (tag_ == tag) return;
    // The index gets only the object, so it is taken out while tag_ still names the old bucket.
    engine_->index_.RemoveTagged(*this);
    tag_ = tag;
    // A destroyed object still takes the new tag but is not indexed again, so finding by tag
    // cannot bring it back.
    if (!destroyed_) engine_->index_.AddTagged(*this);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Stored before the refresh, which is handed only the object and has to read the new flag from
    // it.
    activeSelf_ = active;
    engine_->RefreshActivation(*this);
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    // The walk starts at the parent, so an object is not its own descendant; SetParent tests that
    // case separately.
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

bool SceneObject::IsPersistent() const {
    const SceneObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    // Only the root's scene id counts: SetParent writes sceneId_ when an object becomes a root and
    // leaves it alone when it becomes a child.
    return o->sceneId_ == Engine::kPersistentScene;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "/arm//hand" reads as "arm/hand", and an empty path
        // returns this object itself.
        if (segment.empty()) continue;
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->children_) {
            // The first live child of that name is final: with two children "arm" and a "hand"
            // only under the second, "arm/hand" gives null.
            if (!child->destroyed_ && child->name_ == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        const auto at = std::find(siblings.begin(), siblings.end(), this);
        if (at != siblings.end()) {
            // Siblings after the gap move up by one: taking out index 1 of 0..3 turns 2 and 3 into
            // 1 and 2.
            for (auto later = siblings.erase(at); later != siblings.end(); ++later) --(*later)->siblingIndex_;
        }
        parent_ = nullptr;
    } else {
        engine_->RemoveRoot(*this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || destroyed_) return;
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        Log::Error("cannot parent '" + name_ + "' under '" + parent->name_ + "': it is inside its own subtree");
        return;
    }
    // World values and the root's scene id depend on the old parent chain, so all four are read
    // before detaching.
    Vec3 position = transform_.Position();
    Quat rotation = transform_.Rotation();
    Vec3 scale = transform_.LossyScale();
    int scene = Root().sceneId_;
    DetachFromParent();
    engine_->index_.HierarchyChanged();
    if (parent != nullptr) {
        parent_ = parent;
        // The size before the push is the index the object is about to get.
        siblingIndex_ = static_cast<std::uint32_t>(parent->children_.size());
        parent->children_.push_back(this);
    } else {
        sceneId_ = scene;
        engine_->AddRoot(*this);
    }
    if (keepWorldPose) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        Vec3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : Vec3::One();
        // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. On an
        // axis where the parent's scale is 0 the world number is kept, which avoids dividing by
        // zero.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // The world pose changes with the parent even when the local one is kept.
    transform_.Touch();
    engine_->RefreshActivation(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The reference stays good after the move below, since moving the unique_ptr does not move the
    // component.
    Component& c = *component;
    c.object_ = this;
    c.handle_ = HandleTable::Acquire(&c);
    if (c.ListensToContacts()) ++contactListeners_;
    components_.push_back(std::move(component));
    // A cached "none" for this type would otherwise hide the new component. It is cleared before
    // the engine's hook, so look-ups made from there already see it.
    ForgetLookups();
    engine_->OnComponentAttached(c);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.add) {
        Log::Error("component type '" + type.name + "' cannot be added to '" + name_ + "'");
        return nullptr;
    }
    return type.add(*this);
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        // IsA also accepts derived types, and nothing is cached here, unlike in the typed
        // template.
        if (!c->destroyed_ && c->Type().IsA(type)) return c.get();
    }
    return nullptr;
}

Component* SceneObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // An inactive object ends the search for its whole subtree unless inactive ones are wanted.
    // Otherwise its own components come first, then each child's subtree in turn.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* own = GetComponent(type)) return own;
    for (const SceneObject* child : children_) {
        if (Component* found = child->GetComponentInChildren(type, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace varn

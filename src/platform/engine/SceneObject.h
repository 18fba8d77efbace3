#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace varn {

class Engine;
struct TypeInfo;

namespace detail {
// One address per C++ type: the key of the typed look-up cache.
template <class T>
inline constexpr char kLookupKey = 0;
}  // namespace detail

// An object of the scene: a name, a tag, a layer, an own active flag, a place in the
// hierarchy, a transform and its components in the order they were added.
// Objects are created and destroyed through the Engine; keep ObjectRef handles, never
// raw pointers, across frames.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // Layers are 0..31; anything else is logged and ignored.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    ObjectRef Self() const { return ObjectRef(this); }
    HandleTable::Id HandleId() const { return handle_; }
    Engine& OwnerEngine() const { return *engine_; }

    SceneObject* Parent() const { return parent_; }
    // Re-parents; keeps the world pose unless told otherwise. Null makes it a scene root.
    // A parent inside its own subtree is refused with an error.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    const std::vector<SceneObject*>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/' (inactive included).
    SceneObject* FindChild(std::string_view path) const;
    SceneObject& Root();
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Persistent objects (scene roots only) survive scene loads and keep running.
    bool IsPersistent() const;
    int SceneId() const { return sceneId_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        ComponentTraits<T>::Apply(*component);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component* AddComponent(const TypeInfo& type);

    std::size_t ComponentCount() const { return components_.size(); }
    // How many of its components override a contact hook (destroyed ones included until they
    // leave the object): while there are none, the physics service tells it no contacts and
    // may leave its trigger overlaps unexamined.
    int ContactListenerCount() const { return contactListeners_; }
    Component* ComponentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // The first live component that is a T. Game code asks the same objects for the same types
    // every frame, so the answer (also "none") is kept per type until the components change.
    template <class T>
    T* GetComponent() const {
        const void* key = &detail::kLookupKey<T>;
        for (const Lookup& entry : lookups_) {
            if (entry.key == key) return static_cast<T*>(entry.found);
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found = typed;
                break;
            }
        }
        lookups_.push_back({key, found});
        return found;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (SceneObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (SceneObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class SceneIndex;

    SceneObject(Engine& engine, std::string_view name);
    void Attach(std::unique_ptr<Component> component);
    void DetachFromParent();
    // A component joined, was destroyed or left: typed look-ups must look again.
    void ForgetLookups() { lookups_.clear(); }

    struct Lookup {
        const void* key;
        void* found;
    };

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool staged_ = false;
    int sceneId_ = 0;
    std::size_t poolIndex_ = 0;
    // Its place among its siblings (or the scene roots), for ordering the index's answers.
    std::uint32_t siblingIndex_ = 0;
    std::int32_t tagSlot_ = -1;
    int contactListeners_ = 0;
    HandleTable::Id handle_{};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    static constexpr std::size_t kLookupRoom = 4;
    mutable std::vector<Lookup> lookups_;
    Transform transform_{*this};
};

}  // namespace varn

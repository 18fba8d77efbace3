#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/BuildList.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCallQueue.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneIndex.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SequenceScheduler.h"

namespace varn {

// Progress of an asynchronous scene load. Progress goes from 0 to 0.9 while activation
// is held back; once allowSceneActivation is true the load happens at the end of that
// frame and isDone reads true from the next frame on.
struct AsyncLoad {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    int sceneIndex = -1;
};

// The engine: owns the objects of the running scenes and runs the frame.
//
// Frame order (Step):
//  1. services' BeginFrame; pending OnStart calls;
//  2. zero or more physics steps of FixedDeltaTime game time (none while the time scale
//     is 0): components' PhysicsUpdate, then each service's PhysicsStep (simulation and
//     contact callbacks);
//  3. Update;
//  4. due delayed calls, then resumed sequences;
//  5. services' AfterUpdate;
//  6. LateUpdate;
//  7. services' Draw;
//  8. end-of-frame waits, services' EndOfFrame;
//  9. destructions, then a pending scene load.
class Engine {
public:
    static constexpr int kPersistentScene = -1;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game code talks to (the most recently created one still alive).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- objects ----
    // A new active object at the scene root, or under the parent (local pose zero).
    SceneObject& CreateObject(std::string_view name, SceneObject* parent = nullptr);
    // Destroys the object and its subtree at the end of the frame (or once the delay of
    // game time has passed). Destroying twice is harmless.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Keeps a scene root (and its subtree) alive across scene loads.
    void MarkPersistent(SceneObject& object);

    // Builds a fresh copy of the template at the pose (world) and parent, then creates and
    // activates it as one tree.
    SceneObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);

    // Builds objects without running their lifecycle; when the outermost build ends,
    // every object created and every component added during it is created and
    // activated in one pass (parent first).
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // ---- finding (scene order: roots in order, depth first) ----
    // An active object by name, or by path "A/B/C" ("/A/B" starts at a scene root).
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindIncludingInactive(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // By type: read from the engine's index of components (in scene order), so the cost is
    // the number of components of the type, not the size of the scene. Interfaces that are
    // not components fall back to a walk.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            T* found = nullptr;
            for (const std::vector<Component*>* members : index_.ComponentsOf(T::StaticType())) {
                for (Component* c : *members) {
                    if (!IsFindable(*c, includeInactive)) continue;
                    T* typed = dynamic_cast<T*>(c);
                    if (typed == nullptr) continue;
                    if (found == nullptr || SceneIndex::ComponentBefore(c, found)) found = typed;
                    break;
                }
            }
            return found;
        } else {
            T* found = nullptr;
            VisitObjects(includeInactive, [&](SceneObject& o) {
                found = o.GetComponent<T>();
                return found == nullptr;
            });
            return found;
        }
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            const auto& buckets = index_.ComponentsOf(T::StaticType());
            const std::size_t first = out.size();
            for (const std::vector<Component*>* members : buckets) {
                for (Component* c : *members) {
                    if (!IsFindable(*c, includeInactive)) continue;
                    if (T* typed = dynamic_cast<T*>(c)) out.push_back(typed);
                }
            }
            if (buckets.size() > 1) {
                std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                          [](const T* a, const T* b) { return SceneIndex::ComponentBefore(a, b); });
            }
        } else {
            VisitObjects(includeInactive, [&](SceneObject& o) {
                o.GetComponents<T>(out);
                return true;
            });
        }
    }
    Component* FindComponent(const TypeInfo& type, bool includeInactive = false) const;
    // Whether a component of the type (or one deriving from it) on an active object passes
    // the test; read from the index, for types known only by their registry entry.
    template <class Test>
    bool AnyComponent(const TypeInfo& type, Test&& test) const {
        for (const std::vector<Component*>* members : index_.ComponentsOf(type)) {
            for (Component* c : *members) {
                if (IsFindable(*c, false) && test(*c)) return true;
            }
        }
        return false;
    }
    // Visits objects in scene order; the visitor returns false to stop. This is a walk of the
    // whole scene: WholeTreeWalks counts them, and a steady frame of the game makes none.
    template <class Visitor>
    void VisitObjects(bool includeInactive, Visitor&& visitor) const {
        ++wholeTreeWalks_;
        for (SceneObject* root : roots_) {
            if (!VisitTree(*root, includeInactive, visitor)) return;
        }
    }
    std::uint64_t WholeTreeWalks() const { return wholeTreeWalks_; }

    // ---- frame ----
    void Step(float realDeltaSeconds);
    const FrameTime& Clock() const { return time_; }
    FrameTime& MutableClock() { return time_; }
    void SetTimeScale(float scale);

    // ---- delayed calls and sequences ----
    DelayedCallQueue& DelayedCalls() { return delayedCalls_; }
    SequenceScheduler& Sequences() { return sequences_; }

    // ---- scenes ----
    void SetBuildList(BuildList list) { buildList_ = std::move(list); }
    const BuildList& GetBuildList() const { return buildList_; }
    // Queues a load for the end of this frame. Unknown scenes are logged and ignored.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int index);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Loads now (outside a frame): for tools and tests that start a scene.
    bool LoadSceneNow(int index);
    int ActiveSceneIndex() const { return activeSceneIndex_; }
    const std::string& ActiveSceneName() const { return activeSceneName_; }

    // ---- services ----
    template <class T>
    T& Service() {
        if (T* existing = FindService<T>()) return *existing;
        auto created = std::make_unique<T>();
        T& ref = *created;
        static_cast<EngineService&>(ref).engine_ = this;
        services_.push_back({std::move(created)});
        const std::size_t slot = ServiceSlot<T>();
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = &ref;
        return ref;
    }
    template <class T>
    T* FindService() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct ServiceEntry {
        std::unique_ptr<EngineService> service;
    };
    // Services are looked up many times a frame (input by every reader of a key): each type
    // gets a small number the first time any engine asks for it, and the lookup is an index
    // instead of a comparison of type names.
    static std::size_t NextServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    struct PendingDestroy {
        HandleTable::Id object{};
        HandleTable::Id component{};
        double due = 0.0;
    };

    static bool IsFindable(const Component& c, bool includeInactive) {
        return !c.destroyed_ && !c.object_->destroyed_ && (includeInactive || c.object_->activeInHierarchy_);
    }
    template <class Visitor>
    static bool VisitTree(SceneObject& object, bool includeInactive, Visitor& visitor) {
        if (!includeInactive && !object.ActiveInHierarchy()) return true;
        if (!visitor(object)) return false;
        for (std::size_t i = 0; i < object.children_.size(); ++i) {
            if (!VisitTree(*object.children_[i], includeInactive, visitor)) return false;
        }
        return true;
    }

    // lifecycle
    void OnComponentAttached(Component& component);
    void RefreshActivation(SceneObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void AddToLists(Component& component);
    void RemoveFromLists(Component& component);
    void CompactLists();
    void RunPendingStarts();
    void RunList(int list);

    // destruction
    void ProcessDestructions(bool all);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseObject(SceneObject& object);

    // hierarchy
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);

    // scenes
    bool QueueLoad(int index, std::shared_ptr<AsyncLoad> async);
    void ProcessSceneLoad();
    void PerformLoad(int index);
    int ResolveSceneName(std::string_view name) const;

    SceneObject* FindByPath(std::string_view path, bool includeInactive) const;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> staged_;
    std::vector<Component*> stagedComponents_;
    int buildDepth_ = 0;

    std::vector<Component*> lists_[Component::kListCount];
    bool listDirty_[Component::kListCount] = {false, false, false};
    std::vector<Component*> pendingStarts_;
    std::vector<PendingDestroy> pendingDestroys_;

    FrameTime time_;
    DelayedCallQueue delayedCalls_;
    SequenceScheduler sequences_;

    BuildList buildList_;
    int currentSceneId_ = 1;
    int activeSceneIndex_ = -1;
    std::string activeSceneName_;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;

    std::vector<ServiceEntry> services_;
    // By service slot (see ServiceSlot); null where this engine has no service of that type.
    std::vector<EngineService*> serviceSlots_;
    Engine* previous_ = nullptr;

    mutable SceneIndex index_;
    mutable std::uint64_t wholeTreeWalks_ = 0;
};

}  // namespace varn

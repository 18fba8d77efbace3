/*
 * Runs the game: it owns the scene objects, turns activation changes into component callbacks, and
 * advances time one frame per Step. Within a frame, control goes from starts through fixed steps,
 * updates, delayed calls and sequences to drawing, and ends with destruction, scene loading and
 * list clean-up. Callbacks can change the scene in the middle of a pass, so the passes walk by
 * index, removed list entries become null until the end of the frame, and state flags are set
 * before the callback they stand for. Builds are bracketed by BeginBuild and EndBuild, which hold
 * callbacks back until the whole tree exists.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/engine/ClassStateRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

// The engine constructed last and still alive. Each engine remembers the one it replaced in
// previous_, so nested engines behave like a stack.
Engine* g_current = nullptr;

// How far an asynchronous load advances per frame while it is held back.
constexpr float kAsyncProgressPerFrame = 0.3f;
// An asynchronous load waits at this progress until allowSceneActivation lets it go on; 1 is set
// after the scene has been built.
constexpr float kAsyncHeldProgress = 0.9f;

}  // namespace

namespace detail {
// Reads zero when there is no engine, as do the two clocks below; going through Engine::Current()
// instead would construct the fallback engine as a side effect.
std::uint64_t CurrentFrame() {
    return g_current != nullptr ? g_current->Clock().frameCount : 0;
}
double CurrentGameTime() {
    return g_current != nullptr ? g_current->Clock().gameTime : 0.0;
}
double CurrentRealTime() {
    return g_current != nullptr ? g_current->Clock().realTime : 0.0;
}
}  // namespace detail

Engine::Engine() : previous_(g_current) {
    // A new engine is a new game: nothing of the last one's class-level state carries over.
    ClassStateRegistry::ResetAll();
    g_current = this;
    objects_.reserve(1024);
    pendingStarts_.reserve(256);
    pendingDestroys_.reserve(64);
    for (auto& list : lists_) list.reserve(1024);
}

Engine::~Engine() {
    // Tear down without callbacks: the program or test is over. Sequences go first, as
    // their frames may refer to components; services last, as components may use them.
    sequences_.Clear();
    // Handles are released for every object before the first one is freed, so a component
    // destructor that follows a handle does not reach a neighbour that is already gone.
    for (auto& object : objects_) {
        for (auto& component : object->components_) HandleTable::Release(component->handle_);
        HandleTable::Release(object->handle_);
    }
    objects_.clear();
    roots_.clear();
    serviceSlots_.clear();
    services_.clear();
    // An engine destroyed while a newer one is current leaves the current pointer alone.
    if (g_current == this) g_current = previous_;
}

// Hands out a different number on each call, starting at 0. The counter is shared by all engines,
// so a slot number means the same in each of them.
std::size_t Engine::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

Engine& Engine::Current() {
    if (g_current == nullptr) {
        // Its constructor makes it the current engine, so later calls return it through g_current
        // until another engine is constructed.
        static Engine fallback;  // a tool that never made an engine still gets a working one
        return fallback;
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::CreateObject(std::string_view name, SceneObject* parent) {
    std::unique_ptr<SceneObject> created(new SceneObject(*this, name));
    SceneObject& object = *created;
    object.handle_ = HandleTable::Acquire(&object);
    // The position in objects_ is stored so that ReleaseObject can remove the object without
    // searching; it has to be updated whenever an object moves in the pool.
    object.poolIndex_ = objects_.size();
    object.sceneId_ = currentSceneId_;
    objects_.push_back(std::move(created));
    // Inside a build the object is only noted down: RefreshActivation below returns at once for a
    // staged object, and EndBuild activates it later.
    if (buildDepth_ > 0) {
        object.staged_ = true;
        staged_.push_back(&object);
    }
    // A parent that is already being destroyed takes no new children; the object becomes a root
    // instead.
    if (parent != nullptr && !parent->destroyed_) {
        object.parent_ = parent;
        object.siblingIndex_ = static_cast<std::uint32_t>(parent->children_.size());
        parent->children_.push_back(&object);
    } else {
        AddRoot(object);
    }
    RefreshActivation(object);
    return object;
}

void Engine::AddRoot(SceneObject& object) {
    object.siblingIndex_ = static_cast<std::uint32_t>(roots_.size());
    roots_.push_back(&object);
}

// Closes the gap and renumbers the roots behind it: removing B from A, B, C, D turns C from 2 into
// 1 and D from 3 into 2. An object that is not a root changes nothing.
void Engine::RemoveRoot(SceneObject& object) {
    const auto at = std::find(roots_.begin(), roots_.end(), &object);
    if (at == roots_.end()) return;
    for (auto later = roots_.erase(at); later != roots_.end(); ++later) --(*later)->siblingIndex_;
}

// Only queues the request. With a delay of 2.5 at game time 10 the request falls due at 12.5;
// without a delay the due time is -1, which is already past at the end of this frame. The request
// holds a handle, so an object that is gone by then is simply skipped.
void Engine::Destroy(SceneObject& object, float delay) {
    if (object.destroyed_) return;
    if (delay <= 0.0f) object.destroyRequested_ = true;
    double due = delay > 0.0f ? time_.gameTime + delay : -1.0;
    pendingDestroys_.push_back({object.handle_, {}, due});
}

void Engine::Destroy(Component& component, float delay) {
    if (component.destroyed_) return;
    // The flag is raised only for immediate requests, so a component with a delayed one does not
    // report itself as about to be destroyed while it waits.
    if (delay <= 0.0f) component.destroyRequested_ = true;
    double due = delay > 0.0f ? time_.gameTime + delay : -1.0;
    pendingDestroys_.push_back({{}, component.handle_, due});
}

void Engine::MarkPersistent(SceneObject& object) {
    if (object.parent_ != nullptr) {
        Log::Error("only scene roots can be kept across scene loads, not '" + object.name_ + "'");
        return;
    }
    // PerformLoad looks at the scene id of roots only, so marking the root keeps its children too.
    object.sceneId_ = kPersistentScene;
}

SceneObject& Engine::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    BeginBuild();
    SceneObject& root = prefab.Build(*this);
    if (parent != nullptr) root.SetParent(parent, false);
    // Parent and placement are set before EndBuild, so OnCreate and OnEnable already find the
    // object where it belongs. Inside an outer build those callbacks wait for the outermost
    // EndBuild.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

SceneObject& Engine::Instantiate(const Prefab& prefab, SceneObject* parent) {
    BeginBuild();
    SceneObject& root = prefab.Build(*this);
    if (parent != nullptr) root.SetParent(parent, false);
    EndBuild();
    return root;
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    // Builds nest and only the outermost end activates anything. An end without a begin is
    // ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<SceneObject*> staged;
    // The list is taken over before any callback runs, so a build started by a callback collects
    // into an empty list of its own.
    staged.swap(staged_);
    std::vector<SceneObject*> tops;
    for (SceneObject* o : staged) {
        // Finds the tops of the new trees, including those hung under an object already in the
        // scene. This needs the staged flags, so it comes before they are cleared.
        if (o->parent_ == nullptr || !o->parent_->staged_) tops.push_back(o);
    }
    std::vector<Component*> components;
    components.swap(stagedComponents_);
    // All flags are cleared before the first activation: RefreshActivation recurses into the
    // children and would stop at one that is still staged.
    for (SceneObject* o : staged) o->staged_ = false;
    for (Component* c : components) c->staged_ = false;
    for (SceneObject* o : tops) {
        if (!o->destroyed_) RefreshActivation(*o);
    }
    // Components added during the build to objects that were already in the scene.
    for (Component* c : components) {
        // Components of the new trees are in this list as well; for those already activated above
        // the call does nothing, because their created and notified flags are set.
        if (!c->destroyed_ && c->object_->activeInHierarchy_) ActivateComponent(*c);
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component& component) {
    index_.AddComponent(component);
    if (buildDepth_ > 0) {
        component.staged_ = true;
        stagedComponents_.push_back(&component);
        return;
    }
    // On an inactive object nothing happens yet; the component gets its OnCreate when
    // RefreshActivation first finds the object active.
    if (component.object_->activeInHierarchy_) ActivateComponent(component);
}

// Brings the object's state in line with its own switch and its parent's, and tells the components
// and then the children when it changed. An unchanged object ends the descent, since its children
// depend on nothing else above it.
void Engine::RefreshActivation(SceneObject& object) {
    if (object.staged_ || object.destroyed_) return;
    bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
    bool shouldBeActive = object.activeSelf_ && parentActive;
    if (shouldBeActive == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = shouldBeActive;
    // Walks by index and reads the size again each time, as a callback may add components and so
    // move the array.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // A callback may have flipped the object back; announce only the current state.
        if (object.activeInHierarchy_ != shouldBeActive) break;
        Component& component = *object.components_[i];
        if (shouldBeActive) {
            ActivateComponent(component);
        } else {
            DeactivateComponent(component);
            // Sequences stop even for a component that was disabled, for which DeactivateComponent
            // returns without doing anything.
            sequences_.StopAll(component);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) RefreshActivation(*object.children_[i]);
}

void Engine::ActivateComponent(Component& component) {
    if (component.destroyed_) return;
    if (!component.created_) {
        // Set before the callback, so that an activation change made inside OnCreate cannot run it
        // a second time.
        component.created_ = true;
        component.OnCreate();
    }
    // Everything is checked again after OnCreate, which may have disabled the component or
    // deactivated its object. If it enabled the component itself, the nested call has already
    // announced it and notifiedEnabled_ prevents a second OnEnable.
    if (component.enabled_ && !component.notifiedEnabled_ && component.object_->activeInHierarchy_ &&
        !component.destroyed_) {
        component.notifiedEnabled_ = true;
        component.OnEnable();
        // OnEnable may have disabled the component again, in which case it must stay out of the
        // lists.
        if (component.notifiedEnabled_) AddToLists(component);
    }
}

void Engine::DeactivateComponent(Component& component) {
    if (!component.notifiedEnabled_) return;
    // Cleared before OnDisable so that a nested change cannot announce it twice. Leaving the lists
    // first also means that the pass now running no longer reaches this component.
    component.notifiedEnabled_ = false;
    RemoveFromLists(component);
    component.OnDisable();
}

void Engine::OnComponentEnabledChanged(Component& component) {
    // During a build only the enabled_ value matters; EndBuild reads it when it activates the
    // component.
    if (component.object_->staged_ || component.staged_) return;
    if (component.enabled_) {
        if (component.object_->activeInHierarchy_) ActivateComponent(component);
    } else {
        DeactivateComponent(component);
    }
}

// Queues a component that has not started, and puts a started one into its per-frame lists.
// Calling it twice is harmless, since startQueued_ and listIndex_ show what is already done.
void Engine::AddToLists(Component& component) {
    if (!component.started_) {
        if (!component.startQueued_) {
            component.startQueued_ = true;
            pendingStarts_.push_back(&component);
        }
        return;
    }
    for (int list = 0; list < Component::kListCount; ++list) {
        // Bit n of the mask belongs to list n: a mask of 5 (1 + 4) enters list 0 for Update and
        // list 2 for LateUpdate. The contacts bit, 8, has no list.
        if ((component.updateMask_ & (1 << list)) == 0 || component.listIndex_[list] >= 0) continue;
        component.listIndex_[list] = static_cast<std::int32_t>(lists_[list].size());
        lists_[list].push_back(&component);
    }
}

void Engine::RemoveFromLists(Component& component) {
    for (int list = 0; list < Component::kListCount; ++list) {
        std::int32_t index = component.listIndex_[list];
        if (index < 0) continue;
        // The entry is blanked and not erased, as RunList may be walking this list and the stored
        // indices of the others must stay right.
        lists_[list][static_cast<std::size_t>(index)] = nullptr;
        component.listIndex_[list] = -1;
        listDirty_[list] = true;
    }
}

// Closes the gaps while keeping the order: A, null, B becomes A, B, and B's stored index goes from
// 2 to 1. It must not run during a pass over the lists, which is why Step calls it last.
void Engine::CompactLists() {
    for (int list = 0; list < Component::kListCount; ++list) {
        if (!listDirty_[list]) continue;
        auto& entries = lists_[list];
        std::size_t kept = 0;
        for (Component* c : entries) {
            if (c == nullptr) continue;
            c->listIndex_[list] = static_cast<std::int32_t>(kept);
            entries[kept++] = c;
        }
        entries.resize(kept);
        listDirty_[list] = false;
    }
}

void Engine::RunPendingStarts() {
    // The size is read again on each turn, so components created or enabled by an OnStart are
    // started in this same run.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c == nullptr) continue;
        c->startQueued_ = false;
        // A component disabled in the meantime loses its place here; with startQueued_ cleared,
        // the next enabling queues it again.
        if (c->destroyed_ || c->started_ || !c->notifiedEnabled_) continue;
        // Set before OnStart so that AddToLists, also when called from inside the callback, uses
        // the per-frame lists and not the start queue.
        c->started_ = true;
        c->OnStart();
        if (c->notifiedEnabled_) AddToLists(*c);
    }
    pendingStarts_.clear();
}

void Engine::RunList(int list) {
    auto& entries = lists_[list];
    // The count is fixed at the start: a component added during the pass is first called in the
    // next one. Removed ones show up as null.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = entries[i];
        if (c == nullptr) continue;
        switch (list) {
            case 0:
                c->Update();
                break;
            case 1:
                c->PhysicsUpdate();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
}

// ---------------------------------------------------------------- destruction

void Engine::ProcessDestructions(bool all) {
    bool destroyedAny = true;
    while (destroyedAny) {
        destroyedAny = false;
        for (std::size_t i = 0; i < pendingDestroys_.size();) {
            // A copy, because callbacks may add requests and move the array.
            PendingDestroy request = pendingDestroys_[i];
            if (!all && request.due > time_.gameTime + kTimeTolerance) {
                ++i;
                continue;
            }
            // Taken out before it is carried out, so i stays put and the next request slides into
            // its place. Requests made by OnDestroy go to the end and are reached in this loop
            // too.
            pendingDestroys_.erase(pendingDestroys_.begin() + static_cast<long>(i));
            destroyedAny = true;
            // A second request for the same target no longer resolves and falls through both
            // branches.
            if (auto* object =
                    static_cast<SceneObject*>(HandleTable::Resolve(request.object.index, request.object.serial))) {
                DestroyObjectNow(*object);
            } else if (auto* component = static_cast<Component*>(
                           HandleTable::Resolve(request.component.index, request.component.serial))) {
                DestroyComponentNow(*component);
            }
        }
    }
}

namespace {
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.Children()) CollectSubtree(*child, out);
}

// Blanks the entry instead of erasing it, so the positions that RunPendingStarts counts by do not
// shift. Started components are skipped, as their turn in the queue is over.
void ForgetPendingStart(std::vector<Component*>& pending, Component& component) {
    if (!component.IsStarted())
        std::replace(pending.begin(), pending.end(), &component, static_cast<Component*>(nullptr));
}
}  // namespace

void Engine::DestroyObjectNow(SceneObject& object) {
    if (object.destroyed_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Deactivate first (parent first), so that no callback can bring the tree back.
    if (object.activeInHierarchy_) {
        // With its own switch off, the object stays inactive even if the parent is activated by
        // one of the callbacks.
        object.activeSelf_ = false;
        RefreshActivation(object);
    }
    for (SceneObject* o : subtree) {
        // The whole tree is marked before the first OnDestroy; from here on RefreshActivation
        // ignores these objects and Destroy takes no new requests for them.
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            DeactivateComponent(c);
            sequences_.StopAll(c);
            delayedCalls_.Cancel(c);
            if (c.created_ && !c.destroyed_) c.OnDestroy();
            c.destroyed_ = true;
            o->ForgetLookups();
        }
    }
    object.DetachFromParent();
    // Freed only after every OnDestroy of the tree has run, so these callbacks can still reach
    // other objects of the tree.
    for (SceneObject* o : subtree) ReleaseObject(*o);
}

// Removes every reference the engine keeps to the object and its components, then frees it. The
// callbacks must have run before.
void Engine::ReleaseObject(SceneObject& object) {
    index_.RemoveTagged(object);
    for (auto& component : object.components_) {
        index_.RemoveComponent(*component);
        RemoveFromLists(*component);
        ForgetPendingStart(pendingStarts_, *component);
        HandleTable::Release(component->handle_);
    }
    HandleTable::Release(object.handle_);
    std::size_t index = object.poolIndex_;
    if (index != objects_.size() - 1) {
        // The last object moves into the gap, which avoids shifting the pool: with five objects,
        // releasing number 1 moves number 4 there. The order of objects_ therefore says nothing
        // about age or hierarchy.
        std::swap(objects_[index], objects_.back());
        objects_[index]->poolIndex_ = index;
    }
    objects_.pop_back();
}

// Follows the same order as for a whole object: disable, stop its sequences and delayed calls,
// OnDestroy, then drop the references and free it.
void Engine::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    DeactivateComponent(component);
    sequences_.StopAll(component);
    delayedCalls_.Cancel(component);
    if (component.created_) component.OnDestroy();
    component.destroyed_ = true;
    component.object_->ForgetLookups();
    index_.RemoveComponent(component);
    RemoveFromLists(component);
    ForgetPendingStart(pendingStarts_, component);
    HandleTable::Release(component.handle_);
    auto& owned = component.object_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == owned.end()) return;
    // Counted down before the erase below, which frees the component.
    if (component.ListensToContacts()) --component.object_->contactListeners_;
    owned.erase(it);
}

// ---------------------------------------------------------------- frame

void Engine::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("time scale must be a number of 0 or more, not " + std::to_string(scale));
        return;
    }
    // Larger scales are cut to 100 without a message, while a negative or non-finite one is
    // refused above and leaves the old scale in force.
    time_.timeScale = std::min(scale, 100.0f);
}

void Engine::Step(float realDeltaSeconds) {
    // A bad delta counts as zero: the frame still runs, but time stands still.
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0f) realDeltaSeconds = 0.0f;
    time_.frameCount++;
    time_.unscaledDeltaTime = realDeltaSeconds;
    // The cap applies before the scale and to game time only. With a maximum of 0.1 and a scale of
    // 2, a hitch of 0.5 seconds advances game time by 0.2 and real time by 0.5.
    time_.deltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.gameTime += time_.deltaTime;
    time_.realTime += realDeltaSeconds;

    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->BeginFrame();
    RunPendingStarts();

    // Physics: as many fixed steps as the accumulated game time allows.
    const double fixed = time_.fixedDeltaTime;
    // With steps of 0.02 and game time at 0.05, steps end at 0.02 and 0.04 and the remaining 0.01
    // waits for a later frame. The small tolerance keeps rounding from pushing a step that is
    // exactly due into the next frame.
    while (time_.fixedTime + fixed <= time_.gameTime + 1e-9) {
        time_.fixedTime += fixed;
        time_.inPhysicsStep = true;
        RunList(1);
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->PhysicsStep(time_.fixedDeltaTime);
        time_.inPhysicsStep = false;
    }

    RunList(0);
    delayedCalls_.RunDue(time_.gameTime);
    sequences_.ResumeDue(time_.frameCount, time_.gameTime, time_.realTime);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->AfterUpdate(time_.deltaTime);
    RunList(2);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->Draw();
    sequences_.ResumeEndOfFrame();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->EndOfFrame();

    // Destruction and loading wait until the passes, services and sequences of this frame are done
    // with the objects; the lists are compacted after both, since both leave gaps.
    ProcessDestructions(false);
    ProcessSceneLoad();
    CompactLists();
}

// ---------------------------------------------------------------- scenes

int Engine::ResolveSceneName(std::string_view name) const {
    return buildList_.IndexOf(name);
}

// Keeps one pending load, the latest: a plain request replaces an asynchronous one and the other
// way round. The load itself happens at the end of a frame, in ProcessSceneLoad.
bool Engine::QueueLoad(int index, std::shared_ptr<AsyncLoad> async) {
    if (!buildList_.Has(index)) return false;
    if (async) {
        pendingAsync_ = std::move(async);
        pendingLoad_ = -1;
    } else {
        pendingLoad_ = index;
        pendingAsync_.reset();
    }
    return true;
}

bool Engine::LoadScene(int index) {
    if (!QueueLoad(index, nullptr)) {
        Log::Error("cannot load scene " + std::to_string(index) + ": no scene has that build index");
        return false;
    }
    return true;
}

bool Engine::LoadScene(std::string_view name) {
    int index = ResolveSceneName(name);
    if (index < 0) {
        Log::Error("cannot load scene '" + std::string(name) + "': no scene of that name is in the build list");
        return false;
    }
    return QueueLoad(index, nullptr);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int index) {
    if (!buildList_.Has(index)) {
        Log::Error("cannot load scene " + std::to_string(index) + ": no scene has that build index");
        return nullptr;
    }
    auto async = std::make_shared<AsyncLoad>();
    async->sceneIndex = index;
    QueueLoad(index, async);
    return async;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    int index = ResolveSceneName(name);
    if (index < 0) {
        Log::Error("cannot load scene '" + std::string(name) + "': no scene of that name is in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

// Unlike LoadScene, this replaces the scene before it returns, so pointers to objects of the old
// scene are dead afterwards, except for persistent ones.
bool Engine::LoadSceneNow(int index) {
    if (!buildList_.Has(index)) {
        Log::Error("cannot load scene " + std::to_string(index) + ": no scene has that build index");
        return false;
    }
    PerformLoad(index);
    return true;
}

void Engine::ProcessSceneLoad() {
    if (pendingAsync_) {
        AsyncLoad& async = *pendingAsync_;
        if (async.progress < kAsyncHeldProgress) {
            // Starting from 0, progress goes to 0.3, 0.6 and 0.9 in three frames, and the scene is
            // built in the fourth at the earliest. The minimum makes it stop exactly on the held
            // value.
            async.progress = std::min(kAsyncHeldProgress, async.progress + kAsyncProgressPerFrame);
            return;
        }
        if (!async.allowSceneActivation) return;
        // Moved out before the load, so that a request made by a callback or builder during it is
        // kept for a later frame; pendingLoad_ below is cleared early for the same reason.
        std::shared_ptr<AsyncLoad> done = std::move(pendingAsync_);
        PerformLoad(done->sceneIndex);
        done->progress = 1.0f;
        done->isDone = true;
        return;
    }
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        PerformLoad(index);
    }
}

void Engine::PerformLoad(int index) {
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->SceneUnloading();
    std::vector<SceneObject*> leaving;
    // The roots are gathered first, because destroying them changes roots_.
    for (SceneObject* root : roots_) {
        if (root->sceneId_ != kPersistentScene) leaving.push_back(root);
    }
    for (SceneObject* root : leaving) {
        if (HandleTable::Resolve(root->handle_.index, root->handle_.serial) != nullptr) DestroyObjectNow(*root);
    }
    ProcessDestructions(false);
    // Objects created from here on belong to the new scene, and so will leave with the next load.
    ++currentSceneId_;
    activeSceneIndex_ = index;
    activeSceneName_ = buildList_.NameOf(index);
    const BuildList::Builder* builder = buildList_.BuilderOf(index);
    BuildList::Builder build = *builder;  // a builder may replace the build list
    // The scene is built as one batch, so its OnCreate and OnEnable run in EndBuild, when every
    // object exists. Services hear of the scene after that, and OnStart follows in the next Step.
    BeginBuild();
    build(*this);
    EndBuild();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->SceneLoaded();
}

// ---------------------------------------------------------------- finding

SceneObject* Engine::FindByPath(std::string_view path, bool includeInactive) const {
    bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* found = nullptr;
    auto matches = [&](SceneObject& o) {
        // Returning true goes on with the next object. An object with the right name but without
        // the wanted child does not end the search, as another of the same name may have it.
        if (o.Name() != first || (fromRoot && o.Parent() != nullptr)) return true;
        SceneObject* target = rest.empty() ? &o : o.FindChild(rest);
        if (target == nullptr || (!includeInactive && !target->ActiveInHierarchy())) return true;
        found = target;
        return false;
    };
    VisitObjects(includeInactive, matches);
    return found;
}

SceneObject* Engine::Find(std::string_view nameOrPath) const {
    SceneObject* found = FindByPath(nameOrPath, false);
    if (found == nullptr) Log::Error("no active object named '" + std::string(nameOrPath) + "'");
    return found;
}

SceneObject* Engine::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindByPath(nameOrPath, true);
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    // Objects without a tag are looked up by walking the scene; the index is asked only for real
    // tags.
    if (tag == SceneIndex::kUntagged) {
        VisitObjects(false, [&](SceneObject& o) {
            if (o.CompareTag(tag)) found = &o;
            return found == nullptr;
        });
    } else if (const std::vector<SceneObject*>* tagged = index_.Tagged(tag)) {
        for (SceneObject* o : *tagged) {
            if (o->activeInHierarchy_) {
                found = o;
                break;
            }
        }
    }
    if (found == nullptr) Log::Error("no active object is tagged '" + std::string(tag) + "'");
    return found;
}

// Adds to what is already in out, without clearing it, and finding nothing is not logged as an
// error.
void Engine::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    if (tag == SceneIndex::kUntagged) {
        VisitObjects(false, [&](SceneObject& o) {
            if (o.CompareTag(tag)) out.push_back(&o);
            return true;
        });
        return;
    }
    const std::vector<SceneObject*>* tagged = index_.Tagged(tag);
    if (tagged == nullptr) return;
    for (SceneObject* o : *tagged) {
        if (o->activeInHierarchy_) out.push_back(o);
    }
}

Component* Engine::FindComponent(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    for (const std::vector<Component*>* members : index_.ComponentsOf(type)) {
        for (Component* c : *members) {
            if (!IsFindable(*c, includeInactive)) continue;
            if (found == nullptr || SceneIndex::ComponentBefore(c, found)) found = c;
            // One candidate per list is enough, provided each list is kept in ComponentBefore
            // order; the earliest of the candidates across the lists wins.
            break;
        }
    }
    return found;
}

}  // namespace varn

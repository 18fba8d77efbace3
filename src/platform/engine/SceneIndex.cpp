/*
 * Groups scene objects by tag and components by exact type, and hands each group out in hierarchy
 * order. Each member stores its own position in its bucket, so removal needs no search. Adding and
 * removing only note that the order was broken; the sorting waits until Tagged or ComponentsOf
 * asks for the bucket. A change of orderEpoch_ also makes a bucket sort again on its next query.
 */
#include "platform/engine/SceneIndex.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

namespace {
int Depth(const SceneObject* object) {
    int depth = 0;
    for (const SceneObject* o = object->Parent(); o != nullptr; o = o->Parent()) ++depth;
    return depth;
}
}  // namespace

// Depth-first order, parents before children and siblings by index. The deeper object first climbs
// to the other's level: with depths 3 and 1, a climbs two steps. Both then climb together until
// they share a parent, which for two roots is null.
bool SceneIndex::ObjectBefore(const SceneObject* a, const SceneObject* b) {
    if (a == b) return false;
    int depthA = Depth(a);
    int depthB = Depth(b);
    const SceneObject* x = a;
    const SceneObject* y = b;
    for (; depthA > depthB; --depthA) x = x->Parent();
    for (; depthB > depthA; --depthB) y = y->Parent();
    // One is an ancestor of the other: the ancestor comes first.
    if (x == y) return x == a;
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->siblingIndex_ < y->siblingIndex_;
}

// Components of one object follow their order in its list. Equal arguments give false, as
// std::sort requires of a comparison.
bool SceneIndex::ComponentBefore(const Component* a, const Component* b) {
    const SceneObject* objectA = a->object_;
    const SceneObject* objectB = b->object_;
    if (objectA != objectB) return ObjectBefore(objectA, objectB);
    for (const auto& c : objectA->components_) {
        if (c.get() == a) return c.get() != b;
        if (c.get() == b) return false;
    }
    return false;
}

template <class T, class Before>
void SceneIndex::Append(Bucket<T>& bucket, T* member, std::int32_t& slot, Before before) {
    // Comparing with the last member is enough while the bucket is sorted; once the flag is false,
    // it stays so until Ordered sorts.
    if (!bucket.members.empty() && bucket.sorted && !before(bucket.members.back(), member)) bucket.sorted = false;
    slot = static_cast<std::int32_t>(bucket.members.size());
    bucket.members.push_back(member);
}

template <class T>
void SceneIndex::Remove(Bucket<T>& bucket, std::int32_t& slot) {
    // The slot is read before it is reset because it is a reference to the member's own field.
    const auto index = static_cast<std::size_t>(slot);
    slot = -1;
    if (index >= bucket.members.size()) return;
    // The last member fills the gap: removing slot 1 of 5 moves the member at slot 4 to slot 1 and
    // updates its stored slot. That breaks the order, whereas removing the last member keeps it.
    if (index + 1 != bucket.members.size()) {
        T* moved = bucket.members.back();
        bucket.members[index] = moved;
        if constexpr (std::is_same_v<T, SceneObject>) {
            moved->tagSlot_ = static_cast<std::int32_t>(index);
        } else {
            moved->indexSlot_ = static_cast<std::int32_t>(index);
        }
        bucket.sorted = false;
    }
    bucket.members.pop_back();
}

template <class T, class Before>
const std::vector<T*>& SceneIndex::Ordered(Bucket<T>& bucket, Before before) {
    if (!bucket.sorted || bucket.epoch != orderEpoch_) {
        std::sort(bucket.members.begin(), bucket.members.end(), before);
        // Sorting moves members, so their slots are renumbered; with a stale slot, Remove would
        // take out a different member.
        for (std::size_t i = 0; i < bucket.members.size(); ++i) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                bucket.members[i]->tagSlot_ = static_cast<std::int32_t>(i);
            } else {
                bucket.members[i]->indexSlot_ = static_cast<std::int32_t>(i);
            }
        }
        bucket.sorted = true;
        bucket.epoch = orderEpoch_;
    }
    return bucket.members;
}

void SceneIndex::AddTagged(SceneObject& object) {
    if (object.tagSlot_ >= 0 || object.tag_ == kUntagged) return;
    auto found = tags_.find(std::string_view(object.tag_));
    if (found == tags_.end()) found = tags_.emplace(object.tag_, Bucket<SceneObject>{}).first;
    Append(found->second, &object, object.tagSlot_, &ObjectBefore);
}

// The bucket is found through the object's current tag, so this must run before tag_ changes.
void SceneIndex::RemoveTagged(SceneObject& object) {
    if (object.tagSlot_ < 0) return;
    auto found = tags_.find(std::string_view(object.tag_));
    if (found == tags_.end()) {
        object.tagSlot_ = -1;
        return;
    }
    Remove(found->second, object.tagSlot_);
}

void SceneIndex::AddComponent(Component& component) {
    if (component.indexSlot_ >= 0) return;
    const TypeInfo* type = &component.Type();
    auto found = components_.find(type);
    if (found == components_.end()) {
        found = components_.emplace(type, Bucket<Component>{}).first;
        // A new type may match queries already cached, so the new count makes each of them collect
        // its buckets again.
        ++bucketSet_;
    }
    Append(found->second, &component, component.indexSlot_, &ComponentBefore);
}

void SceneIndex::RemoveComponent(Component& component) {
    if (component.indexSlot_ < 0) return;
    auto found = components_.find(&component.Type());
    if (found == components_.end()) {
        component.indexSlot_ = -1;
        return;
    }
    Remove(found->second, component.indexSlot_);
}

// Null means the tag has no bucket; a bucket whose members were all removed gives an empty list
// instead.
const std::vector<SceneObject*>* SceneIndex::Tagged(std::string_view tag) {
    auto found = tags_.find(tag);
    if (found == tags_.end()) return nullptr;
    return &Ordered(found->second, &ObjectBefore);
}

// Returns one list per exact type that is a kind of the requested type. Order holds within each
// list, not across them. The cached pointers lead to the live buckets, so later additions show up
// without rebuilding the query.
const std::vector<const std::vector<Component*>*>& SceneIndex::ComponentsOf(const TypeInfo& type) {
    TypeQuery& query = queries_[&type];
    if (query.bucketSet != bucketSet_) {
        query.buckets.clear();
        query.lists.clear();
        for (auto& [exact, bucket] : components_) {
            if (!exact->IsA(type)) continue;
            query.buckets.push_back(&bucket);
            query.lists.push_back(&bucket.members);
        }
        query.bucketSet = bucketSet_;
    }
    // Sorting does work only after a bucket changed out of order.
    for (Bucket<Component>* bucket : query.buckets) Ordered(*bucket, &ComponentBefore);
    return query.lists;
}

}  // namespace varn

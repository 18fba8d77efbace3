#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varn {

class Component;
class SceneObject;
struct TypeInfo;

// What the engine's finding functions read instead of walking the scene: tagged objects by
// tag and components by their exact type, kept up to date as objects and components come,
// go and change tag. Members are handed out in scene order (roots in order, depth first;
// components in the order they were added); a bucket is sorted again only after it
// changed out of order or the hierarchy was rearranged. Activity is not indexed: readers
// skip inactive members, which costs the size of the bucket, never that of the scene.
class SceneIndex {
public:
    // The tag every object starts with; it has no bucket (finding by it walks the scene).
    static constexpr std::string_view kUntagged = "Untagged";

    void AddTagged(SceneObject& object);
    void RemoveTagged(SceneObject& object);
    void AddComponent(Component& component);
    void RemoveComponent(Component& component);
    // A subtree moved to another parent: scene order changed for its members.
    void HierarchyChanged() { ++orderEpoch_; }

    // Objects carrying the tag, in scene order (null when none ever did). Not for kUntagged.
    const std::vector<SceneObject*>* Tagged(std::string_view tag);
    // The buckets of every exact type that is the type or derives from it; each bucket's
    // members are in scene order.
    const std::vector<const std::vector<Component*>*>& ComponentsOf(const TypeInfo& type);

    static bool ObjectBefore(const SceneObject* a, const SceneObject* b);
    static bool ComponentBefore(const Component* a, const Component* b);

private:
    template <class T>
    struct Bucket {
        std::vector<T*> members;
        bool sorted = true;
        std::uint64_t epoch = 0;
    };
    struct TypeQuery {
        std::uint64_t bucketSet = ~std::uint64_t{0};
        std::vector<Bucket<Component>*> buckets;
        std::vector<const std::vector<Component*>*> lists;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    template <class T, class Before>
    void Append(Bucket<T>& bucket, T* member, std::int32_t& slot, Before before);
    template <class T>
    void Remove(Bucket<T>& bucket, std::int32_t& slot);
    template <class T, class Before>
    const std::vector<T*>& Ordered(Bucket<T>& bucket, Before before);

    std::unordered_map<std::string, Bucket<SceneObject>, StringHash, std::equal_to<>> tags_;
    std::unordered_map<const TypeInfo*, Bucket<Component>> components_;
    std::unordered_map<const TypeInfo*, TypeQuery> queries_;
    std::uint64_t orderEpoch_ = 0;
    std::uint64_t bucketSet_ = 0;
};

}  // namespace varn

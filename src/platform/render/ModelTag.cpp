/*
 * Attaches a model description to an object and links it to the child objects the model stands
 * for. Set finds or adds the tag, overwrites its texts and rebuilds the part list through AddPart,
 * which looks each name up in the hierarchy. The children must therefore exist before Set is
 * called.
 */
#include "platform/render/ModelTag.h"

#include <algorithm>
#include <deque>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

namespace {
// Breadth first, so a part right under the object wins over a namesake deeper down.
SceneObject* NearestNamed(const SceneObject& root, std::string_view name) {
    // The root's own name is not compared. If its children are "Body" and "Head", and "Body" holds
    // another "Head", the direct child is returned.
    std::deque<const SceneObject*> queue{&root};
    while (!queue.empty()) {
        const SceneObject* at = queue.front();
        queue.pop_front();
        for (SceneObject* child : at->Children()) {
            if (child->Name() == name) return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}
}  // namespace

ModelTag& ModelTag::Set(SceneObject& root, std::string kind, std::string variant,
                        std::initializer_list<std::string_view> partNames, std::string seat) {
    ModelTag* tag = root.GetComponent<ModelTag>();
    if (tag == nullptr) tag = &root.AddComponent<ModelTag>();
    tag->kind = std::move(kind);
    tag->variant = std::move(variant);
    tag->seat = std::move(seat);
    // Clearing first makes a repeated call replace the parts instead of adding to them; the order
    // of the names is kept.
    tag->parts.clear();
    for (std::string_view name : partNames) tag->AddPart(name);
    return *tag;
}

void ModelTag::AddPart(std::string_view name) {
    SceneObject* part = NearestNamed(Object(), name);
    if (part == nullptr) {
        Log::Error("ModelTag on " + Object().Name() + ": no part named " + std::string(name) + " under it");
        return;
    }
    parts.push_back(part->Self());
}

bool ModelTag::IsPart(const SceneObject& object) const {
    return std::any_of(parts.begin(), parts.end(), [&](const ObjectRef& part) { return part.Get() == &object; });
}

VARN_REGISTER(ModelTag, Component) {
    type.Field("kind", &ModelTag::kind);
    type.Field("variant", &ModelTag::variant);
    type.Field("seat", &ModelTag::seat);
    type.Field("parts", &ModelTag::parts);
}

}  // namespace varn

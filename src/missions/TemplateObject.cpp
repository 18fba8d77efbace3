/*
 * Turns a hidden scene object into a live copy by way of the prefab on its marker component.
 */
#include "missions/TemplateObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

SceneObject* TemplateObject::Copy(const ObjectRef& templateObject, const Vec3& position, const Quat& rotation) {
    SceneObject* source = templateObject.Get();
    if (source == nullptr) return nullptr;
    auto* marker = source->GetComponent<TemplateObject>();
    if (marker == nullptr || !marker->prefab) return nullptr;
    // The copy comes from the prefab, not from the scene object, so the hidden template itself
    // stays untouched.
    SceneObject& copy = source->OwnerEngine().Instantiate(*marker->prefab, position, rotation);
    copy.SetActive(true);
    return &copy;
}

VARN_REGISTER(TemplateObject, Component) {}

}  // namespace varn

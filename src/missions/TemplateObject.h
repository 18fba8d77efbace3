#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace varn {

class SceneObject;
struct Quat;
struct Vec3;

// Marks a hidden scene object as a template that the game copies (a wreck, a cash pickup,
// a skeleton, a shooting level's target): the scene keeps the object in its lists and the
// prefab here builds each copy.
class TemplateObject : public Component {
    VARN_COMPONENT(TemplateObject)

    PrefabRef prefab;

    // An active copy of the template object at the pose; null when the object is absent or
    // is no template.
    static SceneObject* Copy(const ObjectRef& templateObject, const Vec3& position, const Quat& rotation);
};

}  // namespace varn

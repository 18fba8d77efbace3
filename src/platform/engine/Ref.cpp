/*
 * Turns object and component pointers into handle ids here, where both classes are complete; a
 * null pointer gives the default id, which reads as null.
 */
#include "platform/engine/Ref.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace varn {

ObjectRef::ObjectRef(const SceneObject* object) : id_(object != nullptr ? object->HandleId() : HandleTable::Id{}) {}
ObjectRef::ObjectRef(const SceneObject& object) : id_(object.HandleId()) {}

HandleTable::Id ComponentHandleId(const Component* component) {
    return component != nullptr ? component->HandleId() : HandleTable::Id{};
}

}  // namespace varn

/*
 * Detaches first and fires the event second, so listeners find the object already without its
 * parent.
 */
#include "vehicles/gvRemoveParent.h"

#include "platform/engine/Reflect.h"

namespace varn {

void gvRemoveParent::RemoveParent() {
    Object().SetParent(nullptr, true);
    OnRemoved.Invoke(*this);
}

VARN_REGISTER(gvRemoveParent, Component) {
    type.Operation("RemoveParent", &gvRemoveParent::RemoveParent);
}

}  // namespace varn

#include "platform/physics/PhysicsDispatcher.h"

namespace varn {

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {}

void PhysicsDispatcher::ReserveManifolds(int count) {
    m_manifoldsPtr.reserve(count);
}

}  // namespace varn

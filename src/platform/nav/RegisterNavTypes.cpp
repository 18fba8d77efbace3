/*
 * Runs the engine's registration before asking the two navigation components for their static
 * types.
 */
#include "platform/nav/RegisterNavTypes.h"

#include "platform/engine/RegisterEngineTypes.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"

namespace varn {

void RegisterNavTypes() {
    RegisterEngineTypes();
    NavMeshAgent::StaticType();
    NavMeshSource::StaticType();
}

}  // namespace varn

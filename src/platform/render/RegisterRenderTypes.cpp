/*
 * Calls StaticType() on each render component listed here, once the engine and app service
 * registrations have run. The returned type information is discarded, so the calls matter only for
 * their effect, and a new component needs its own line.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/app/RegisterAppServiceTypes.h"
#include "platform/engine/RegisterEngineTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelTag.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"

namespace varn {

void RegisterRenderTypes() {
    RegisterEngineTypes();
    RegisterAppServiceTypes();
    Camera::StaticType();
    Light::StaticType();
    LineRenderer::StaticType();
    MeshRenderer::StaticType();
    ModelTag::StaticType();
    ParticleSystem::StaticType();
    Terrain::StaticType();
}

}  // namespace varn

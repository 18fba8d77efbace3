/*
 * Reads and writes the sky, light and fog values kept in the current render world's environment.
 * No copy is held here, so after a switch of world the same calls reach the new world's values.
 * Apart from fog density, values are stored as given.
 */
#include "platform/render/RenderSettings.h"

#include <string>

#include "platform/engine/Log.h"

namespace varn {
namespace {

// Returns a reference, so the setters change the world's own environment in place. It is looked up
// on each call and should not be cached across a change of world.
RenderEnvironment& Env() {
    return RenderWorld::Current().Environment();
}

}  // namespace

std::shared_ptr<Material> RenderSettings::Skybox() {
    return Env().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    Env().skybox = std::move(material);
}

Color RenderSettings::AmbientLight() {
    return Env().ambientLight;
}
void RenderSettings::SetAmbientLight(Color color) {
    Env().ambientLight = color;
}

bool RenderSettings::Fog() {
    return Env().fog;
}
void RenderSettings::SetFog(bool enabled) {
    Env().fog = enabled;
}
Color RenderSettings::FogColor() {
    return Env().fogColor;
}
void RenderSettings::SetFogColor(Color color) {
    Env().fogColor = color;
}
FogMode RenderSettings::GetFogMode() {
    return Env().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    Env().fogMode = mode;
}
float RenderSettings::FogDensity() {
    return Env().fogDensity;
}

void RenderSettings::SetFogDensity(float density) {
    // Written as a negated comparison so that NaN is caught as well: NaN >= 0 is false, whereas a
    // plain density < 0 test would let it through.
    if (!(density >= 0.0f)) {
        Log::Warning("fog density " + std::to_string(density) + " is not a non-negative number; using 0");
        density = 0.0f;
    }
    Env().fogDensity = density;
}

float RenderSettings::FogStartDistance() {
    return Env().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float distance) {
    Env().fogStartDistance = distance;
}
float RenderSettings::FogEndDistance() {
    return Env().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float distance) {
    Env().fogEndDistance = distance;
}

Light* RenderSettings::Sun() {
    return Env().sun.Get();
}
void RenderSettings::SetSun(Light* light) {
    Env().sun = Ref<Light>(light);
}

void RenderSettings::UpdateEnvironmentLighting() {
    // The counter is part of the environment, so it counts requests per world.
    ++Env().environmentUpdates;
}
int RenderSettings::EnvironmentUpdateCount() {
    return Env().environmentUpdates;
}

}  // namespace varn

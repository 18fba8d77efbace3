#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace varn {

// The scene's sky, ambient light and fog, on the current engine's render world. Values
// last until changed (a scene that wants its own sets them when it is built).
class RenderSettings {
public:
    static std::shared_ptr<Material> Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);

    static Color AmbientLight();
    static void SetAmbientLight(Color color);

    static bool Fog();
    static void SetFog(bool enabled);
    static Color FogColor();
    static void SetFogColor(Color color);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    // Negative densities are reported and taken as 0.
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);

    // The directional light that stands for the sun in sky shading (may be null).
    static Light* Sun();
    static void SetSun(Light* light);

    // Asks for the environment lighting (sky and ambient) to be recomputed from the
    // current settings. Headless this only counts the requests.
    static void UpdateEnvironmentLighting();
    static int EnvironmentUpdateCount();
};

}  // namespace varn

/*
 * Adds up frame time, turns it into a fraction of the day, and uses that one value for two
 * gradients and the sky's sine curve before refreshing the environment lighting.
 */
#include "animalmode/DayNightCycle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace varn {

VARN_REGISTER(DayNightCycle, Component) {
    type.Field("dayDuration", &DayNightCycle::dayDuration);
    type.Property("time", &DayNightCycle::Time);
    type.Property("dayFraction", &DayNightCycle::DayFraction);
}

float DayNightCycle::DayFraction() const {
    // A day without a positive length stays at 0, which avoids dividing by zero; 150 s into a 120
    // s day gives 30 / 120 = 0.25.
    if (dayDuration <= 0.0f) return 0.0f;
    return std::fmod(time_, dayDuration) / dayDuration;
}

void DayNightCycle::Update() {
    time_ += Time::DeltaTime();
    const float t = DayFraction();
    RenderSettings::SetAmbientLight(ambientGradient.Evaluate(t));
    RenderSettings::SetFogColor(fogGradient.Evaluate(t));
    // Without a sky of its own the cycle brightens the sky being shown (the level's weather
    // changes which one that is).
    const std::shared_ptr<Material> sky = proceduralSkybox ? proceduralSkybox : RenderSettings::Skybox();
    if (sky && sky->HasProperty("_Exposure")) {
        // Half a sine wave: 0.3 at t = 0, 1.2 at t = 0.5, then back towards 0.3.
        const float exposure = std::clamp(std::sin(t * 3.14159265358979f), 0.0f, 1.0f) * 0.9f + 0.3f;
        sky->SetFloat("_Exposure", exposure);
    }
    RenderSettings::UpdateEnvironmentLighting();
}

}  // namespace varn

#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace varn {

enum class LightType { Directional, Point, Spot };

// A light source. Directional lights shine along their object's forward axis; point and
// spot lights reach `range` world units from the object's position.
class Light : public Component {
    VARN_COMPONENT(Light)

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    // Full cone angle of a spot light, in degrees.
    float spotAngle = 30.0f;
    bool castShadows = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varn

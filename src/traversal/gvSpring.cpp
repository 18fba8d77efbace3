/*
 * Steps a damped spring through time and puts it back to rest.
 */
#include "traversal/gvSpring.h"

#include <cmath>

namespace varn {

void gvSpring::Update(float deltaTime) {
    const float offset = target - value;
    const float direction = offset >= 0.0f ? 1.0f : -1.0f;
    // Magnitude times sign equals offset: strength 100 and offset -0.5 pull by -50.
    const float force = strength * std::fabs(offset) * direction - velocity * damper;
    velocity += force * deltaTime;
    value += velocity * deltaTime;
}

void gvSpring::Reset() {
    velocity = 0.0f;
    value = 0.0f;
}

}  // namespace varn

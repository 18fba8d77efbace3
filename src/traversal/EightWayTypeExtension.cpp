/*
 * Turns a movement input into a compass direction by testing each axis against fixed bands, or
 * into a plain sign per axis. The 2D and 3D forms share the same helpers and differ in which
 * component counts as forward.
 */
#include "traversal/EightWayTypeExtension.h"

namespace varn {
namespace {

bool Full(float v) {
    return v >= 0.5f;
}
bool FullNegative(float v) {
    return v <= -0.5f;
}
bool Centred(float v) {
    return v > -0.25f && v < 0.25f;
}
float SignStep(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

gv8WayType Classify(float x, float y) {
    // Squared length is compared, so anything shorter than 0.00001 is no input.
    if (x * x + y * y < 1e-10f) return gv8WayType::None;
    if (Full(x) && Full(y)) return gv8WayType::NorthEast;
    if (Full(x) && Centred(y)) return gv8WayType::East;
    if (Full(x) && FullNegative(y)) return gv8WayType::SouthEast;
    if (FullNegative(y) && Centred(x)) return gv8WayType::South;
    if (FullNegative(x) && FullNegative(y)) return gv8WayType::SouthWest;
    if (FullNegative(x) && Centred(y)) return gv8WayType::West;
    if (FullNegative(x) && Full(y)) return gv8WayType::NorthWest;
    if (Full(y) && Centred(x)) return gv8WayType::North;
    // For example (0.9, 0.3) ends here: x is full, but y is neither full nor centred.
    return gv8WayType::None;
}

}  // namespace

gv8WayType EightWayTypeExtension::Get8WayType(Vec2 input) {
    return Classify(input.x, input.y);
}

gv8WayType EightWayTypeExtension::Get8WayType(Vec3 input) {
    return Classify(input.x, input.z);
}

Vec2 EightWayTypeExtension::ClampInput(Vec2 input) {
    return {SignStep(input.x), SignStep(input.y)};
}

Vec3 EightWayTypeExtension::ClampInput(Vec3 input) {
    return {SignStep(input.x), input.y, SignStep(input.z)};
}

}  // namespace varn

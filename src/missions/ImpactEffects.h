#pragma once

#include "platform/engine/Vec3.h"

namespace varn {

class Engine;
class SceneObject;
struct Quat;

// The effect a round leaves where it strikes, from the effect lists of Varn_PSystem: a metal
// scrape on metal (an object tagged "Metal", or with a metal ImpactSurface, itself or above
// it), the bullet impact elsewhere. Without the effect lists nothing is shown.
class ImpactEffects {
public:
    static bool IsMetal(const SceneObject* hit);
    // The copy made (it removes itself), or null.
    static SceneObject* Play(const SceneObject* hit, Vec3 point, Vec3 normal);
    // A vehicle going up: the explosion and the smoke after it, where it stood.
    static void Blast(Engine& engine, Vec3 at);

private:
    static SceneObject* Copy(Engine& engine, int entry, Vec3 at, Quat rotation);
};

}  // namespace varn

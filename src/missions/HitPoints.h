#pragma once

namespace varn {

class SceneObject;

// The hit points of a vehicle or of a shootable person, as the shooting and damage rules of
// the missions lower and restore them; the vehicles' damage component carries them.
class HitPoints {
public:
    virtual int Health() const = 0;
    virtual void SetHealth(int health) = 0;
    // Where a hit's smoke, blast or impact appears, when the scene names it; else null.
    virtual SceneObject* EffectPose() const = 0;

protected:
    ~HitPoints() = default;
};

}  // namespace varn

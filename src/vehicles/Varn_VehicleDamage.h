#pragma once

#include "missions/HitPoints.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Hit points of a vehicle or of a shootable person; the shooting code lowers them and sets
// them back to 100. A "Metal" collider scraping past gives the scrape sound and sparks.
class Varn_VehicleDamage : public Component, public HitPoints {
    VARN_COMPONENT(Varn_VehicleDamage)

    static constexpr int kScrapeSound = 7;

    static Ref<Varn_VehicleDamage> ins;

    int health = 100;
    // Where the smoke, blast or bullet impact of a hit appears. Left empty, the shot rules take
    // the child they have always used (the third child of a person, a child of a car's parent).
    ObjectRef EffectPoint;

    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    SceneObject* EffectPose() const override { return EffectPoint.Get(); }

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace varn

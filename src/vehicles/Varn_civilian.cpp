/*
 * Runs a repeating overlap query around its object and hands the finds to the shared spawner,
 * which is looked up afresh on each scan.
 */
#include "vehicles/Varn_civilian.h"

#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "vehicles/Varn_PeopleIntial.h"

namespace varn {

void Varn_civilian::OnStart() {
    InvokeRepeating("Detect", kScanPeriod, kScanPeriod);
}

void Varn_civilian::Detect() {
    // Delayed calls run on an inactive object too; a switched-off detector finds nothing.
    if (!IsActiveAndEnabled()) return;
    Varn_PeopleIntial* spawner = Varn_PeopleIntial::instance.Get();
    if (spawner == nullptr) return;
    // `count` tells how many entries this scan filled; those behind it may still hold colliders of
    // an earlier, fuller scan.
    const int count = Physics::OverlapSphereNonAlloc(GetTransform().Position(), radius, found_.data(), kMaxNodes, mask,
                                                     QueryTriggerInteraction::Collide);
    // Nothing is filtered, so a node still in range at the next scan is appended again.
    for (int i = 0; i < count; ++i) spawner->paths.push_back(found_[static_cast<std::size_t>(i)]->Object().Self());
}

VARN_REGISTER(Varn_civilian, Component) {
    type.Field("radius", &Varn_civilian::radius);
    type.Field("mask", &Varn_civilian::mask);
    type.Operation("Detect", &Varn_civilian::Detect);
}

}  // namespace varn

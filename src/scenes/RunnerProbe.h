#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace varn {

// A test-scene component without a class-level instance: counts what happens to it (updates,
// hits, trigger contacts) so scenarios can check that commands reached it.
class RunnerProbe : public Component {
    VARN_COMPONENT(RunnerProbe)

    std::string label = "probe";
    int hits = 0;
    int updates = 0;
    int enters = 0;
    int stays = 0;
    int exits = 0;
    int collisions = 0;
    // The object of the other collider in the latest trigger contact or collision.
    std::string lastOther;
    // The speed of the latest collision (length of its relative velocity).
    float lastImpactSpeed = 0.0f;

    void Update() override { ++updates; }
    void Hit() { ++hits; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace varn

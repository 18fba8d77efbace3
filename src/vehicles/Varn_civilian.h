#pragma once

#include <array>

#include "platform/engine/Component.h"

namespace varn {

// Collects the pavement path nodes near it for the passer-by spawner: 2 s after it first runs
// and every 2 s after, each node collider within `radius` on the layers of `mask` is appended
// to the spawner's `paths`.
class Varn_civilian : public Component {
    VARN_COMPONENT(Varn_civilian)

    static constexpr float kScanPeriod = 2.0f;
    // Nodes taken from one scan at most; the query fills a buffer made once.
    static constexpr int kMaxNodes = 64;

    float radius = 30.0f;
    int mask = 0;

    void OnStart() override;
    // Reached by name from the repeating delayed call.
    void Detect();

private:
    std::array<Collider*, kMaxNodes> found_{};
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A hit volume: whatever passer-by, snatched-car driver or enemy walks into it takes `damage`
// points (without a hit reaction).
class RunHitt : public Component {
    VARN_COMPONENT(RunHitt)

    int damage = 100;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace varn

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"

namespace varn {

// How an enemy shows it was hit: it is knocked back along the shot over a few frames and
// bleeds where the round went in (the blood entry of the effect lists). A hit while still
// reeling starts the knock again rather than adding to it.
class HitReaction : public Component {
    VARN_COMPONENT(HitReaction)

    static constexpr int kBloodEffect = 6;

    float knockback = 0.12f;
    float seconds = 0.15f;

    void Update() override;

    void React(Vec3 direction, Vec3 point);
    bool IsReeling() const { return remaining_ > 0.0f; }
    int Reactions() const { return reactions_; }

private:
    Vec3 push_;
    float remaining_ = 0.0f;
    int reactions_ = 0;
};

}  // namespace varn

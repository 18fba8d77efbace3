#pragma once

#include <vector>

#include "packages/tween/TweenSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

// A burst of coins flying to the currency counter: each coin pops up, flies to (x, y) while
// turning upright, and shrinks away, a tenth of a second after the one before it.
class CoinsAnimation : public Component {
    VARN_COMPONENT(CoinsAnimation)

    static constexpr float kStagger = 0.1f;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kFlyDelay = 0.5f;
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kShrinkDelay = 1.8f;
    static constexpr float kShrinkSeconds = 0.3f;

    static Ref<CoinsAnimation> instance;

    ObjectRef CoinParent;
    int x = 0;
    int y = 0;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void AnimateCoins();
    void ResetPos();

    int CoinCount() const { return CoinNo; }
    int RunningTweens() const { return static_cast<int>(tweens_.Running()); }

private:
    int CoinNo = 0;
    std::vector<Vec3> InitPos;
    std::vector<Quat> InitRot;
    TweenSet tweens_;
};

}  // namespace varn

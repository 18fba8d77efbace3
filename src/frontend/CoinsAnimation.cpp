/*
 * Queues a staggered set of tweens for each child of CoinParent and advances them every frame.
 * OnCreate counts the coins and starts the first burst, OnStart records where they rest, and
 * ResetPos puts them back there so that AnimateCoins can run again.
 */
#include "frontend/CoinsAnimation.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {
namespace {
// Must match the number of tweens AnimateCoins adds per coin, since it sizes the reservation.
constexpr int kTweensPerCoin = 4;
}

Ref<CoinsAnimation> CoinsAnimation::instance;

void CoinsAnimation::OnCreate() {
    instance = Ref<CoinsAnimation>(this);
    CoinNo = CoinParent ? CoinParent->ChildCount() : 0;
    tweens_.Reserve(static_cast<std::size_t>(CoinNo * kTweensPerCoin));
    AnimateCoins();
}

void CoinsAnimation::OnStart() {
    InitPos.assign(static_cast<std::size_t>(CoinNo), Vec3{});
    InitRot.assign(static_cast<std::size_t>(CoinNo), Quat{});
    // Without a parent CoinNo is 0, so the loop never reaches CoinParent.
    for (int i = 0; i < CoinNo; ++i) {
        if (SceneObject* coin = CoinParent->Child(i)) {
            InitPos[static_cast<std::size_t>(i)] = coin->GetTransform().Position();
            InitRot[static_cast<std::size_t>(i)] = coin->GetTransform().Rotation();
        }
    }
}

void CoinsAnimation::Update() {
    tweens_.Step(Time::DeltaTime());
}

void CoinsAnimation::AnimateCoins() {
    SceneObject* parent = CoinParent.Get();
    if (parent == nullptr) return;
    parent->SetActive(true);
    // Children may have come or gone since OnCreate counted them; late additions are left out.
    const int coins = std::min(CoinNo, parent->ChildCount());
    for (int i = 0; i < coins; ++i) {
        const ObjectRef coin(parent->Child(i));
        // Coin 3 waits 0.3 s: it pops until 0.6, flies from 0.8 to 1.8 and shrinks from 2.1 to
        // 2.4, so its two scale tweens never overlap.
        const float delay = kStagger * static_cast<float>(i);
        tweens_.ScaleTo(coin, {1, 1, 1}, kPopSeconds, delay, Ease::OutBack);
        tweens_.AnchorMoveTo(coin, {static_cast<float>(x), static_cast<float>(y)}, kFlySeconds, delay + kFlyDelay,
                             Ease::InBack);
        tweens_.RotateTo(coin, Quat::Identity(), kTurnSeconds, delay + kFlyDelay, Ease::Flash);
        tweens_.ScaleTo(coin, {0, 0, 0}, kShrinkSeconds, delay + kShrinkDelay, Ease::OutBack);
    }
}

// Does nothing before OnStart, as InitPos is still empty. Scale is left alone because AnimateCoins
// brings it back to 1.
void CoinsAnimation::ResetPos() {
    SceneObject* parent = CoinParent.Get();
    if (parent == nullptr) return;
    const int coins = std::min(static_cast<int>(InitPos.size()), parent->ChildCount());
    for (int i = 0; i < coins; ++i) {
        SceneObject& coin = *parent->Child(i);
        coin.GetTransform().SetPosition(InitPos[static_cast<std::size_t>(i)]);
        coin.GetTransform().SetRotation(InitRot[static_cast<std::size_t>(i)]);
    }
}

VARN_REGISTER(CoinsAnimation, Component) {
    type.Field("CoinParent", &CoinsAnimation::CoinParent);
    type.Field("x", &CoinsAnimation::x);
    type.Field("y", &CoinsAnimation::y);
    type.Property("CoinNo", &CoinsAnimation::CoinCount);
    type.Property("runningTweens", &CoinsAnimation::RunningTweens);
    type.Operation("AnimateCoins", &CoinsAnimation::AnimateCoins);
    type.Operation("ResetPos", &CoinsAnimation::ResetPos);
    type.Instance(&CoinsAnimation::instance);
}

}  // namespace varn

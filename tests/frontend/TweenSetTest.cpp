/*
 * Checks the easing curves by themselves, then tweens on real scene objects. Tweens advance only
 * when the test steps the set, so delays and durations can be counted in frames.
 */
#include "packages/tween/TweenSet.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace varn {
namespace {

TEST(TweenSetTest, CurvesStartAtZeroEndAtOneAndTheBackCurvesOvershoot) {
    for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::InBack, Ease::Flash}) {
        // Each curve has to meet both ends, or an object would jump when its tween starts or
        // finishes.
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // past the target before settling
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back before leaving
}

TEST(TweenSetTest, DelayedTweensRunTogetherAndEndExactlyOnTheirTargets) {
    Engine engine;
    SceneObject& coin = engine.CreateObject("Coin");
    auto& rect = coin.AddComponent<RectTransform>();
    coin.GetTransform().SetLocalScale({0, 0, 0});
    TweenSet set(3);
    set.ScaleTo(ObjectRef(coin), {1, 1, 1}, 0.3f, 0.1f, Ease::OutBack);
    set.AnchorMoveTo(ObjectRef(coin), {300, 400}, 1.0f, 0.5f, Ease::InBack);
    set.RotateTo(ObjectRef(coin), Quat::Identity(), 0.5f, 0.5f, Ease::Flash);
    // Six frames make 0.1 s, just the delay of the scale tween, the first one due.
    for (int frame = 0; frame < 6; ++frame) set.Step(1.0f / 60.0f);  // still in the delay
    EXPECT_EQ(coin.GetTransform().LocalScale().x, 0.0f);
    // Two more seconds pass the latest end, 0.5 s of delay plus 1 s of movement.
    for (int frame = 0; frame < 120; ++frame) set.Step(1.0f / 60.0f);
    EXPECT_EQ(set.Running(), 0u);
    // Exact comparison is meant: the last step must land on the target itself, even after a curve
    // that overshoots.
    EXPECT_EQ(coin.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(rect.AnchoredPosition().x, 300.0f);
    EXPECT_EQ(rect.AnchoredPosition().y, 400.0f);
}

TEST(TweenSetTest, ATweenOfADestroyedObjectIsDropped) {
    Engine engine;
    SceneObject& coin = engine.CreateObject("Coin");
    TweenSet set(1);
    set.ScaleTo(ObjectRef(coin), {2, 2, 2}, 1.0f, 0.0f, Ease::Linear);
    engine.Destroy(coin);
    engine.Step(1.0f / 60.0f);
    // The set still holds the tween here and has to notice that its target is gone.
    set.Step(0.1f);
    EXPECT_EQ(set.Running(), 0u);
}

}  // namespace
}  // namespace varn

/*
 * Drives small scene components one at a time, each test on a fresh engine. A test builds the
 * objects, triggers the component by a direct call or by stepping frames with keys and axes set in
 * the input state, then reads the public result back. Input and time scale are reached through
 * static calls and not through the engine object, so a test that changes them sets them back
 * itself. Missing parts (no clip, no collider, no character, no effects) are tested beside the
 * normal case.
 */
#include <gtest/gtest.h>

#include "packages/character/HealthComponent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/gvAudioPlayer.h"
#include "vehicles/gvBillboard.h"
#include "vehicles/gvDemoScene.h"
#include "vehicles/gvDragScrollView.h"
#include "vehicles/gvParentTrigger.h"
#include "vehicles/gvRemoveParent.h"
#include "vehicles/gvResetParticleLoop.h"
#include "vehicles/gvSimpleFollowTopDown.h"

namespace varn::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneHelpers : public ::testing::Test {
protected:
    // Holds the key for one frame and then steps a second frame with it up, so that pressing the
    // same key again counts as a new press and not as one long hold.
    void Press(const char* key) {
        InputState::Current().SetKey(key, true);
        engine.Step(kFrame);
        InputState::Current().SetKey(key, false);
        engine.Step(kFrame);
    }
    Engine engine;
};

TEST_F(SceneHelpers, ClipPlayersPlayAtARandomPitchAndSkipWhatIsMissing) {
    SceneObject& speaker = engine.CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    gvAudioClipPlayer& single = speaker.AddComponent<gvAudioClipPlayer>();
    single.Source = Ref<AudioSource>(&source);
    gvAudioClipListPlayer& listed = speaker.AddComponent<gvAudioClipListPlayer>();
    listed.Source = Ref<AudioSource>(&source);
    engine.Step(kFrame);

    single.Play();  // no clip
    EXPECT_FALSE(single.IsPlaying());
    gvAudioClipListSO empty;
    listed.audioClipList = &empty;
    listed.Play();
    EXPECT_FALSE(source.IsPlaying());

    single.clip = AudioClip::Create("horn", 2.0f);
    // A fixed seed gives the same pitches on every run, and fifty draws make a value outside 0.8
    // to 1.2 likely to show up.
    Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        single.Play();
        EXPECT_GE(source.pitch, 0.8f);
        EXPECT_LE(source.pitch, 1.2f);
        EXPECT_TRUE(single.IsPlaying());
    }
    single.StopAudio();
    EXPECT_FALSE(single.IsPlaying());

    gvAudioClipListSO clips{{AudioClip::Create("a", 1.0f), AudioClip::Create("b", 1.0f)}};
    listed.audioClipList = &clips;
    listed.loop = true;
    listed.Play();
    EXPECT_TRUE(source.loop);
    // Which of the two clips is drawn is left open, so either is accepted. The point is that the
    // clip comes from the list and that the player's loop flag has reached the source.
    EXPECT_TRUE(source.clip == clips.list[0] || source.clip == clips.list[1]);

    // This player sits on no object and has no source, so IsPlaying has to answer false without
    // reaching through the empty reference.
    gvAudioClipPlayer unwired;
    EXPECT_FALSE(unwired.IsPlaying());
}

TEST_F(SceneHelpers, ParentTriggerCarriesOnlyThePlayerAndLetsItGo) {
    SceneObject& platform = engine.CreateObject("Platform");
    platform.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    BoxCollider& box = platform.AddComponent<BoxCollider>();
    gvParentTrigger& ride = platform.AddComponent<gvParentTrigger>();
    SceneObject& bare = engine.CreateObject("NoCollider");
    gvParentTrigger& idle = bare.AddComponent<gvParentTrigger>();
    // By the end of this frame the component with a collider has turned it into a trigger, and the
    // one without has switched itself off.
    engine.Step(kFrame);
    EXPECT_TRUE(box.isTrigger);
    EXPECT_FALSE(idle.Enabled());

    SceneObject& stranger = engine.CreateObject("Stranger");
    stranger.SetTag("Traffic");
    // The enter and exit callbacks are called directly, so the result rests on the tag alone and
    // not on a physics contact.
    ride.OnTriggerEnter(stranger.AddComponent<BoxCollider>());
    EXPECT_EQ(stranger.Parent(), nullptr);

    SceneObject& player = engine.CreateObject("Hero");
    player.SetTag("Player");
    player.GetTransform().SetPosition({1.0f, 3.0f, 0.0f});
    Collider& body = player.AddComponent<BoxCollider>();
    ride.OnTriggerEnter(body);
    EXPECT_EQ(player.Parent(), &platform);
    const int siblingIndex = player.GetTransform().SiblingIndex();
    ride.OnTriggerEnter(body);  // already aboard: not parented again
    EXPECT_EQ(player.GetTransform().SiblingIndex(), siblingIndex);
    // The hero boarded at an offset of (1, 1, 0) from the platform. Moving the platform to x = 5
    // therefore carries the hero to x = 5 + 1 = 6 with y still 2 + 1 = 3.
    platform.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    EXPECT_NEAR((player.GetTransform().Position() - Vec3{6.0f, 3.0f, 0.0f}).Length(), 0.0f, 1e-5f);
    // Letting go clears the parent but keeps the world position, so the hero stays at (6, 3, 0)
    // and does not jump back to where it boarded.
    ride.OnTriggerExit(body);
    EXPECT_EQ(player.Parent(), nullptr);
    EXPECT_NEAR((player.GetTransform().Position() - Vec3{6.0f, 3.0f, 0.0f}).Length(), 0.0f, 1e-5f);
}

TEST_F(SceneHelpers, RemoveParentDetachesThenTellsItsListeners) {
    SceneObject& holder = engine.CreateObject("Holder");
    SceneObject& part = engine.CreateObject("Part", &holder);
    gvRemoveParent& detach = part.AddComponent<gvRemoveParent>();
    bool heard = false;
    // The listener looks at the parent while the event is running, so heard turns true only if the
    // part was detached before the event was raised.
    detach.OnRemoved.AddListener([&] { heard = part.Parent() == nullptr; });
    detach.RemoveParent();
    EXPECT_TRUE(heard);
}

TEST_F(SceneHelpers, TopDownCameraSettlesAtTheMinimumHeightAndZooms) {
    SceneObject& target = engine.CreateObject("Target");
    target.GetTransform().SetPosition({3.0f, 1.0f, 4.0f});
    gvSimpleFollowTopDown& top = engine.CreateObject("TopDown").AddComponent<gvSimpleFollowTopDown>();
    top.target = target.Self();
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(top.heightCurrent, 10.0f);
    // The camera sits straight above the target: target height 1 plus the current height 10 gives
    // y = 11, with x and z equal to the target's.
    EXPECT_NEAR((top.GetTransform().Position() - Vec3{3.0f, 11.0f, 4.0f}).Length(), 0.0f, 1e-5f);
    // A negative scroll raises the camera: -0.5 takes the height from 10 to 60, a change of 50.
    // The axis is set back to 0 by hand so that the scroll counts for one frame only.
    InputState::Current().SetAxis("Mouse ScrollWheel", -0.5f);
    engine.Step(kFrame);
    InputState::Current().SetAxis("Mouse ScrollWheel", 0.0f);
    EXPECT_FLOAT_EQ(top.heightCurrent, 60.0f);
    top.cameraZoomInput.enabled = false;
    // With the zoom input disabled even a very large scroll must leave the height at 60.
    InputState::Current().SetAxis("Mouse ScrollWheel", -100.0f);
    engine.Step(kFrame);
    InputState::Current().SetAxis("Mouse ScrollWheel", 0.0f);
    EXPECT_FLOAT_EQ(top.heightCurrent, 60.0f);
}

TEST_F(SceneHelpers, DemoKeysStepTheTimeScaleFreezeAndKill) {
    SceneObject& hero = engine.CreateObject("Hero");
    Animator& animator = hero.AddComponent<Animator>();
    // A distinctive speed lets the unfreeze below prove that the earlier value is restored and not
    // some fixed default.
    animator.speed = 0.7f;
    HealthComponent& health = hero.AddComponent<HealthComponent>();
    gvDemoScene& demo = engine.CreateObject("Demo").AddComponent<gvDemoScene>();
    engine.Step(kFrame);

    Press("PageDown");  // 0.2 - 0.2
    EXPECT_FLOAT_EQ(demo.newTimeScale, 0.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // The time scale is 0 at this point, so the next press also shows that the keys are read while
    // game time stands still. Another step of 0.2 from 0.9 would give 1.1, and the expected result
    // is 1.
    demo.newTimeScale = 0.9f;
    Press("PageUp");
    EXPECT_FLOAT_EQ(demo.newTimeScale, 1.0f);
    demo.newTimeScale = 0.4f;
    // End applies the value already in newTimeScale, here 0.4, to the clock without stepping it.
    Press("End");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f);
    Time::SetTimeScale(1.0f);

    // Without a character the freeze and kill keys do nothing.
    Press("Backspace");
    EXPECT_FLOAT_EQ(animator.speed, 0.7f);
    demo.character = Ref<HealthComponent>(&health);
    // The same key freezes and unfreezes: the first press takes the animator's speed to 0, the
    // second brings back the 0.7 it had before.
    Press("Backspace");
    EXPECT_FLOAT_EQ(animator.speed, 0.0f);
    Press("Backspace");
    EXPECT_FLOAT_EQ(animator.speed, 0.7f);
    Press("Home");
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 0.0f);
}

TEST_F(SceneHelpers, ParticleLoopSwitchReachesEveryEffectBelowIt) {
    SceneObject& none = engine.CreateObject("NoEffects");
    gvResetParticleLoop& emptySwitch = none.AddComponent<gvResetParticleLoop>();
    // With nothing collected the switch has to be a harmless call.
    emptySwitch.ResetParticleLoop(false);
    EXPECT_EQ(emptySwitch.particleCount, 0);

    SceneObject& root = engine.CreateObject("Flames");
    ParticleSystem& own = root.AddComponent<ParticleSystem>();
    ParticleSystem& child = engine.CreateObject("Sparks", &root).AddComponent<ParticleSystem>();
    gvResetParticleLoop& loopSwitch = root.AddComponent<gvResetParticleLoop>();
    // No frame has been stepped, so the effects were collected while the component was being
    // added. That is why both exist before it, and why the count covers its own object as well as
    // the child.
    EXPECT_EQ(loopSwitch.particleCount, 2);
    loopSwitch.ResetParticleLoop(false);
    EXPECT_FALSE(own.loop);
    EXPECT_FALSE(child.loop);
    loopSwitch.ResetParticleLoop(true);
    EXPECT_TRUE(child.loop);
}

// An effect destroyed after the switch collected it (a spark that burnt out) is skipped on
// a later frame; the one still there is switched.
TEST_F(SceneHelpers, ParticleLoopSwitchSkipsAnEffectDestroyedSinceItCollected) {
    SceneObject& root = engine.CreateObject("Flames");
    ParticleSystem& own = root.AddComponent<ParticleSystem>();
    SceneObject& sparks = engine.CreateObject("Sparks", &root);
    sparks.AddComponent<ParticleSystem>();
    gvResetParticleLoop& loopSwitch = root.AddComponent<gvResetParticleLoop>();
    // Stops the test here if the count is wrong, because the last check reads index 1 of the list.
    ASSERT_EQ(loopSwitch.particleCount, 2);
    engine.Destroy(sparks);
    engine.Step(kFrame);
    engine.Step(kFrame);
    loopSwitch.ResetParticleLoop(false);
    EXPECT_FALSE(own.loop);
    // The destroyed effect keeps its slot in the list and reads as null, so code that walks the
    // list must test each entry.
    EXPECT_EQ(loopSwitch.particleSystems[1].Get(), nullptr);
}

TEST_F(SceneHelpers, RandomClipOfAnEmptyListPlaysNothing) {
    SceneObject& speaker = engine.CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    gvAudioClipListPlayer& listed = speaker.AddComponent<gvAudioClipListPlayer>();
    listed.Source = Ref<AudioSource>(&source);
    // The list comes with the call here and not from audioClipList. An empty one must leave the
    // source untouched, with no clip assigned.
    listed.PlayRandom({}, true, 0.2f, 1.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.clip, nullptr);
}

TEST_F(SceneHelpers, BillboardFacesTheSameWayAsTheMainCamera) {
    SceneObject& cameraObject = engine.CreateObject("Main");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetRotation(Quat::Euler(20.0f, 130.0f, 0.0f));
    SceneObject& sign = engine.CreateObject("Sign");
    // The sign stands off to one side, so turning it to point at the camera's position would fail
    // the check; it has to copy the camera's direction. It is given no camera reference, only the
    // MainCamera tag exists to find it by.
    sign.GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    sign.AddComponent<gvBillboard>();
    engine.Step(kFrame);
    // Both forward vectors have length 1, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(Vec3::Dot(sign.GetTransform().Forward(), cameraObject.GetTransform().Forward()), 1.0f, 1e-4f);
}

TEST_F(SceneHelpers, DragScrollViewPassesTheStartOfADragOnlyWhenAllowed) {
    SceneObject& scroll = engine.CreateObject("Scroll");
    gvDragScrollView& view = scroll.AddComponent<gvDragScrollView>();
    view.content = Ref<RectTransform>(&engine.CreateObject("Content", &scroll).AddComponent<RectTransform>());
    int begun = 0;
    view.AddBeginDragListener([&] { ++begun; });
    // With useDrag off the start of a drag is swallowed whole: the listener is not called and the
    // view does not count as dragging.
    view.useDrag = false;
    view.OnBeginDrag(PointerEvent{});
    EXPECT_EQ(begun, 0);
    EXPECT_FALSE(view.IsDragging());
    view.useDrag = true;
    view.OnBeginDrag(PointerEvent{});
    EXPECT_EQ(begun, 1);
}

}  // namespace
}  // namespace varn::test

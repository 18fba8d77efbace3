/*
 * Checks when particles are born and die, and how playing, stopping, hiding and the game clock
 * affect them. The fixture opens a build and leaves it open, so each test can change settings
 * before EndBuild makes the system active. Run then steps the engine in quarter-second frames and
 * records the count and playing state after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace varn::test {
namespace {

// Quarter-second frames keep the emission counts exact.
constexpr float kFrame = 0.25f;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : object(engine.CreateObject("Coins")) {
        engine.BeginBuild();
        system = &object.AddComponent<ParticleSystem>();
        // 10 per second is 2.5 births a frame, a lifetime of 0.5 s is two frames, and a duration
        // of 1 s is four frames.
        system->emissionRate = 10.0f;
        system->startLifetime = 0.5f;
        system->duration = 1.0f;
    }

    // Count and playing state after each of `frames` frames, as "count/P" or "count/-".
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
            out.push_back(std::to_string(system->ParticleCount()) + (system->IsPlaying() ? "/P" : "/-"));
        }
        return out;
    }

    Engine engine;
    SceneObject& object;
    ParticleSystem* system = nullptr;
};

using Counts = std::vector<std::string>;

TEST_F(ParticleSystemTest, ALoopingSystemKeepsABoundedPopulation) {
    engine.EndBuild();
    // The half birth is carried over, so frames give 2, 3, 2, 3 and so on. From frame 3 on, as
    // many die as are born, which holds the count at 5.
    EXPECT_TRUE(system->IsPlaying()) << "plays when it becomes active";
    // 2.5 births per frame; each particle lives two frames.
    EXPECT_EQ(Run(6), (Counts{"2/P", "5/P", "5/P", "5/P", "5/P", "5/P"}));
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsOnceItsLastParticleDies) {
    system->loop = false;
    engine.EndBuild();
    // Births end after frame 4. Frame 5 loses the 2 from frame 3, and frame 6 loses the last 3,
    // which is when playing ends.
    EXPECT_EQ(Run(7), (Counts{"2/P", "5/P", "5/P", "5/P", "3/P", "0/-", "0/-"}));
}

TEST_F(ParticleSystemTest, StoppingEndsBirthsAndLetsParticlesLiveOut) {
    engine.EndBuild();
    Run(2);
    system->Stop();
    // Unlike a system that runs out by itself, a stopped one is no longer playing even while 5
    // particles remain.
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(Run(3), (Counts{"3/-", "0/-", "0/-"}));
    system->Play();
    EXPECT_EQ(Run(1), (Counts{"2/P"}));
    system->StopAndClear();
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayingWhilePlayingDoesNotRestart) {
    engine.EndBuild();
    Run(3);
    // Three frames are 0.75 s, short of the 1 s duration, so a restart would show in the time.
    const float time = system->Time();
    system->Play();
    EXPECT_EQ(system->Time(), time);
}

TEST_F(ParticleSystemTest, HidingClearsItAndShowingPlaysItAgain) {
    engine.EndBuild();
    Run(2);
    object.SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(Run(1), (Counts{"0/-"}));
    object.SetActive(true);
    EXPECT_EQ(Run(1), (Counts{"2/P"}));
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeItWaitsToBePlayed) {
    // Has to be set before EndBuild, which is when the system would start playing.
    system->playOnAwake = false;
    engine.EndBuild();
    EXPECT_EQ(Run(1), (Counts{"0/-"}));
    system->Emit(4);
    EXPECT_EQ(system->ParticleCount(), 4);
    // Particles emitted by hand age without the system playing: 0.25 s after one frame, then 0.5
    // s, when they die.
    EXPECT_EQ(Run(2), (Counts{"4/-", "0/-"}));
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBirths) {
    system->maxParticles = 3;
    // Long enough that none die during the test, so the cap alone stops the count: frame 2 would
    // otherwise reach 5.
    system->startLifetime = 10.0f;
    engine.EndBuild();
    EXPECT_EQ(Run(3), (Counts{"2/P", "3/P", "3/P"}));
}

TEST_F(ParticleSystemTest, AFrozenGameClockFreezesTheEffect) {
    engine.EndBuild();
    Run(1);
    engine.SetTimeScale(0.0f);
    EXPECT_EQ(Run(3), (Counts{"2/P", "2/P", "2/P"}));
}

TEST_F(ParticleSystemTest, PlayingStateIsReflectedReadOnly) {
    engine.EndBuild();
    const TypeInfo& type = ParticleSystem::StaticType();
    const FieldInfo* playing = type.FindField("isPlaying");
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(std::get<bool>(playing->get(*system)), true);
    // The write must be refused; the state changes only through the Stop operation called next.
    EXPECT_FALSE(playing->set(*system, Value(false)));
    EXPECT_TRUE(CallOperation(*system, "Stop"));
    EXPECT_EQ(std::get<bool>(playing->get(*system)), false);
    const FieldInfo* loop = type.FindField("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->set(*system, Value(false)));
    EXPECT_FALSE(system->loop);
}

}  // namespace
}  // namespace varn::test

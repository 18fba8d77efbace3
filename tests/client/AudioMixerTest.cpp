// The client's sound: what the engine says is playing becomes samples; placeholder sounds
// stand in for clips.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "client/AudioMixer.h"
#include "client/PlaceholderSound.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace varn {
namespace {

// Samples per second; a low rate keeps the buffers small, and 400 frames are 0.05 s.
constexpr int kRate = 8000;

// Squares cannot cancel each other as signed samples could, so silence gives exactly 0 and the
// tests may compare with it directly.
float Energy(const std::vector<float>& stereo) {
    return std::accumulate(stereo.begin(), stereo.end(), 0.0f, [](float sum, float s) { return sum + s * s; });
}

class AudioMixerTest : public ::testing::Test {
protected:
    // The clip's name also names the object, and the length is in seconds. The source is not
    // started here; each test calls Play itself.
    AudioSource& Source(const char* clipName, float length, bool loop = false) {
        SceneObject& object = engine_.CreateObject(clipName);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = AudioClip::Create(clipName, length);
        source.loop = loop;
        return source;
    }
    // The mixer learns of changes to a source only through Sync, so a test must call this after
    // Play, Stop, mute or a new volume before it mixes. The engine steps first, so that the voices
    // handed over are the current ones.
    void Step() {
        engine_.Step(1.0f / 60.0f);
        mixer_.Sync(engine_.Service<AudioService>().Voices(), engine_.Clock().timeScale);
    }
    // Two floats per frame, left and right interleaved: 400 frames give 800 values. Mixing also
    // moves the voices on, so two calls in a row hear different stretches.
    std::vector<float> Mix(std::size_t frames) {
        std::vector<float> out(frames * 2, 0.0f);
        mixer_.Mix(out.data(), frames);
        return out;
    }

    Engine engine_;
    AudioMixer mixer_{kRate};
};

TEST_F(AudioMixerTest, APlayingSourceSoundsAndStopsWithTheSource) {
    AudioSource& source = Source("button_click", 0.5f);
    source.Play();
    Step();
    EXPECT_EQ(mixer_.VoiceCount(), 1u);
    EXPECT_GT(Energy(Mix(400)), 0.0f);
    source.Stop();
    Step();
    EXPECT_EQ(mixer_.VoiceCount(), 0u);
    EXPECT_EQ(Energy(Mix(400)), 0.0f);
}

TEST_F(AudioMixerTest, VolumeScalesTheSamplesAndMuteSilencesWithoutStopping) {
    AudioSource& source = Source("engine_loop", 2.0f, true);
    source.Play();
    Step();
    const float full = Energy(Mix(800));
    source.volume = 0.5f;
    Step();
    mixer_ = AudioMixer(kRate);  // the same stretch again, from the same position
    mixer_.Sync(engine_.Service<AudioService>().Voices(), 1.0f);
    const float half = Energy(Mix(800));
    EXPECT_GT(full, 0.0f);
    // Half the volume should leave about a quarter of the energy, so a limit of one half has room
    // to spare yet still fails if the volume is ignored.
    EXPECT_LT(half, full * 0.5f) << "energy goes with the square of the volume";
    source.mute = true;
    Step();
    // A muted voice is still counted, which tells muting from stopping: a stopped source leaves no
    // voice.
    EXPECT_EQ(mixer_.VoiceCount(), 1u);
    EXPECT_EQ(Energy(Mix(800)), 0.0f);
}

TEST_F(AudioMixerTest, OneShotsOverlapTheMainClip) {
    AudioSource& source = Source("theme_music", 3.0f, true);
    source.Play();
    Step();
    source.PlayOneShot(AudioClip::Create("coin_pickup", 0.3f));
    source.PlayOneShot(AudioClip::Create("coin_pickup", 0.3f));
    Step();
    // The looping clip and two one-shots: the same clip name played twice must not be merged into
    // one voice.
    EXPECT_EQ(mixer_.VoiceCount(), 3u);
}

TEST_F(AudioMixerTest, AClipEndsAfterItsLengthUnlessItLoops) {
    AudioSource& once = Source("jump", 0.05f);
    AudioSource& looped = Source("hum_engine", 0.05f, true);
    once.Play();
    looped.Play();
    Step();
    Mix(kRate / 10);  // 0.1 s: past the end of both
    // 400 frames, or 0.05 s, which is one full turn of the looping clip.
    const std::vector<float> after = Mix(kRate / 20);
    // Only the looping one is still heard, so the two channels carry its samples alone.
    EXPECT_GT(Energy(after), 0.0f);
    // A fresh mixer takes its voices from the engine again. The engine has advanced just two
    // steps, about 0.033 s of the 0.05 s clip, so the 800 frames mixed below are what carry the
    // voice past its end.
    mixer_ = AudioMixer(kRate);
    looped.Stop();
    Step();
    Mix(kRate / 10);
    EXPECT_EQ(Energy(Mix(kRate / 20)), 0.0f);
}

TEST_F(AudioMixerTest, SoundFollowingGameTimeHoldsStillWhileTheGameIsPaused) {
    AudioSource& source = Source("theme_music", 3.0f, true);
    source.Play();
    Step();
    engine_.SetTimeScale(0.0f);
    // Step passes the clock's time scale to Sync, which is how the zero reaches the mixer.
    Step();
    const std::vector<float> frozen = Mix(200);
    // Every sample is the same one: the voice does not move on.
    for (std::size_t i = 2; i < frozen.size(); i += 2) ASSERT_EQ(frozen[i], frozen[0]);
    // The engine's time scale stays 0, so what moves now does so because of this flag alone.
    source.ignoreTimeScale = true;
    Step();
    const std::vector<float> moving = Mix(200);
    bool changes = false;
    // Steps of two stay on the first channel, and a single differing sample is enough to show that
    // the voice moves.
    for (std::size_t i = 2; i < moving.size(); i += 2) changes = changes || moving[i] != moving[0];
    EXPECT_TRUE(changes);
}

TEST(PlaceholderSoundTest, AClipAlwaysSoundsTheSameAndDifferentClipsDiffer) {
    const auto a = PlaceholderSound::Synthesize("door_open", 0.4f);
    EXPECT_EQ(a, PlaceholderSound::Synthesize("door_open", 0.4f));
    EXPECT_NE(a, PlaceholderSound::Synthesize("door_close", 0.4f));
    // The count is cut down to a whole number, so the test repeats the same float product and
    // cast.
    EXPECT_EQ(a.size(), static_cast<std::size_t>(0.4f * PlaceholderSound::kSampleRate));
    for (float s : a) ASSERT_LE(std::fabs(s), 1.0f);
}

TEST(PlaceholderSoundTest, LongClipsKeepABoundedStretchAndBadLengthsAShortOne) {
    EXPECT_EQ(PlaceholderSound::Synthesize("music", 180.0f).size(),
              static_cast<std::size_t>(PlaceholderSound::kMaxSynthSeconds * PlaceholderSound::kSampleRate));
    // NaN compares false with everything, so a plain check for a length below zero would let it
    // through; hence a case of its own beside -1.
    EXPECT_FALSE(PlaceholderSound::Synthesize("x", std::nanf("")).empty());
    EXPECT_FALSE(PlaceholderSound::Synthesize("x", -1.0f).empty());
}

TEST(PlaceholderSoundTest, WordsInTheNamePickTheCharacter) {
    using C = PlaceholderSound::Character;
    const std::pair<const char*, C> cases[] = {
        {"MenuMusic", C::Tune},   {"CarEngine", C::Hum},    {"Explosion", C::Noise},
        {"CoinReward", C::Chime}, {"ButtonClick", C::Blip}, {"Footstep", C::Tone},
    };
    for (const auto& [name, character] : cases) EXPECT_EQ(PlaceholderSound::CharacterOf(name), character) << name;
}

}  // namespace
}  // namespace varn

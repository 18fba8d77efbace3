/*
 * Checks AudioSource playback by stepping an Engine and watching two views of it: the source's own
 * fields (isPlaying, time) and the list of voices that AudioService builds in its audio step of
 * each frame. A source plays one main clip and, beside it, a number of one-shots. A sound does not
 * advance in the frame that first picks it up, so a clip of one second takes 61 frames at 60 a
 * second. That extra frame appears in most of the numbers below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Advance.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace varn::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        speaker = &engine.CreateObject("Speaker");
        source = &speaker->AddComponent<AudioSource>();
        source->clip = AudioClip::Create("horn", 1.0f);
    }
    void Frames(int count) { AdvanceFrames(engine, count, kFrame); }
    // Frames until the source stops, counting the one it started in.
    int FramesPlaying(int limit = 2000) {
        // The limit ends the loop for sounds that never stop by themselves, such as looping ones
        // or those at pitch 0.
        int frames = 0;
        while (source->isPlaying && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // The list belongs to the service and is rebuilt as frames run, so tests call this again after
    // stepping instead of keeping elements.
    const std::vector<AudioVoice>& Voices() { return engine.Service<AudioService>().Voices(); }

    Engine engine;
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

struct PitchCase {
    const char* name;
    float pitch;
    int frames;  // steps until it stops, the starting one included
};

class PitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

// The expected count is the length divided by the size of the pitch, in frames, plus the starting
// one. At 0.5 a second lasts 2 s, so 120 + 1. A pitch of 5 is held to 3, giving 20 + 1. A negative
// pitch takes as long as its positive counterpart.
TEST_P(PitchTest, ClipSoundsForItsLengthOverThePitch) {
    source->pitch = GetParam().pitch;
    source->Play();
    EXPECT_TRUE(source->isPlaying);
    EXPECT_EQ(FramesPlaying(), GetParam().frames);
    EXPECT_FALSE(source->IsMainClipPlaying());
    // A clip that has run out leaves its position at the start, whichever direction it was played
    // in.
    EXPECT_EQ(source->time, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest,
                         ::testing::Values(PitchCase{"Normal", 1.0f, 61},       // a second
                                           PitchCase{"Double", 2.0f, 31},       // half a second
                                           PitchCase{"Half", 0.5f, 121},        // two seconds
                                           PitchCase{"ClampedHigh", 5.0f, 21},  // at most 3
                                           PitchCase{"Backwards", -1.0f, 61},
                                           PitchCase{"NotANumber", NAN, 61}),  // taken as 1
                         [](const ::testing::TestParamInfo<PitchCase>& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, DoublePitchStopsAfterHalfTheLength) {
    source->pitch = 2.0f;
    source->Play();
    // 27 of the 28 frames advance: 27 / 60 = 0.45 s of frames, doubled by the pitch to a position
    // of 0.9.
    Frames(28);  // 0.45 s
    EXPECT_TRUE(source->isPlaying);
    EXPECT_NEAR(source->time, 0.9f, 1e-4f);
    Frames(5);  // 0.55 s
    EXPECT_FALSE(source->isPlaying);
}

TEST_F(AudioSourceTest, BackwardsPitchStartsAtTheEnd) {
    source->pitch = -2.0f;
    source->Play();
    // Backwards playback begins at the clip's length, one second, instead of at 0.
    EXPECT_EQ(source->time, 1.0f);
    // 15 advancing frames at twice the speed cover 0.5 s, counted down from 1.0.
    Frames(16);
    EXPECT_NEAR(source->time, 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, ZeroPitchHoldsTheSoundWithoutEndingIt) {
    source->pitch = 0.0f;
    source->Play();
    // Five seconds of frames for a clip of one second: at pitch 0 the position never moves, so the
    // end is never reached.
    Frames(300);
    EXPECT_TRUE(source->isPlaying);
    EXPECT_EQ(source->time, 0.0f);
}

TEST_F(AudioSourceTest, LoopingSourcesKeepPlayingAndWrap) {
    source->loop = true;
    source->clip = AudioClip::Create("engine", 0.5f);
    source->Play();
    Frames(200);  // over six loops
    EXPECT_TRUE(source->isPlaying);
    EXPECT_GE(source->time, 0.0f);
    EXPECT_LT(source->time, 0.5f);
    // 199 of the 200 frames advance, about 3.317 s. Six loops of 0.5 s take up 3 s and leave a
    // position near 0.317.
    EXPECT_NEAR(source->time, std::fmod(199.0f / 60.0f, 0.5f), 1e-3f);
    source->loop = false;  // lets the current loop finish
    // About 0.183 s of the loop remain, or 11 frames, so 31 are more than enough.
    Frames(31);
    EXPECT_FALSE(source->isPlaying);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheMainClipWithoutStoppingIt) {
    source->loop = true;
    source->Play();
    Frames(10);
    source->PlayOneShot(AudioClip::Create("click", 0.1f), 0.5f);
    // Counted as soon as it is requested, although its voice appears only with the next frame.
    EXPECT_EQ(source->OneShotCount(), 1u);
    Frames(1);
    // The main clip's voice comes first, followed by the one-shot.
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_FALSE(Voices()[0].oneShot);
    // The main clip has been sounding for ten frames; justStarted marks only the first frame in
    // which a voice is listed.
    EXPECT_FALSE(Voices()[0].justStarted);
    EXPECT_EQ(Voices()[0].clip->Name(), "horn");
    EXPECT_TRUE(Voices()[0].loop);
    EXPECT_TRUE(Voices()[1].oneShot);
    EXPECT_TRUE(Voices()[1].justStarted);
    EXPECT_EQ(Voices()[1].clip->Name(), "click");
    EXPECT_FLOAT_EQ(Voices()[1].volume, 0.5f);
    Frames(1);
    EXPECT_FALSE(Voices()[1].justStarted);
    Frames(6);  // a tenth of a second after it started
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_TRUE(source->IsMainClipPlaying());
    EXPECT_EQ(Voices().size(), 1u);
    EXPECT_NEAR(source->time, 17.0f / 60.0f, 1e-4f);  // 18 frames, the first without advancing
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying) {
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(source->isPlaying);
    EXPECT_FALSE(source->IsMainClipPlaying());
    // A one-shot follows the same timing as the main clip, and isPlaying drops when the last sound
    // ends.
    EXPECT_EQ(FramesPlaying(), 61);
}

TEST_F(AudioSourceTest, OneShotsBeyondTheLimitReplaceTheOldest) {
    // The loop condition includes the limit itself, so it starts one sound more than may play at
    // once.
    for (std::size_t i = 0; i <= AudioSource::kMaxOneShots; ++i) {
        source->PlayOneShot(AudioClip::Create("shot" + std::to_string(i), 1.0f));
    }
    Frames(1);
    ASSERT_EQ(Voices().size(), AudioSource::kMaxOneShots);
    // The names run from shot0 to shot16, 17 sounds for 16 places; shot0 made room and the others
    // kept their order.
    EXPECT_EQ(Voices().front().clip->Name(), "shot1");
    EXPECT_EQ(Voices().back().clip->Name(), "shot16");
}

struct VolumeCase {
    const char* name;
    float volume;
    float scale;
    bool mute;
    float heard;  // the one-shot's voice volume
};

class VolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

// The voice volume is the source volume times the one-shot scale, each held to the range 0 to 1
// before multiplying. A volume of 0.5 with a scale of 3 gives 0.5 x 1 = 0.5; clamping only the
// product of 1.5 would give 1. NaN counts as silence, and muting gives 0 while the voice stays
// listed and flagged.
TEST_P(VolumeTest, VoicesCarryTheClampedVolume) {
    source->volume = GetParam().volume;
    source->mute = GetParam().mute;
    source->PlayOneShot(source->clip, GetParam().scale);
    Frames(1);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].volume, GetParam().heard);
    EXPECT_EQ(Voices()[0].muted, GetParam().mute);
    // NaN is not equal even to itself, so the comparison would fail for that case whatever the
    // source had stored.
    if (!std::isnan(GetParam().volume)) {
        EXPECT_EQ(source->volume, GetParam().volume);  // kept as written
    }
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, VolumeTest,
    ::testing::Values(VolumeCase{"Plain", 0.8f, 1.0f, false, 0.8f}, VolumeCase{"Scaled", 0.8f, 0.5f, false, 0.4f},
                      VolumeCase{"AboveOne", 1.5f, 1.0f, false, 1.0f}, VolumeCase{"Negative", -0.5f, 1.0f, false, 0.0f},
                      VolumeCase{"ScaleAboveOne", 0.5f, 3.0f, false, 0.5f},
                      VolumeCase{"NotANumber", NAN, 1.0f, false, 0.0f}, VolumeCase{"Muted", 1.0f, 1.0f, true, 0.0f}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, MutedSourcesStillPlayToTheEnd) {
    source->mute = true;
    source->Play();
    // Muting changes what is heard, not the timing: the count is the same as for an audible clip.
    EXPECT_EQ(FramesPlaying(), 61);
}

TEST_F(AudioSourceTest, StopEndsEverythingAndPauseHoldsIt) {
    source->Play();
    source->PlayOneShot(source->clip);
    Frames(10);
    source->Pause();
    EXPECT_FALSE(source->isPlaying);
    float held = source->time;
    Frames(10);
    EXPECT_EQ(source->time, held);
    // Paused sounds leave the voice list but are kept by the source, both the main clip and the
    // one-shot.
    EXPECT_TRUE(Voices().empty());
    source->UnPause();
    Frames(1);
    EXPECT_GT(source->time, held);
    // Both sounds are back, so pausing dropped neither of them.
    EXPECT_EQ(Voices().size(), 2u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying);
    // Unlike Pause, Stop discards the one-shots and sets the position back to the start.
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_EQ(source->time, 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAndTakesUpANewClip) {
    source->Play();
    Frames(30);
    // Assigning a clip does not touch the sound in progress; the source goes on with the clip it
    // started until Play is called again.
    source->clip = AudioClip::Create("siren", 2.0f);
    EXPECT_EQ(source->PlayingClip()->Name(), "horn");
    source->Play();
    EXPECT_EQ(source->time, 0.0f);
    EXPECT_EQ(source->PlayingClip()->Name(), "siren");
    // Two seconds of siren make 120 frames plus the starting one; anything left over from the horn
    // would change the count.
    EXPECT_EQ(FramesPlaying(), 121);
}

TEST_F(AudioSourceTest, SourcesFollowGameTimeUnlessTheyIgnoreTheTimeScale) {
    AudioSource& menu = engine.CreateObject("Menu").AddComponent<AudioSource>();
    menu.clip = source->clip;
    menu.ignoreTimeScale = true;
    source->Play();
    menu.Play();
    // Uses up the starting frame of both sources at normal speed, so the 30 frames that follow all
    // count in full for the menu.
    Frames(1);
    engine.SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(source->time, 0.0f);
    EXPECT_TRUE(source->isPlaying);
    // Thirty frames of unscaled time are 0.5 s, while the scaled source beside it stands still.
    EXPECT_NEAR(menu.time, 0.5f, 1e-4f);
    engine.SetTimeScale(0.5f);
    Frames(30);
    // The held source picks up from 0: 30 frames at half speed add 0.25 s.
    EXPECT_NEAR(source->time, 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndPlayOnAwakeStartsAgain) {
    source->Play();
    Frames(5);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying);
    // Enabling again does not resume what was stopped; with playOnAwake off the source waits for
    // Play.
    source->SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(source->isPlaying);  // not on by itself

    source->playOnAwake = true;
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying);
    speaker->SetActive(true);
    EXPECT_TRUE(source->isPlaying);
    EXPECT_EQ(source->time, 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenABuiltSceneComesUp) {
    // While the scene is being built, activation is held back, so playOnAwake and the clip can be
    // set after AddComponent and still take effect in EndBuild.
    engine.BeginBuild();
    SceneObject& radio = engine.CreateObject("Radio");
    AudioSource& music = radio.AddComponent<AudioSource>();
    music.clip = AudioClip::Create("theme", 90.0f);
    music.playOnAwake = true;
    music.loop = true;
    engine.EndBuild();
    // No frame has been stepped: EndBuild alone starts the music.
    EXPECT_TRUE(music.isPlaying);
}

TEST_F(AudioSourceTest, RefusalsAreLoggedOncePerSource) {
    speaker->SetActive(false);
    source->Play();
    // The second identical refusal must add no further line to the log.
    source->Play();
    source->PlayOneShot(source->clip);
    // Active again, so the refusals that follow can only be due to the missing clip.
    speaker->SetActive(true);
    source->clip = nullptr;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying);
    // The limit of one applies to each message, not to the source as a whole: two operations with
    // two reasons give four lines.
    EXPECT_EQ(Log::Count("AudioSource on 'Speaker': Play ignored: the source is not active and enabled"), 1u);
    EXPECT_EQ(Log::Count("AudioSource on 'Speaker': PlayOneShot ignored: the source is not active and enabled"), 1u);
    EXPECT_EQ(Log::Count("AudioSource on 'Speaker': Play ignored: there is no clip to play"), 1u);
    EXPECT_EQ(Log::Count("AudioSource on 'Speaker': PlayOneShot ignored: there is no clip to play"), 1u);
}

TEST_F(AudioSourceTest, VoicesStartedAfterTheAudioStepShowUpOnTheNextOne) {
    struct LatePlayer : Component {
        AudioSource* target = nullptr;
        bool played = false;
        void LateUpdate() override {
            // The played flag limits this to the first frame; a new one-shot in every frame would
            // spoil the voice count.
            if (!played) target->PlayOneShot(target->clip);
            played = true;
        }
    };
    LatePlayer& late = speaker->AddComponent<LatePlayer>();
    late.target = source;
    Frames(1);
    // LateUpdate runs after the audio step, so this frame's list was already built when the
    // one-shot was added, although the source itself reports that it is playing.
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(source->isPlaying);
    Frames(1);
    ASSERT_EQ(Voices().size(), 1u);
    // The delay costs nothing: the sound is listed as just started, still at its beginning.
    EXPECT_TRUE(Voices()[0].justStarted);
    EXPECT_EQ(Voices()[0].time, 0.0f);
}

TEST(AudioClipTest, BadLengthsAreRepairedWithAMessage) {
    Log::Clear();
    auto clip = AudioClip::Create("broken", -1.0f);
    // A negative length is replaced by 0 and reported, and the caller still gets a usable clip.
    EXPECT_EQ(clip->Length(), 0.0f);
    EXPECT_TRUE(Log::Contains("AudioClip 'broken': length must be 0 seconds or more"));
}

TEST(AudioSourceRegistryTest, ScenarioFieldsAndOperationsAreRegistered) {
    Engine engine;
    const TypeInfo* type = TypeRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // Adding by type information gives back a general component, so the cast confirms that the
    // registered factory really made an AudioSource.
    auto* source = dynamic_cast<AudioSource*>(engine.CreateObject("S").AddComponent(*type));
    ASSERT_NE(source, nullptr);
    source->clip = AudioClip::Create("beep", 1.0f);
    for (const char* field : {"volume", "pitch", "loop", "mute", "playOnAwake", "isPlaying", "time"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    EXPECT_TRUE(CallOperation(*source, "Play"));
    // Read through the registered getter, which is how a field is reached by name, so a wrongly
    // wired entry would show here.
    EXPECT_EQ(type->FindField("isPlaying")->get(*source), Value(true));
    EXPECT_TRUE(CallOperation(*source, "Stop"));
    EXPECT_EQ(type->FindField("isPlaying")->get(*source), Value(false));
}

}  // namespace
}  // namespace varn::test

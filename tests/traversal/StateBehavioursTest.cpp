/*
 * Runs state machine behaviours inside small animator controllers and watches what they do as the
 * engine steps. The linked behaviour reports its phases to a PhaseLog, the time scale behaviour is
 * read through the global Time, and the sound behaviour is called directly and judged by the
 * AudioSource it makes. Parameters such as "go" and "leave" are set between steps and lead to
 * transitions in the steps that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "traversal/gvSceneLinkedSMB.h"
#include "traversal/gvTimeScaleSMB.h"
#include "traversal/gvTriggerSoundSMB.h"

namespace varn::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records each phase the linked state goes through, collapsing repeats into one entry with a
// count, so that the sequence reads like the life of the state.
struct PhaseLog {
    struct Entry {
        std::string phase;
        int frames;
    };
    std::vector<Entry> entries;
    // Counted apart from the entries, so the second form of enter does not disturb the sequence of
    // phases.
    int withController = 0;
    // Compares with the last entry only, so a phase that comes back later gets an entry of its
    // own: to, to, post, to gives to 2, post 1, to 1.
    void Add(const char* phase) {
        if (!entries.empty() && entries.back().phase == phase) {
            ++entries.back().frames;
        } else {
            entries.push_back({phase, 1});
        }
    }
};

// Forwards the hooks to the PhaseLog that Initialize passes in as behaviour, so Initialize must
// run before the first step. Of the forms that take a controller, just the one for enter is
// overridden.
class LoggingSMB : public gvSceneLinkedSMB<PhaseLog> {
public:
    void OnStart(Animator&) override { started = true; }
    void OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) override { behaviour->Add("enter"); }
    void OnSLStateEnter(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) override {
        ++behaviour->withController;
    }
    void OnSLTransitionToStateUpdate(Animator&, const AnimatorStateInfo&, int) override { behaviour->Add("to"); }
    void OnSLStatePostEnter(Animator&, const AnimatorStateInfo&, int) override { behaviour->Add("post"); }
    void OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) override { behaviour->Add("update"); }
    void OnSLStatePreExit(Animator&, const AnimatorStateInfo&, int) override { behaviour->Add("pre"); }
    void OnSLTransitionFromStateUpdate(Animator&, const AnimatorStateInfo&, int) override { behaviour->Add("from"); }
    void OnSLStateExit(Animator&, const AnimatorStateInfo&, int) override { behaviour->Add("exit"); }
    bool started = false;
};

TEST(SceneLinkedBehaviour, PhasesOfALoopingStateEnteredAndLeftThroughTransitions) {
    Engine engine;
    SceneObject& figure = engine.CreateObject("Figure");
    Animator& animator = figure.AddComponent<Animator>();
    animator.SetController(AnimatorControllerBuilder("Linked")
                               .Bool("go")
                               .Bool("leave")
                               .Layer("Base Layer")
                               .State("Idle", 1.0f, true)
                               .State("Run", 1.0f, true)
                               .Behaviour<LoggingSMB>()
                               .State("Stop", 1.0f, true)
                               .Transition("Idle", "Run")
                               .If("go")
                               .FixedDuration(0.25f)
                               .Transition("Run", "Stop")
                               .If("leave")
                               .FixedDuration(0.25f)
                               .Build());
    PhaseLog log;
    gvSceneLinkedSMB<PhaseLog>::Initialize(animator, &log);
    ASSERT_NE(animator.GetBehaviour<LoggingSMB>(), nullptr);
    EXPECT_TRUE(animator.GetBehaviour<LoggingSMB>()->started);

    // One frame in Idle first, so that Run is entered through a transition and not as the starting
    // state.
    engine.Step(kFrame);
    animator.SetBool("go", true);
    // 60 frames are 1 s: about 15 for the transition in, the rest for plain updates.
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    animator.SetBool("leave", true);
    // 30 frames are 0.5 s, twice the length of the transition out, so the exit is reached.
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);

    std::vector<std::string> phases;
    for (const auto& entry : log.entries) phases.push_back(entry.phase);
    const std::vector<std::string> expected = {"enter", "to", "post", "update", "pre", "from", "exit"};
    EXPECT_EQ(phases, expected);
    // Stops here if the count differs, since the checks below index up to entry 6.
    ASSERT_EQ(log.entries.size(), expected.size());
    EXPECT_EQ(log.entries[0].frames, 1);
    // About 0.25 s of frames each way; post-enter and pre-exit once.
    EXPECT_NEAR(log.entries[1].frames, 15, 2);
    EXPECT_EQ(log.entries[2].frames, 1);
    EXPECT_EQ(log.entries[4].frames, 1);
    EXPECT_NEAR(log.entries[5].frames, 14, 2);
    EXPECT_EQ(log.entries[6].frames, 1);
    // Every hook also comes in the form with the controller.
    EXPECT_EQ(log.withController, 1);
}

struct TimeScaleCase {
    gvTimeScaleSMB::TriggerType type;
    // The time scale after 0.2 s in the state, after 0.8 s, and after leaving it.
    float early, late, left;
};

// Samples the scale at three moments. For NormalizedTime it is still 1 after 0.2 of the state and
// 0.3 after 0.8, so the change falls between the two.
TEST(TimeScaleBehaviour, SetsTheGameTimeScaleAtItsTrigger) {
    const TimeScaleCase cases[] = {
        {gvTimeScaleSMB::TriggerType::EnterState, 0.3f, 0.3f, 0.3f},
        {gvTimeScaleSMB::TriggerType::NormalizedTime, 1.0f, 0.3f, 0.3f},
        {gvTimeScaleSMB::TriggerType::ExitState, 1.0f, 1.0f, 0.3f},
    };
    for (const TimeScaleCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Engine engine;
        // The scale is global and outlives an engine, so no case may start with the 0.3 of the one
        // before.
        Time::SetTimeScale(1.0f);
        SceneObject& figure = engine.CreateObject("Figure");
        Animator& animator = figure.AddComponent<Animator>();
        animator.SetController(AnimatorControllerBuilder("Slow")
                                   .Bool("leave")
                                   .Layer("Base Layer")
                                   .State("Slow", 1.0f, true)
                                   .Behaviour([c] {
                                       auto smb = std::make_unique<gvTimeScaleSMB>();
                                       smb->triggerType = c.type;
                                       smb->targetTimeScale = 0.3f;
                                       return std::unique_ptr<StateMachineBehaviour>(std::move(smb));
                                   })
                                   .State("Done", 1.0f, true)
                                   .Transition("Slow", "Done")
                                   .If("leave")
                                   .FixedDuration(0.0f)
                                   .Build());
        // Real frames; the animator's step is game time, so the scale slows what follows.
        auto runFor = [&](float stateSeconds) {
            // The state lasts 1 s, so normalized time equals seconds of game time. A wait is
            // measured from the present point: 0.2, then 0.6 more, gives 0.8.
            const float until = animator.GetCurrentAnimatorStateInfo(0).normalizedTime + stateSeconds;
            // At a scale of 0.3, 0.6 s of state time takes about 2 s, or 120 frames. The cap of
            // 600 ends the loop if the state stops advancing.
            for (int i = 0; i < 600 && animator.GetCurrentAnimatorStateInfo(0).normalizedTime < until; ++i)
                engine.Step(kFrame);
        };
        engine.Step(kFrame);
        runFor(0.2f);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.early);
        runFor(0.6f);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.late);
        animator.SetBool("leave", true);
        // The transition has no duration, so a few frames are enough to leave even at the slowed
        // rate.
        for (int i = 0; i < 5; ++i) engine.Step(kFrame);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.left);
        Time::SetTimeScale(1.0f);
    }
}

TEST(TriggerSoundBehaviour, PlaysARandomClipAtARandomPitchFromOneReusedObject) {
    Engine engine;
    SceneObject& figure = engine.CreateObject("Figure");
    // Away from the origin, so a voice left at the origin would be noticed.
    figure.GetTransform().SetPosition({4.0f, 0.0f, 2.0f});
    Animator& animator = figure.AddComponent<Animator>();
    animator.SetController(AnimatorControllerBuilder("Steps")
                               .Layer("Base Layer")
                               .State("Walk", 1.0f, true)
                               .Behaviour<gvTriggerSoundSMB>()
                               .Build());
    auto* sound = animator.GetBehaviour<gvTriggerSoundSMB>();
    ASSERT_NE(sound, nullptr);
    int made = 0;
    // The counter goes up when an object is built from the template, which shows whether a voice
    // is reused.
    sound->audioSourceTemplate = MakePrefab("Voice", [&made](Engine& e) -> SceneObject& {
        ++made;
        SceneObject& voice = e.CreateObject("Voice");
        voice.AddComponent<AudioSource>();
        return voice;
    });

    // No clips: nothing made, nothing played.
    sound->PlayClip(animator);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(sound->audioSourceObject.Get(), nullptr);

    sound->clipList = {AudioClip::Create("step0", 0.3f), AudioClip::Create("step1", 0.3f)};
    // A fixed seed gives the same clips and pitches on each run.
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        sound->PlayClip(animator);
        const auto* source = sound->audioSourceObject->GetComponent<AudioSource>();
        EXPECT_GE(source->pitch, 0.8f);
        EXPECT_LE(source->pitch, 1.2f);
        EXPECT_TRUE(source->IsPlaying());
        // A frame is much shorter than the 0.3 s clips, so the next call comes while the source is
        // still playing.
        engine.Step(kFrame);
    }
    EXPECT_EQ(made, 1);
    // The voice stands free in the scene; it takes the figure's position but is not its child.
    EXPECT_EQ(sound->audioSourceObject->Parent(), nullptr);
    EXPECT_NEAR((sound->audioSourceObject->GetTransform().Position() - Vec3{4.0f, 0.0f, 2.0f}).Length(), 0.0f, 1e-5f);

    // No template: nothing at all, even with clips.
    gvTriggerSoundSMB bare;
    // Gets the same clips, so that the template is what it lacks.
    bare.clipList = sound->clipList;
    bare.PlayClip(animator);
    EXPECT_EQ(bare.audioSourceObject.Get(), nullptr);
}

}  // namespace
}  // namespace varn::test

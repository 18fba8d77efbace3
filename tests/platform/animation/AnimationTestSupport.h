#pragma once

// Shared pieces of the animator tests: an engine with one animated object, and state
// behaviours that write what they hear into one ordered log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Advance.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn::test {

using Strings = std::vector<std::string>;

// Entries of the form "label:Enter", "label:Update", "label:Exit", "label:MachineEnter".
inline std::vector<std::string>& BehaviourLog() {
    static std::vector<std::string> entries;
    return entries;
}

class RecordingBehaviour : public StateMachineBehaviour {
public:
    explicit RecordingBehaviour(std::string label) : label_(std::move(label)) {}

    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Write("Enter"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { Write("Update"); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Write("Exit"); }
    void OnStateMachineEnter(Animator&, int) override { Write("MachineEnter"); }
    void OnStateMachineExit(Animator&, int) override { Write("MachineExit"); }

    int calls = 0;

private:
    void Write(const char* event) {
        ++calls;
        BehaviourLog().push_back(label_ + ":" + event);
    }
    std::string label_;
};

// Runs of equal entries folded: {"A", "A", "B"} -> {"A x2", "B"}, so a long log reads
// as its sequence of phases.
inline std::vector<std::string> Folded(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i;
        while (j < entries.size() && entries[j] == entries[i]) ++j;
        out.push_back(j - i == 1 ? entries[i] : entries[i] + " x" + std::to_string(j - i));
        i = j;
    }
    return out;
}

inline StateMachineBehaviourFactory Recorder(std::string label) {
    return [label] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<RecordingBehaviour>(label)); };
}

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        BehaviourLog().clear();
        hero = &engine.CreateObject("Hero");
        animator = &hero->AddComponent<Animator>();
    }

    void Use(std::shared_ptr<const AnimatorController> controller) { animator->SetController(std::move(controller)); }

    void Frames(int count) { AdvanceFrames(engine, count, kFrame); }
    // The log written by the next `count` frames only.
    std::vector<std::string> LogOfFrames(int count) {
        BehaviourLog().clear();
        Frames(count);
        return BehaviourLog();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    SceneObject* hero = nullptr;
    Animator* animator = nullptr;
};

}  // namespace varn::test

#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace varn {

class RunnerProbe;
class Text;
class Animator;

// The test scene's manager: one of each field kind and operations that reach the engine's
// services (random, store, time scale, log, delayed calls, sequences, scene loads, input,
// the animator), so the runner's scenarios can drive and read every kind of thing a game
// component has.
class RunnerManager : public Component {
    VARN_COMPONENT(RunnerManager)

    static Ref<RunnerManager> instance;

    int counter = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string note = "ready";
    ObjectRef target;
    std::vector<ObjectRef> boxes;
    Ref<RunnerProbe> probe;
    std::vector<Ref<RunnerProbe>> probes;
    int roll = 0;
    int updates = 0;
    Vec2 aim{0.5f, 0.25f};
    Color tint{1.0f, 0.5f, 0.0f, 1.0f};
    Ref<Text> score;
    Ref<Animator> dancer;

    // What the frames saw of the input: "T" pressed and released, frames "Space" was held,
    // the touch button "Jump" pressed, the primary mouse button pressed.
    int keyDowns = 0;
    int keyUps = 0;
    int spaceFrames = 0;
    int jumps = 0;
    int clicks = 0;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    // Shows the counter on the score label.
    void LateUpdate() override;

    // Read-only: twice the counter.
    int Doubled() const { return counter * 2; }

    void Tick() { ++counter; }
    void Add(int amount) { counter += amount; }
    void Scale(float factor) { speed *= factor; }
    void SetFlag(bool value) { flag = value; }
    void SetNote(const std::string& text) { note = text; }
    void Say(const std::string& text);
    void Roll();
    void Save();
    void Load();
    void Pause();
    void Resume();
    void LoadSceneIndex(int index);
    void TickLater(float seconds) { Invoke("Tick", seconds); }
    void SetDancerSpeed(float value);
    void SetDancerJumping(bool value);
    // Deactivates the target one second of game time from now.
    void HideTargetLater() { StartSequence(HideTarget()); }

private:
    void ReadInput();
    Sequence HideTarget();

    int shownCounter_ = -1;
};

}  // namespace varn

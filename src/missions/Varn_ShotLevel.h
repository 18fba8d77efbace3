#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class Text;
class WorldRig;

// A shooting level (missions 4, 5 and 8): activating its level object clears the open world,
// puts a copy of `ShootObject` at every `VehiclePos` entry, places the hero on foot at
// `PlayerPos` and shows the intro camera with the objective for 8 s. Destroyed targets are
// counted by the damage hooks; the level passes once the count exceeds the hook's limit.
class Varn_ShotLevel : public Component {
    VARN_COMPONENT(Varn_ShotLevel)

    static constexpr float kIntroCameraSeconds = 5.0f;
    static constexpr float kObjectiveSeconds = 3.0f;
    static constexpr int kSpawnChoices = 5;

    static Ref<Varn_ShotLevel> instance;
    // Targets counted as destroyed in the running level.
    static int number;
    // True while a shooting level runs.
    static bool shootlevel;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();

    std::vector<ObjectRef> VehiclePos;
    ObjectRef PlayerPos;
    Ref<AudioSource> source;
    AudioClipRef clip;
    int missionno = 0;
    ObjectRef ShootObject;
    ObjectRef Cam;
    ObjectRef panel;
    Ref<Text> objective;

    void OnEnable() override;
    // A level that ends, passed or failed, gives the hero back the controls of being on foot
    // and takes away what is left of its targets (armed ones would fight on in the city).
    void OnDisable() override;
    // A hero shot dead in a running level fails it (the failed-mission clean-up).
    void Update() override;

    void Shottingstart();
    void Helishootlevel();
    void ShootingGangster();
    void MissionComplete();
    void off();
    void oncam();
    void onherocam();

    // A destroyed target, counted only while a level runs; above `limit` the level passes.
    static void Count(int limit);
    // The objective banner's text of a level, empty for an index that is no shooting level.
    static const char* ObjectiveText(int mission);
    static bool IsShootingLevel(int mission) { return mission == 4 || mission == 5 || mission == 8; }

    // The class-level state as fields of every level, for scenes and scenarios.
    bool ShootLevel() const { return shootlevel; }
    void SetShootLevel(bool value) { shootlevel = value; }
    int Number() const { return number; }
    void SetNumber(int value) { number = value; }

    // Fails the running level: the banner, then the world's failed-mission clean-up.
    void Fail();
    bool IsFailing() const { return failing_; }

private:
    void offobject();
    void RestoreFootControls();
    // The intro is over: the armed targets and the guards fight.
    void ReleaseFighters();
    void RemoveLeftTargets();
    void ReviveHero();
    void SpawnTargets();
    void heroon();
    bool passing_ = false;
    bool failing_ = false;
    bool running_ = false;
    std::vector<ObjectRef> spawned_;
};

}  // namespace varn

#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class Text;
class WorldRig;

// The controller of a driving or flying mission's level object. Activating the level starts
// the mission: the stage is cleared, the mission vehicle placed at `CarPos` (the helicopter at
// `otherpos` for the flight, whose course is the first ten children of `CarPos`) and the hero
// boarded. The speed challenge (mission 9) counts the seconds the car spends above speed 80
// and passes after more than 10 of them in total. Car routes and the flight are passed by
// their finish volumes (the car's Varn_CarRotation, the helicopter's Varn_CompleteTask).
class Varn_MissionHandler : public Component {
    VARN_COMPONENT(Varn_MissionHandler)

    static constexpr int kHelicopterMission = 0;
    static constexpr int kSpeedMission = 9;
    static constexpr int kLastMission = 9;
    static constexpr int kCourseRings = 10;
    static constexpr int kMissionCars = 5;
    static constexpr int kMissionHelicopter = 1;
    static constexpr float kMissionHeliHeight = 63.0f;
    static constexpr float kSpeedThreshold = 80.0f;
    static constexpr float kSpeedSeconds = 10.0f;
    static constexpr int kDoorSound = 6;

    // The mission controller activated last.
    static Ref<Varn_MissionHandler> Instance;
    // True while a driving or flying mission runs: leaving its vehicle fails it.
    static bool genericlevel;
    // True while the speed challenge's timer runs.
    static bool boolspeed;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();

    ObjectRef CarPos;
    // The flight's rings, shown as the flight starts; a scene that lists none has them as the
    // first ten children of CarPos.
    std::vector<ObjectRef> CourseRings;
    ObjectRef otherpos;
    Ref<AudioSource> source;
    AudioClipRef clip;
    ObjectRef CompleteMission;
    ObjectRef SpeedMission;
    Ref<Text> Levelspeedtext;
    int distance = 0;
    int height = 0;
    float timer = 0.0f;
    int missionno = 0;
    int rand = 0;

    void OnEnable() override;
    void Update() override;

    void LevelStart();
    void speedmissioncomplete();
    void offmission();
    void offobject();

    // The class-level flags as fields of every handler, so scenes and scenarios can read and
    // set them.
    bool GenericLevel() const { return genericlevel; }
    void SetGenericLevel(bool value) { genericlevel = value; }
    bool BoolSpeed() const { return boolspeed; }
    void SetBoolSpeed(bool value) { boolspeed = value; }

    static bool IsCarRoute(int mission) {
        return mission == 1 || mission == 2 || mission == 3 || mission == 6 || mission == 7;
    }

private:
    bool CarSetUp(WorldRig& world);
    void HelicopterSetUp(WorldRig& world);
    void ShowCourse();
    void Board(WorldRig& world);
    void ShowTimer();
    static void RestorePickups(SceneObject& level);
};

}  // namespace varn

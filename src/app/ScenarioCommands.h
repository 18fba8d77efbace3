#pragma once

#include "app/ScenarioLine.h"
#include "app/ScenarioStep.h"

namespace varn {

// The scenario commands, one parser per command (or per `expect` form). A parser checks the
// line's arguments with ScenarioLine's readers and returns the action that runs it; it returns
// null when the line does not parse (the line holds the message). ScenarioCommandTable lists
// which word selects which parser; the sources are split by concern.
class ScenarioCommands {
public:
    // ScenarioCommands_World.cpp: time, random, store, scenes, log.
    static StepAction Seed(ScenarioLine& line);
    static StepAction FrameDt(ScenarioLine& line);
    static StepAction Store(ScenarioLine& line);
    static StepAction Pref(ScenarioLine& line);
    static StepAction Scene(ScenarioLine& line);
    static StepAction Frames(ScenarioLine& line);
    static StepAction Seconds(ScenarioLine& line);
    static StepAction LogClear(ScenarioLine& line);

    // ScenarioCommands_Objects.cpp: objects and components.
    static StepAction Call(ScenarioLine& line);
    static StepAction Set(ScenarioLine& line);
    static StepAction Move(ScenarioLine& line);
    static StepAction Activate(ScenarioLine& line);
    static StepAction Mark(ScenarioLine& line);

    // ScenarioCommands_Services.cpp: commands that drive an engine service.
    static StepAction Object(ScenarioLine& line);
    static StepAction Contact(ScenarioLine& line);
    static StepAction Collide(ScenarioLine& line);
    static StepAction Tap(ScenarioLine& line);
    static StepAction Key(ScenarioLine& line);
    static StepAction Touch(ScenarioLine& line);
    static StepAction Online(ScenarioLine& line);

    // ScenarioCommands_Player.cpp: a player's input on the desktop client's path, and what
    // the screen shows.
    static constexpr const char* kMouseUsage =
        "mouse move X Y, mouse click X Y, mouse drag X1 Y1 X2 Y2 SECONDS, mouse wheel STEPS, "
        "or mouse look DX DY SECONDS";
    static StepAction Window(ScenarioLine& line);
    static StepAction Mouse(ScenarioLine& line);
    static StepAction TapCaption(ScenarioLine& line);
    static StepAction PlayerKey(ScenarioLine& line);
    static StepAction PlayerTouch(ScenarioLine& line);
    static StepAction ExpectScreen(ScenarioLine& line);

    // ScenarioCommands_Expect.cpp: `expect` and its forms.
    static StepAction Expect(ScenarioLine& line);
    static StepAction ExpectField(ScenarioLine& line);
    static StepAction ExpectPref(ScenarioLine& line);
    static StepAction ExpectActive(ScenarioLine& line);
    static StepAction ExpectVisible(ScenarioLine& line);
    static StepAction ExpectPosition(ScenarioLine& line);
    static StepAction ExpectLog(ScenarioLine& line);
    static StepAction ExpectScene(ScenarioLine& line);
    static StepAction ExpectTimeScale(ScenarioLine& line);

    // ScenarioCommands_ServiceExpect.cpp: expectations that read an engine service.
    static StepAction ExpectText(ScenarioLine& line);
    static StepAction ExpectParam(ScenarioLine& line);
    static StepAction ExpectState(ScenarioLine& line);
    static StepAction ExpectJournal(ScenarioLine& line);
    static StepAction ExpectPlaying(ScenarioLine& line);
};

}  // namespace varn

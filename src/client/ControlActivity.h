#pragma once

#include <string_view>

namespace varn {

class Engine;
class SceneObject;

// What the hero is doing now, and which of the scene's controls belong to it. The screen
// shows one activity's controls at a time: a control belongs to the activities of the HUD
// group it sits in (the nearest ancestor that the table in ControlActivity.cpp names), and a
// control outside every named group (pause, the phone, a panel's own buttons) belongs to
// all of them. A control added to an existing group falls into place by itself.
class ControlActivity {
public:
    enum Kind : unsigned {
        kFoot = 1u << 0,
        kRope = 1u << 1,
        kCar = 1u << 2,
        kBike = 1u << 3,
        kAir = 1u << 4,
        kTrain = 1u << 5,
        kRide = 1u << 6,
        kHome = 1u << 7,
        kMission = 1u << 8,
        kMenu = 1u << 9,
    };
    static constexpr unsigned kAll = 0xffffu;
    // Groups marked so leave the screen while a mission runs (the free roam's extras).
    static constexpr unsigned kFreeRoamOnly = 1u << 16;

    // Reads the scene: a modal panel up makes a menu, else the vehicle whose controls are
    // up, else the rope or the feet, with the mission and home flags beside.
    void Read(Engine& engine);
    // The base activity (one of the kinds up to kMenu) and the flags of the moment.
    unsigned Base() const { return base_; }
    bool InMission() const { return mission_; }
    bool AtHome() const { return home_; }
    // The topmost modal panel on screen, or null.
    const SceneObject* ModalPanel() const { return modal_; }
    static const char* Name(unsigned base);
    // The panels that take the whole of the player's attention while up.
    static bool IsModalPanel(const SceneObject& object);

    // Whether the control belongs on screen now.
    bool Shows(const SceneObject& control) const;
    // The activities of a control, by its group (kAll outside every named group).
    static unsigned ActivitiesOf(const SceneObject& control);
    // Lower ranks keep their chip when the screen has too many.
    int Rank(std::string_view touchName) const;

    void SetModalPanel(const SceneObject* panel) { modal_ = panel; }

private:
    unsigned base_ = kFoot;
    bool mission_ = false;
    bool home_ = false;
    int form_ = -1;
    const SceneObject* modal_ = nullptr;
};

}  // namespace varn

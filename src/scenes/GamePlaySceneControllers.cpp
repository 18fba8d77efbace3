/*
 * Builds the open world's animator controllers as read-only state graphs and hands them out by
 * accessor or by name. An accessor without an argument keeps its controller in a function-local
 * static, so the first call builds it and later calls return the same pointer. GateWing builds a
 * new one on each call, and Named holds the two wings in statics of its own. Named gathers them
 * all and compares what Name() returns, so the name inside a controller counts, not that of its
 * accessor.
 */
#include "scenes/GamePlaySceneControllers.h"

#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "traversal/HeroAnimatorController.h"

namespace varn {

// The wing number goes into both state names and into the controller's name: wing 2 gives
// DoorOn_2, DoorOff_2 and GateWing2. There are no parameters or transitions, so the graph does not
// move between the two states by itself, and code that drives a wing has to ask for a state by its
// exact name. Two calls with the same number return two separate controllers; use Named where
// animators should share one.
std::shared_ptr<const AnimatorController> GamePlaySceneControllers::GateWing(int wing) {
    const std::string open = "DoorOn_" + std::to_string(wing);
    const std::string shut = "DoorOff_" + std::to_string(wing);
    return AnimatorControllerBuilder("GateWing" + std::to_string(wing))
        .Layer("Base Layer")
        .State(shut, 0.6f, false)
        .State(open, 0.6f, false)
        .Build();
}

std::shared_ptr<const AnimatorController> GamePlaySceneControllers::Barrier() {
    // If, IfNot and FixedDuration belong to the Transition just before them, so the order of this
    // chain matters. One bool drives both directions with opposite conditions, so a single value
    // never satisfies both and the arm settles in one state.
    static const auto controller = AnimatorControllerBuilder("Barrier")
                                       .Bool("barrier")
                                       .Layer("Base Layer")
                                       .State("Down", 0.8f, false)
                                       .State("Up", 0.8f, false)
                                       .Transition("Down", "Up")
                                       .If("barrier")
                                       .FixedDuration(0.1f)
                                       .Transition("Up", "Down")
                                       .IfNot("barrier")
                                       .FixedDuration(0.1f)
                                       .Build();
    return controller;
}

// The hero's controller: the traversal package's locomotion and rope states, with the phone
// pose on a layer of its own (the bool "cellbool" raises the phone).
std::shared_ptr<const AnimatorController> GamePlaySceneControllers::Hero() {
    // The base graph comes from HeroAnimatorController::Build, and the lambda only adds to the
    // builder it is handed. The static makes this run once, so every form that uses the controller
    // shares one graph.
    static const std::shared_ptr<const AnimatorController> controller =
        HeroAnimatorController::Build([](AnimatorControllerBuilder& builder) {
            builder.Bool("cellbool");
            // The home activities and the magic laser.
            builder.Bool("sleeping").Bool("insit").Bool("shower").Bool("pissing").Bool("Laser");
            // These transitions test only cellbool, so the phone can go up or down whatever the
            // other layers are playing. Pose acts on the state added just before it, here PhoneUp;
            // keep the two calls together.
            builder.Layer("Phone")
                .State("PhoneDown", 1.0f, true)
                .State("PhoneUp", 1.0f, true)
                .Pose(AnimatorPose::PhoneUp)
                .Transition("PhoneDown", "PhoneUp")
                .If("cellbool")
                .FixedDuration(0.2f)
                .Transition("PhoneUp", "PhoneDown")
                .IfNot("cellbool")
                .FixedDuration(0.2f);
        });
    return controller;
}

// The seated copy of a form: "isEnter" climbs in and sits (true) or climbs out (false).
std::shared_ptr<const AnimatorController> GamePlaySceneControllers::SeatedFigure() {
    // No transition leads back to Standing: once isEnter has been true, the graph moves only
    // between ClimbIn and ClimbOut. Clearing isEnter while the figure is still Standing does
    // nothing, because ClimbOut is reached from ClimbIn alone.
    static const auto controller = AnimatorControllerBuilder("SeatedFigure")
                                       .Bool("isEnter")
                                       .Layer("Base Layer")
                                       .State("Standing", 1.0f, true)
                                       .State("ClimbIn", 4.0f, false)
                                       .State("ClimbOut", 5.5f, false)
                                       .Transition("Standing", "ClimbIn")
                                       .If("isEnter")
                                       .FixedDuration(0.1f)
                                       .Transition("ClimbIn", "ClimbOut")
                                       .IfNot("isEnter")
                                       .FixedDuration(0.1f)
                                       .Transition("ClimbOut", "ClimbIn")
                                       .If("isEnter")
                                       .FixedDuration(0.1f)
                                       .Build();
    return controller;
}

std::shared_ptr<const AnimatorController> GamePlaySceneControllers::Phone() {
    // No parameter or transition links the two states, so the phone is switched by playing a state
    // by name. The names differ in their capitals, Phoneoff and PhoneOn, and have to be used as
    // spelled here.
    static const auto controller = AnimatorControllerBuilder("Phone")
                                       .Layer("Base Layer")
                                       .State("Phoneoff", 0.4f, false)
                                       .State("PhoneOn", 0.4f, false)
                                       .Build();
    return controller;
}

std::shared_ptr<const AnimatorController> GamePlaySceneControllers::AppIcons() {
    static const auto controller =
        AnimatorControllerBuilder("AppIcons").Layer("Base Layer").State("Wiggle", 1.5f, true).Build();
    return controller;
}

std::shared_ptr<const AnimatorController> GamePlaySceneControllers::CarDoors() {
    // Several cars share this one const graph, so the value of dooropen has to live with each
    // car's animator and one car can open while the others stay shut.
    static const auto controller = AnimatorControllerBuilder("CarDoors")
                                       .Bool("dooropen")
                                       .Layer("Base Layer")
                                       .State("DoorsShut", 1.0f, true)
                                       .State("DoorOpen", 1.0f, true)
                                       .Transition("DoorsShut", "DoorOpen")
                                       .If("dooropen")
                                       .FixedDuration(0.2f)
                                       .Transition("DoorOpen", "DoorsShut")
                                       .IfNot("dooropen")
                                       .FixedDuration(0.2f)
                                       .Build();
    return controller;
}

std::shared_ptr<const AnimatorController> GamePlaySceneControllers::BikeWheel() {
    static const auto controller =
        AnimatorControllerBuilder("BikeWheel").Layer("Base Layer").State("Spin", 0.5f, true).Build();
    return controller;
}

std::shared_ptr<const AnimatorController> GamePlaySceneControllers::TrainDoor() {
    // The bool has the same name as the controller. The conditions use the first and Named the
    // second, so a change to one does not carry over to the other.
    static const auto controller = AnimatorControllerBuilder("TrainDoor")
                                       .Bool("TrainDoor")
                                       .Layer("Base Layer")
                                       .State("Shut", 1.0f, false)
                                       .State("Open", 1.0f, false)
                                       .Transition("Shut", "Open")
                                       .If("TrainDoor")
                                       .FixedDuration(0.2f)
                                       .Transition("Open", "Shut")
                                       .IfNot("TrainDoor")
                                       .FixedDuration(0.2f)
                                       .Build();
    return controller;
}

std::shared_ptr<const AnimatorController> GamePlaySceneControllers::Rider() {
    // IKPass follows Layer because it acts on the layer just opened, as Pose acts on the state
    // just added.
    static const auto controller = AnimatorControllerBuilder("Rider")
                                       .Layer("Base Layer")
                                       .IKPass()
                                       .State("Ride", 1.0f, true)
                                       .Pose(AnimatorPose::Ride)
                                       .Build();
    return controller;
}

// The match is exact and takes case into account. The first call builds every controller in the
// list, whichever name is asked for; later calls only copy pointers and compare. For "GateWing2"
// the loop passes Hero, SeatedFigure and GateWing1, then returns the fourth entry. A new
// controller can be found by name only after it joins this list.
std::shared_ptr<const AnimatorController> GamePlaySceneControllers::Named(std::string_view name) {
    // GateWing caches nothing, so without these statics each lookup would return a different copy
    // of the wing.
    static const std::shared_ptr<const AnimatorController> wing1 = GateWing(1);
    static const std::shared_ptr<const AnimatorController> wing2 = GateWing(2);
    const std::shared_ptr<const AnimatorController> all[] = {
        Hero(),     SeatedFigure(), wing1,       wing2,       Barrier(), Phone(),
        AppIcons(), CarDoors(),     BikeWheel(), TrainDoor(), Rider(),
    };
    for (const auto& controller : all) {
        if (controller->Name() == name) return controller;
    }
    return nullptr;
}

}  // namespace varn

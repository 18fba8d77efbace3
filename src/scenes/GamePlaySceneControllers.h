#pragma once

#include <memory>
#include <string_view>

namespace varn {

class AnimatorController;

// The open world's animator controllers, each built once per run and shared by every animator
// that plays it. The builder sets them as it makes the objects; the open world's file names
// them through its kit (GamePlaySceneFileKit), which looks them up by name.
class GamePlaySceneControllers {
public:
    static std::shared_ptr<const AnimatorController> Hero();
    static std::shared_ptr<const AnimatorController> SeatedFigure();
    // The showroom gate's wings, 1 and 2: each opens and shuts on a state of its own name.
    static std::shared_ptr<const AnimatorController> GateWing(int wing);
    static std::shared_ptr<const AnimatorController> Barrier();
    static std::shared_ptr<const AnimatorController> Phone();
    static std::shared_ptr<const AnimatorController> AppIcons();
    static std::shared_ptr<const AnimatorController> CarDoors();
    static std::shared_ptr<const AnimatorController> BikeWheel();
    static std::shared_ptr<const AnimatorController> TrainDoor();
    static std::shared_ptr<const AnimatorController> Rider();

    // The controller whose name is `name` ("Hero", "GateWing1", ...); null when none is.
    static std::shared_ptr<const AnimatorController> Named(std::string_view name);
};

}  // namespace varn

#pragma once

#include <memory>

namespace varn {

class AnimatorController;
class SceneObject;

// The physical parts every character needs, for scene builders: a capsule standing on the
// object's origin, a body the motor drives, and an animator (with the package's
// locomotion controller unless one is given). The controller and input components of the
// chain the scene uses are added after these.
struct CharacterBody {
    static void Add(SceneObject& object, float height = 2.0f, float radius = 0.5f, float mass = 70.0f,
                    std::shared_ptr<const AnimatorController> animatorController = nullptr);
};

}  // namespace varn

#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace varn {

class SceneObject;

// The hero's forms as the open world holds them: a body and a camera rig per form (indexed by
// the saved "MyPlayer"), and the poses a mission puts the hero back at. The world manager
// carries them under these reflected names (WorldRig); the missions and the vehicles read
// them here, below the world folder.
class HeroForms {
public:
    std::vector<ObjectRef> HeroModel;
    std::vector<ObjectRef> HeroCamera;
    // The camera of each rig; an entry the scene leaves out is the rig's first child.
    std::vector<ObjectRef> HeroCameraChild;
    std::vector<ObjectRef> HeroPos;

    // The current hero form ("MyPlayer").
    static int HeroForm();
    // Points the off-screen indicator at the camera object and has it take that camera up.
    static void PointIndicatorAt(SceneObject* cameraObject);
    // The camera of a hero form's rig (HeroCameraChild, or the rig's first child).
    SceneObject* HeroView(SceneObject& rig) const;

protected:
    ~HeroForms() = default;
};

}  // namespace varn

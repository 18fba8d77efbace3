#pragma once

#include <memory>

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "platform/engine/Handle.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/Joint.h"

namespace varn {

struct BodyRecord;

// What the physics world keeps for one joint. A joint acts once its bodies are in the world;
// the settings it was built from are kept to notice edits.
struct JointRecord {
    Joint* joint = nullptr;
    std::size_t index = 0;
    bool acting = false;
    bool needsBuild = true;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    std::unique_ptr<btHingeConstraint> hinge;

    HandleTable::Id connectedId{};
    Vec3 anchor;
    Vec3 connectedAnchor;
    Vec3 axis;
    bool useLimits = false;
    float limitMin = 0.0f;
    float limitMax = 0.0f;
};

}  // namespace varn

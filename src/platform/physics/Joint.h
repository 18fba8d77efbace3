#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

class PhysicsWorld;
struct JointRecord;

// The base of the joints. A joint sits on an object with a Rigidbody and ties it to
// connectedBody, or to a fixed point in the world when that is null. It acts while it, its
// body and the connected body are all in the world; field edits take effect before the next
// physics step.
class Joint : public Component {
    VARN_COMPONENT(Joint)

    enum class Kind { Hinge, Spring };

    Ref<Rigidbody> connectedBody;
    // The joint's point in this object's frame.
    Vec3 anchor;
    // When on, connectedAnchor is taken from where the anchor is as the joint starts acting.
    bool autoConfigureConnectedAnchor = true;
    // The joint's point in the connected body's frame (world space without a connected body).
    Vec3 connectedAnchor;

    ~Joint() override;
    void OnEnable() final;
    void OnDisable() final;
    // The physics components themselves override no contact hook, so they do not count as
    // listeners (Component::ListensToContacts) and the world tells them nothing.
    virtual Kind JointKind() const = 0;
    bool IsActing() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    JointRecord* record_ = nullptr;
};

}  // namespace varn

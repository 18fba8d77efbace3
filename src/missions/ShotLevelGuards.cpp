/*
 * Places a set of guard copies when the component is enabled and destroys them when it is
 * disabled. OnEnable fills `guards_` through Post, which leaves each copy's AIController switched
 * off until Release turns it on. A guard may vanish in the meantime, so the methods test each
 * reference before using it.
 */
#include "missions/ShotLevelGuards.h"

#include "missions/TemplateObject.h"
#include "packages/ai/AIController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace varn {

void ShotLevelGuards::OnEnable() {
    guards_.clear();
    for (const ObjectRef& entry : posts) {
        if (SceneObject* post = entry.Get()) Post(*post);
    }
}

void ShotLevelGuards::Post(SceneObject& post) {
    const Transform& pose = post.GetTransform();
    SceneObject* copy = TemplateObject::Copy(guard, pose.Position(), pose.Rotation());
    if (copy == nullptr) return;
    guards_.push_back(copy->Self());
    auto* ai = copy->GetComponent<AIController>();
    if (ai == nullptr) return;
    // The controller is stopped before its route is replaced. The post is the first waypoint, so a
    // post with two children gives a route of three points, and one without children a route of
    // one.
    ai->SetEnabled(false);
    ai->waypoints.clear();
    ai->waypoints.push_back(post.Self());
    for (SceneObject* waypoint : post.Children()) ai->waypoints.push_back(waypoint->Self());
}

void ShotLevelGuards::OnDisable() {
    if (Object().IsDestroyRequested()) return;
    Engine& engine = Object().OwnerEngine();
    for (const ObjectRef& entry : guards_) {
        // A guard already marked for destruction may still be reachable here, and must not be
        // destroyed a second time.
        if (SceneObject* copy = entry.Get(); copy != nullptr && !copy->IsDestroyRequested()) engine.Destroy(*copy);
    }
    guards_.clear();
}

void ShotLevelGuards::Release() {
    for (const ObjectRef& entry : guards_) {
        SceneObject* copy = entry.Get();
        if (auto* ai = copy != nullptr ? copy->GetComponent<AIController>() : nullptr) ai->SetEnabled(true);
    }
}

int ShotLevelGuards::Standing() const {
    int standing = 0;
    for (const ObjectRef& entry : guards_) {
        const SceneObject* copy = entry.Get();
        // Of five guards, one switched off and one awaiting destruction leave three standing.
        standing += copy != nullptr && !copy->IsDestroyRequested() && copy->ActiveSelf() ? 1 : 0;
    }
    return standing;
}

VARN_REGISTER(ShotLevelGuards, Component) {
    type.Field("guard", &ShotLevelGuards::guard);
    type.Field("posts", &ShotLevelGuards::posts);
    type.Property("Standing", &ShotLevelGuards::Standing);
    type.Operation("Release", &ShotLevelGuards::Release);
}

}  // namespace varn

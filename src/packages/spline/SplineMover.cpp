/*
 * Moves an object by keeping one arc-length distance and turning it into a position and heading on
 * the path. Starting and restarting take that distance from a control point; each update advances
 * it by speed times frame time, lets the path wrap or clamp it, then places the object. While no
 * path is set, nothing moves and the distance keeps its value.
 */
#include "packages/spline/SplineMover.h"

#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {

void SplineMover::OnStart() {
    Restart();
}

void SplineMover::Restart() {
    SplinePath* path = spline.Get();
    if (path == nullptr) return;
    distance = path->DistanceOfPoint(startPoint);
    Place();
}

void SplineMover::Update() {
    SplinePath* path = spline.Get();
    // At zero speed the transform isn't written, so a changed height or orientation shows only
    // once the mover runs or restarts.
    if (path == nullptr || speed == 0.0f) return;
    // On a closed path 100 long, 99.5 plus a step of 1 is stored as 0.5, so the value doesn't grow
    // lap after lap.
    distance = path->NormalizeDistance(distance + speed * Time::DeltaTime());
    Place();
}

void SplineMover::Place() {
    SplinePath* path = spline.Get();
    if (path == nullptr) return;
    Transform& transform = GetTransform();
    transform.SetPosition(path->PositionAt(distance) + Vec3::Up() * heightOffset);
    if (!orientToPath) return;
    // A vehicle backing up keeps facing the way the path runs.
    transform.SetRotation(Quat::LookRotation(path->TangentAt(distance)));
}

VARN_REGISTER(SplineMover, Component) {
    type.Field("spline", &SplineMover::spline);
    type.Field("speed", &SplineMover::speed);
    type.Field("startPoint", &SplineMover::startPoint);
    type.Field("orientToPath", &SplineMover::orientToPath);
    type.Field("heightOffset", &SplineMover::heightOffset);
    type.Field("distance", &SplineMover::distance);
    type.Operation("ChangeSpeed", &SplineMover::ChangeSpeed);
    type.Operation("SetStartPoint", &SplineMover::SetStartPoint);
    type.Operation("Restart", &SplineMover::Restart);
}

}  // namespace varn

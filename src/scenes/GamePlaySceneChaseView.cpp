/*
 * Follows a ride from LateUpdate: CurrentRide picks the target, WantedPosition says where to sit,
 * and Place moves this object there and turns it. followed_ carries the last target between
 * frames, and a change in it triggers the jump. While no ride is active the camera stays put.
 */
#include "scenes/GamePlaySceneChaseView.h"

#include <cmath>

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CameraProbe.h"

namespace varn {

void GamePlaySceneChaseView::OnEnable() {
    // Forgetting the ride makes the next LateUpdate jump instead of gliding in from a stale place.
    followed_ = nullptr;
}

SceneObject* GamePlaySceneChaseView::CurrentRide() const {
    for (const ObjectRef& ride : rides) {
        SceneObject* object = ride.Get();
        if (object != nullptr && object->ActiveInHierarchy()) return object;
    }
    return nullptr;
}

Vec3 GamePlaySceneChaseView::WantedPosition(const SceneObject& ride) const {
    const Transform& pose = ride.GetTransform();
    if (distance <= 0.0f) return pose.Position() + Vec3::Up() * height;
    Vec3 heading = pose.Forward();
    heading.y = 0.0f;
    // A ride pointing straight up or down has no level heading to normalise, so world forward
    // stands in.
    heading = heading.SqrLength() > 1e-6f ? heading.Normalized() : Vec3::Forward();
    return pose.Position() - heading * distance + Vec3::Up() * height;
}

void GamePlaySceneChaseView::Place(const SceneObject& ride, bool snap) {
    Transform& camera = GetTransform();
    const Transform& pose = ride.GetTransform();
    const Vec3 wanted = WantedPosition(ride);
    // A view point rides along exactly; a chase eases in.
    const bool exact = snap || distance <= 0.0f;
    // The exponential makes easing independent of frame rate: at damping 6, one 0.1 s step closes
    // 1 - e^-0.6, about 45% of the gap, and so do two of 0.05 s.
    const float blend = exact ? 1.0f : 1.0f - std::exp(-damping * Time::DeltaTime());
    Vec3 position = Vec3::LerpUnclamped(camera.Position(), wanted, blend);
    // A chase keeps out of walls, the ground and other vehicles (a view point rides on its own).
    if (distance > 0.0f) position = CameraProbe::Pull(pose.Position() + Vec3::Up() * lookHeight, position, &ride);
    camera.SetPosition(position);
    if (distance <= 0.0f) {
        camera.SetRotation(pose.Rotation());
    } else {
        camera.LookAt(pose.Position() + Vec3::Up() * lookHeight);
    }
}

void GamePlaySceneChaseView::LateUpdate() {
    SceneObject* ride = CurrentRide();
    // followed_ keeps its value here, so the same ride coming back is eased to, without a jump.
    if (ride == nullptr) return;
    const bool newRide = followed_.Get() != ride;
    followed_ = ride->Self();
    Place(*ride, newRide);
}

VARN_REGISTER(GamePlaySceneChaseView, Component) {
    type.Field("rides", &GamePlaySceneChaseView::rides);
    type.Field("distance", &GamePlaySceneChaseView::distance);
    type.Field("height", &GamePlaySceneChaseView::height);
    type.Field("lookHeight", &GamePlaySceneChaseView::lookHeight);
    type.Field("damping", &GamePlaySceneChaseView::damping);
}

}  // namespace varn

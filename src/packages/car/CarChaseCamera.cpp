/*
 * Moves a camera behind a car by easing two values each frame: its own copy of the car's heading,
 * and its position towards the spot that heading gives. The first frame after SetTarget snaps into
 * place instead, and placed_ remembers whether that has happened. Both paths send the position
 * through Probed before aiming at the car, so the view direction fits the place the camera really
 * ends up in.
 */
#include "packages/car/CarChaseCamera.h"

#include <cmath>

#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CameraProbe.h"

namespace varn {

namespace {
// Gives the compass angle on the ground plane: forward along z is 0, along x is 90. Pitch and roll
// of the car do not reach the camera this way.
float HeadingOf(const Transform& transform) {
    const Vec3 forward = transform.Forward();
    return std::atan2(forward.x, forward.z) * MathUtil::kRad2Deg;
}
}  // namespace

void CarChaseCamera::SetTarget(Ref<CarController> car) {
    target = car;
    // Makes the next LateUpdate snap to the new car, not glide across the map. Writing the target
    // field directly does not reset this.
    placed_ = false;
}

// Reads target without a check, so callers test it first. With the car at the origin, heading 90
// and the default distances, the result is (-6.5, 2.5, 0).
Vec3 CarChaseCamera::WantedPosition(float heading) const {
    const Vec3 carPosition = target->GetTransform().Position();
    return carPosition - Quat::Euler(0.0f, heading, 0.0f) * Vec3::Forward() * distance + Vec3::Up() * height;
}

// Swept from above the car to the camera, ignoring the car: walls, the ground and other
// vehicles pull the camera in front of them.
Vec3 CarChaseCamera::Probed(Vec3 wanted) const {
    const CarController* car = target.Get();
    if (car == nullptr) return wanted;
    return CameraProbe::Pull(car->GetTransform().Position() + Vec3::Up() * lookHeight, wanted, &car->Object());
}

void CarChaseCamera::SnapToTarget() {
    CarController* car = target.Get();
    if (car == nullptr) return;
    heading_ = HeadingOf(car->GetTransform());
    GetTransform().SetPosition(Probed(WantedPosition(heading_)));
    GetTransform().LookAt(car->GetTransform().Position() + Vec3::Up() * lookHeight);
    placed_ = true;
}

void CarChaseCamera::LateUpdate() {
    CarController* car = target.Get();
    if (car == nullptr) return;
    if (!placed_) {
        SnapToTarget();
        return;
    }
    const float dt = Time::DeltaTime();
    // Headings jump from 180 to -180 as the car turns through south, so the blend has to be one
    // for angles. At 60 frames per second the default damping covers about 4/60, or 7 percent, of
    // the remaining difference per frame.
    heading_ = MathUtil::LerpAngle(heading_, HeadingOf(car->GetTransform()), rotationDamping * dt);
    Transform& transform = GetTransform();
    // The blend starts from the current position, which the probe may have pulled in, so the
    // camera eases back out once an obstacle is passed.
    transform.SetPosition(Probed(Vec3::Lerp(transform.Position(), WantedPosition(heading_), positionDamping * dt)));
    transform.LookAt(car->GetTransform().Position() + Vec3::Up() * lookHeight);
}

VARN_REGISTER(CarChaseCamera, Component) {
    type.Field("target", &CarChaseCamera::target);
    type.Field("distance", &CarChaseCamera::distance);
    type.Field("height", &CarChaseCamera::height);
    type.Field("lookHeight", &CarChaseCamera::lookHeight);
    type.Field("positionDamping", &CarChaseCamera::positionDamping);
    type.Field("rotationDamping", &CarChaseCamera::rotationDamping);
    type.Operation("SnapToTarget", &CarChaseCamera::SnapToTarget);
}

}  // namespace varn

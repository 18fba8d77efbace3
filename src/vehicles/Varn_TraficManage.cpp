/*
 * Turns trigger contacts into speed changes on the SplineMover of the same object. Enter and stay
 * can only stop the car; exit is the one event that can set it moving again.
 */
#include "vehicles/Varn_TraficManage.h"

#include "packages/spline/SplineMover.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"

namespace varn {

namespace {

bool IsHero(const SceneObject& object) {
    return object.CompareTag("Player") || object.CompareTag("EnterPoint");
}

}  // namespace

void Varn_TraficManage::SetSplineSpeed(float speed) {
    if (auto* mover = Object().GetComponent<SplineMover>()) mover->ChangeSpeed(speed);
}

void Varn_TraficManage::OnTriggerEnter(Collider& other) {
    const SceneObject& touched = other.Object();
    if (IsHero(touched) || touched.CompareTag("carsnatch")) SetSplineSpeed(0.0f);
}

// Repeats the stop while contact lasts. If the hero and an entry point are both inside and one
// leaves, exit sets 10 and the next stay for the other sets 0 again.
void Varn_TraficManage::OnTriggerStay(Collider& other) {
    const SceneObject& touched = other.Object();
    if (IsHero(touched)) {
        SetSplineSpeed(0.0f);
    } else if (touched.CompareTag("carsnatch") && Object().CompareTag("carsnatch")) {
        SetSplineSpeed(0.0f);
        Log::Info("carsnatch");
    }
}

void Varn_TraficManage::OnTriggerExit(Collider& other) {
    const SceneObject& touched = other.Object();
    if (IsHero(touched)) {
        SetSplineSpeed(kDriveOnSpeed);
    } else if (touched.CompareTag("carsnatch")) {
        // Parting from a "carsnatch" object confirms the stop; only a hero contact ending gives
        // the speed back.
        SetSplineSpeed(0.0f);
    }
}

VARN_REGISTER(Varn_TraficManage, Component) {}

}  // namespace varn

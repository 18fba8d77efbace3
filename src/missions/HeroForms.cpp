/*
 * Turns the saved form number and the camera rig lists into the camera object that the off-screen
 * indicator follows.
 */
#include "missions/HeroForms.h"

#include "keys/PrefKeys.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "platform/engine/SceneObject.h"

namespace varn {

int HeroForms::HeroForm() {
    return keys::Read(keys::MyPlayer);
}

void HeroForms::PointIndicatorAt(SceneObject* cameraObject) {
    OffscreenIndicator* indicator = OffscreenIndicator::instance.Get();
    if (indicator == nullptr || cameraObject == nullptr) return;
    indicator->SetTargetCamera(cameraObject->Self());
    indicator->AssignCamera();
}

SceneObject* HeroForms::HeroView(SceneObject& rig) const {
    for (std::size_t form = 0; form < HeroCamera.size(); ++form) {
        if (HeroCamera[form].Get() != &rig) continue;
        // The list of named cameras may be shorter than the list of rigs: with 3 rigs and 2 named
        // cameras, the rig at index 2 gives its first child.
        SceneObject* named = form < HeroCameraChild.size() ? HeroCameraChild[form].Get() : nullptr;
        return named != nullptr ? named : rig.Child(0);
    }
    return rig.Child(0);
}

}  // namespace varn

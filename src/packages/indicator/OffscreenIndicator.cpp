/*
 * Rebuilds the arrow list from the current targets on each LateUpdate, then lays the images out
 * from that list, so the two steps must keep their order. The camera is found once by AssignCamera
 * and held in a Ref between frames. While that Ref is empty the list stays empty, which hides each
 * image that still exists.
 */
#include "packages/indicator/OffscreenIndicator.h"

#include "platform/engine/Log.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace varn {

Ref<OffscreenIndicator> OffscreenIndicator::instance;

void OffscreenIndicator::OnCreate() {
    instance = Ref<OffscreenIndicator>(this);
}

void OffscreenIndicator::AssignCamera() {
    SceneObject* object = targetCamera.Get();
    if (object == nullptr) {
        Log::Error("OffscreenIndicator '" + Object().Name() + "': no target camera to assign");
        return;
    }
    Camera* camera = object->GetComponent<Camera>();
    // A Camera on the object itself wins over one in its children.
    if (camera == nullptr) camera = object->GetComponentInChildren<Camera>(true);
    if (camera == nullptr) {
        Log::Error("OffscreenIndicator '" + Object().Name() + "': '" + object->Name() + "' has no Camera");
        return;
    }
    camera_ = Ref<Camera>(camera);
}

void OffscreenIndicator::AddTarget(ObjectRef target) {
    targets.push_back(target);
    arrows_.reserve(targets.size());
}

void OffscreenIndicator::ClearTargets() {
    targets.clear();
    // Dropped here as well, so OffscreenCount gives 0 without waiting for the next LateUpdate.
    arrows_.clear();
}

int OffscreenIndicator::OffscreenCount() const {
    int count = 0;
    for (const Arrow& arrow : arrows_) count += arrow.edge.onScreen ? 0 : 1;
    return count;
}

void OffscreenIndicator::LateUpdate() {
    arrows_.clear();
    if (Camera* camera = camera_.Get()) UpdateArrows(*camera);
    UpdateImages();
}

void OffscreenIndicator::UpdateArrows(const Camera& camera) {
    const Vec3 eye = camera.GetTransform().Position();
    for (const ObjectRef& ref : targets) {
        SceneObject* target = ref.Get();
        if (target == nullptr || !target->ActiveInHierarchy()) continue;
        const Vec3 position = target->GetTransform().Position();
        // A skipped target leaves no gap: with the second of three inactive, the third gets arrow
        // 1 and so drives image 1.
        Arrow& arrow = arrows_.emplace_back();
        arrow.target = ref;
        arrow.edge = EdgeArrow::For(camera.WorldToViewportPoint(position), camera.aspect, edgeMargin);
        arrow.distance = Vec3::Distance(eye, position);
    }
}

void OffscreenIndicator::UpdateImages() {
    for (std::size_t i = 0; i < arrowImages.size(); ++i) {
        SceneObject* image = arrowImages[i].Get();
        if (image == nullptr) continue;
        // Images beyond the last arrow are hidden too: with two arrows, image 2 fails the first
        // test and arrows_ is not indexed.
        const bool shown = i < arrows_.size() && !arrows_[i].edge.onScreen;
        if (image->ActiveSelf() != shown) image->SetActive(shown);
        if (!shown) continue;
        const EdgeArrow& edge = arrows_[i].edge;
        if (RectTransform* rect = image->GetComponent<RectTransform>()) {
            // Equal anchors pin the image to one viewport point, and the zero offset then puts it
            // exactly there.
            rect->SetAnchors(edge.viewport, edge.viewport);
            rect->SetAnchoredPosition(Vec2::Zero());
        }
        image->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, edge.angleDegrees));
    }
}

VARN_REGISTER(OffscreenIndicator, Component) {
    type.Field("targetCamera", &OffscreenIndicator::targetCamera);
    type.Field("targets", &OffscreenIndicator::targets);
    type.Field("arrowImages", &OffscreenIndicator::arrowImages);
    type.Field("edgeMargin", &OffscreenIndicator::edgeMargin);
    type.Operation("AssignCamera", &OffscreenIndicator::AssignCamera);
    type.Instance(&OffscreenIndicator::instance);
}

}  // namespace varn

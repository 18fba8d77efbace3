#pragma once

#include <vector>

#include "packages/indicator/EdgeArrow.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace varn {

// Marks targets that the live camera cannot see with an arrow on the edge of the screen.
//
// The game points it at a camera in two steps: `targetCamera` names the scene object that
// carries (or whose children carry) the Camera, and AssignCamera() takes that Camera up.
// Until the next AssignCamera the indicator keeps drawing from the camera it has.
//
// After all other updates it works out one EdgeArrow per target (Arrows(), in the order of
// `targets`; inactive targets are skipped). When `arrowImages` are given, image i follows
// arrow i: it is shown only while its target is off screen, anchored at the arrow's
// viewport point and turned so that its local +x points along the arrow.
class OffscreenIndicator : public Component {
    VARN_COMPONENT(OffscreenIndicator)

    struct Arrow {
        ObjectRef target;
        EdgeArrow edge;
        float distance = 0.0f;
    };

    // The indicator the game reaches: the one created last.
    static Ref<OffscreenIndicator> instance;

    ObjectRef targetCamera;
    std::vector<ObjectRef> targets;
    std::vector<ObjectRef> arrowImages;
    // Fraction of the view kept free between an arrow and the screen edge.
    float edgeMargin = 0.05f;

    void SetTargetCamera(ObjectRef cameraObject) { targetCamera = cameraObject; }
    // Takes up the Camera of `targetCamera` (logged when it has none; the old one stays).
    void AssignCamera();
    Camera* AssignedCamera() const { return camera_.Get(); }
    void AddTarget(ObjectRef target);
    void ClearTargets();

    const std::vector<Arrow>& Arrows() const { return arrows_; }
    int OffscreenCount() const;

    void OnCreate() override;
    void LateUpdate() override;

private:
    void UpdateArrows(const Camera& camera);
    void UpdateImages();

    Ref<Camera> camera_;
    std::vector<Arrow> arrows_;
};

}  // namespace varn

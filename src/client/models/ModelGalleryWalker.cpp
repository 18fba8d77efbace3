/*
 * Moves its object forward by speed times frame time on each update, so the distance covered per
 * second does not depend on the frame rate.
 */
#include "client/models/ModelGalleryWalker.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace varn {

void ModelGalleryWalker::Update() {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + t.Forward() * (speed * Time::DeltaTime()));
}

VARN_REGISTER(ModelGalleryWalker, Component) {
    type.Field("speed", &ModelGalleryWalker::speed);
}

}  // namespace varn

/*
 * On each enable the saved form number picks one colour, and one paint made from it goes to the
 * renderer of every listed part that has one.
 */
#include "scenes/GamePlaySceneRiderLook.h"

#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GamePlaySceneKit.h"
#include "scenes/GamePlaySceneLayout.h"

namespace varn {

void GamePlaySceneRiderLook::OnEnable() {
    const int form = keys::Read(keys::MyPlayer);
    // With five colours, forms 0 to 4 pass; -1 or 5 leaves the parts' present materials alone.
    if (form < 0 || form >= static_cast<int>(gameplay_layout::kFormColors.size())) return;
    const auto paint = GamePlaySceneKit::Paint(gameplay_layout::kFormColors[static_cast<std::size_t>(form)]);
    for (const ObjectRef& part : parts) {
        SceneObject* object = part.Get();
        auto* renderer = object != nullptr ? object->GetComponent<MeshRenderer>() : nullptr;
        if (renderer != nullptr) renderer->SetMaterial(paint);
    }
}

VARN_REGISTER(GamePlaySceneRiderLook, Component) {
    type.Field("parts", &GamePlaySceneRiderLook::parts);
}

}  // namespace varn

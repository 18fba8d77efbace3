/*
 * Every late update measures how far this object is from its car's driver seat and sets the
 * figure's height scale to match, seated or standing.
 */
#include "scenes/GamePlaySceneSeatedLook.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

namespace {
constexpr int kDriverSeatChild = 6;
constexpr float kOnSeat = 0.05f;
}  // namespace

bool GamePlaySceneSeatedLook::Sitting() const {
    const SceneObject* entry = Object().Parent();
    const SceneObject* car = entry != nullptr ? entry->Parent() : nullptr;
    // Child counts from zero, so index 6 is the seventh child; a missing link anywhere up the
    // chain means standing.
    const SceneObject* seat = car != nullptr ? car->Child(kDriverSeatChild) : nullptr;
    if (seat == nullptr) return false;
    // World positions are compared, since the two have different parents.
    return Vec3::Distance(GetTransform().Position(), seat->GetTransform().Position()) < kOnSeat;
}

void GamePlaySceneSeatedLook::LateUpdate() {
    SceneObject* figure = look.Get();
    if (figure == nullptr) return;
    const float height = Sitting() ? sittingScale : 1.0f;
    if (figure->GetTransform().LocalScale().y != height) figure->GetTransform().SetLocalScale({1.0f, height, 1.0f});
}

VARN_REGISTER(GamePlaySceneSeatedLook, Component) {
    type.Field("look", &GamePlaySceneSeatedLook::look);
    type.Field("sittingScale", &GamePlaySceneSeatedLook::sittingScale);
}

}  // namespace varn

/*
 * Keeps the shared shooter input and shot event in function-local statics, built on first use. The
 * input is stored as a component reference and cast back to this interface when asked for.
 */
#include "packages/character/ShooterInputState.h"

#include "platform/engine/Component.h"

namespace varn {

namespace {
ComponentRef& InstanceRef() {
    static ComponentRef instance;
    return instance;
}
}  // namespace

ShooterInputState::~ShooterInputState() = default;

ShooterInputState* ShooterInputState::Instance() {
    return dynamic_cast<ShooterInputState*>(InstanceRef().Get());
}

CharacterEvent<ObjectRef>& ShooterInputState::ShotEvent() {
    static CharacterEvent<ObjectRef> event;
    return event;
}

void ShooterInputState::SetInstance(const Component& input) {
    InstanceRef() = ComponentRef(&input);
}

void ShooterInputState::ClearInstance(const Component& input) {
    // An input that is no longer the registered one must not remove its successor.
    if (InstanceRef().Get() == &input) InstanceRef() = nullptr;
}

}  // namespace varn

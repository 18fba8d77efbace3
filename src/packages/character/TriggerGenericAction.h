#pragma once

#include <string>

#include "packages/character/CharacterEvent.h"
#include "packages/character/InputBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class SceneObject;

// A place where a character can play an action (open a door, climb a ledge, push a
// button): its object carries a trigger collider. A character's GenericAction in the
// volume takes it as its current action; the action input (or autoAction) plays it.
class TriggerGenericAction : public Component {
    VARN_COMPONENT(TriggerGenericAction)

    std::string actionName = "Action";
    InputBinding actionInput{"E"};
    bool autoAction = false;
    // Animator state cross-faded to when the action starts (empty: none).
    std::string playAnimation;
    float animationDuration = 1.0f;
    // Where the character is placed when the action starts (optional).
    ObjectRef matchTarget;

    // Raised with the character when it takes this action as its current one.
    CharacterEvent<SceneObject&> onValidate;
    CharacterEvent<SceneObject&> onStartAction;
    CharacterEvent<SceneObject&> onEndAction;
};

}  // namespace varn

#pragma once

#include <string_view>

#include "platform/engine/Value.h"

namespace varn {

class Component;

// Calls into the game's screens and world manager by type and operation name, through their
// class-level instance (the reflection registry), so that a reward reaches the class that owns
// it without this folder depending on that class's header.
//
// A type that is in the build but has no live instance (its scene is not loaded) is skipped
// silently, as a missing component is. A type that is not in the build at all is logged once
// per call as "<who>: <Type>.<Operation> is not in this build", so that a wired reward whose
// screen is still missing says what it would have done.
class GameHooks {
public:
    enum class Outcome { Called, NoInstance, NotBuilt };

    static Outcome Call(std::string_view who, std::string_view typeName, std::string_view operation,
                        const Value& argument = {});
    // Writes a field of the instance (the value must fit the field).
    static Outcome SetField(std::string_view who, std::string_view typeName, std::string_view field,
                            const Value& value);
    // Deactivates the scene object held in a field of the instance.
    static Outcome HideObjectField(std::string_view who, std::string_view typeName, std::string_view field);
    // The live instance of a registered type, or null.
    static Component* Instance(std::string_view typeName);
};

}  // namespace varn

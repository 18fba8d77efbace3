#pragma once

#include <string_view>

#include "platform/engine/RefType.h"
#include "platform/engine/Value.h"

namespace varn {

class SceneObject;

// A field every scene object has without a component declaring it (its name, tag, layer,
// active flags and transform), reachable in references as `OBJ.name`, `OBJ.position`, ...
struct ObjectField {
    const char* name;
    RefType::Kind kind;
    Value (*get)(const SceneObject& object);
    // Null for read-only fields. The value has the field's kind already.
    void (*set)(SceneObject& object, const Value& value);

    static const ObjectField* Find(std::string_view name);
    // "name, tag, layer, ..." for messages.
    static const char* Names();
};

}  // namespace varn

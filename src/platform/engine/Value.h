#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace varn {

// What a reflected field holds or an operation takes, as one tagged value.
// The order matches the alternatives of Value.
enum class ValueKind {
    None,
    Bool,
    Int,
    Float,
    String,
    Object,
    ObjectList,
    Component,
    ComponentList,
    Vector,
    Vector2,
    Color
};

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef, std::vector<ObjectRef>,
                           ComponentRef, std::vector<ComponentRef>, Vec3, Vec2, Color>;

inline ValueKind KindOf(const Value& value) {
    return static_cast<ValueKind>(value.index());
}
const char* ValueKindName(ValueKind kind);

}  // namespace varn

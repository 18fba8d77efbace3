#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

// What a reflected field holds or an operation takes, as one tagged value.
enum class ValueKind { None, Bool, Int, Float, String, Object, ObjectList, Component, ComponentList, Vector };

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef, std::vector<ObjectRef>,
                           ComponentRef, std::vector<ComponentRef>, Vec3>;

inline ValueKind KindOf(const Value& value) { return static_cast<ValueKind>(value.index()); }
const char* ValueKindName(ValueKind kind);

}  // namespace varn

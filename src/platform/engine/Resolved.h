#pragma once

#include <array>
#include <string>

#include "platform/engine/Value.h"

namespace varn {

class SceneObject;
class Component;

// What a reference points at in the running scene: an object, a component, or a plain value
// (bool, int, float, string, vector, or a list of handles). A null object or component field
// resolves to an Object or Component with a null pointer.
struct Resolved {
    enum class Kind { Object, Component, Value };

    Kind kind = Kind::Value;
    SceneObject* object = nullptr;
    Component* component = nullptr;
    Value value;

    static Resolved OfObject(SceneObject* object);
    static Resolved OfComponent(Component* component);
    // Object and component handles become Object and Component; everything else stays a value.
    static Resolved OfValue(Value value);

    bool IsNull() const {
        return (kind == Kind::Object && object == nullptr) || (kind == Kind::Component && component == nullptr);
    }
    // The object this stands for: the object itself, or a component's object.
    SceneObject* AsObject() const;
    // The found value as failure messages show it: 3, 2.5, true, "text", (1, 2, 3), /Canvas/Score,
    // RunnerProbe on /Crate, null, [/Shelf/Box0, /Shelf/Box1].
    std::string Describe() const;

    // The float parts of a vector or colour, in order (x y z, x y, r g b a); 0 for other values.
    static int Parts(const Value& value, std::array<float, 4>& parts);
    // "/Root/Child" for an object.
    static std::string PathOf(const SceneObject& object);
    // The shortest text that reads back as the same float.
    static std::string FormatFloat(double value);
};

}  // namespace varn

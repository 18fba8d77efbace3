#pragma once

#include <string>

#include "platform/engine/Value.h"

namespace varn {

struct TypeInfo;

// What a scenario reference yields, as far as it can be known before any scene exists: the
// runner checks types, fields and operations against it while parsing, and leaves the rest
// (object names, fields reached through a bare object) to run time.
struct RefType {
    enum class Kind {
        Unknown,
        Object,
        Component,
        ObjectList,
        ComponentList,
        Bool,
        Int,
        Float,
        String,
        Vector,
        Vector2,
        Color,
    };

    Kind kind = Kind::Unknown;
    // The component type of a Component or ComponentList, when known.
    const TypeInfo* type = nullptr;

    static RefType Of(Kind kind, const TypeInfo* type = nullptr) { return RefType{kind, type}; }
    // The static type of a reflected field.
    static RefType OfField(ValueKind kind, const TypeInfo* elementType);

    // An object, a component (which stands for its object) or not known yet.
    bool IsObjectLike() const { return kind == Kind::Unknown || kind == Kind::Object || kind == Kind::Component; }
    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    bool IsKnownValue() const { return kind != Kind::Unknown && !IsObjectLike(); }
    // Vectors and colours: values made of named float parts.
    bool IsComposite() const { return kind == Kind::Vector || kind == Kind::Vector2 || kind == Kind::Color; }
    // The names of a composite's parts, one letter each, in order: "xyz", "xy", "rgba"; "" otherwise.
    const char* PartNames() const;
    // "an int", "a RunnerProbe component", "an object list", ...
    std::string Describe() const;
};

}  // namespace varn

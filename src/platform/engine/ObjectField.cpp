/*
 * Maps the names of a scene object's built-in fields to functions that read and write them. Find
 * scans one constant table and returns the matching row; its get wraps the object's current state
 * in a Value, and its set unpacks a Value into a SceneObject or Transform setter.
 */
#include "platform/engine/ObjectField.h"

#include <iterator>

#include "platform/engine/SceneObject.h"

namespace varn {
namespace {

using K = RefType::Kind;

// The type a setter takes out with std::get must agree with its row's kind: Int with int, Vector
// with Vec3. The visible and childCount rows have no setter, so check set before calling it.
const ObjectField kFields[] = {
    {"name", K::String, [](const SceneObject& o) { return Value(o.Name()); },
     [](SceneObject& o, const Value& v) { o.SetName(std::get<std::string>(v)); }},
    {"tag", K::String, [](const SceneObject& o) { return Value(o.Tag()); },
     [](SceneObject& o, const Value& v) { o.SetTag(std::get<std::string>(v)); }},
    {"layer", K::Int, [](const SceneObject& o) { return Value(o.Layer()); },
     [](SceneObject& o, const Value& v) { o.SetLayer(std::get<int>(v)); }},
    {"active", K::Bool, [](const SceneObject& o) { return Value(o.ActiveSelf()); },
     [](SceneObject& o, const Value& v) { o.SetActive(std::get<bool>(v)); }},
    {"visible", K::Bool, [](const SceneObject& o) { return Value(o.ActiveInHierarchy()); }, nullptr},
    {"position", K::Vector, [](const SceneObject& o) { return Value(o.GetTransform().Position()); },
     [](SceneObject& o, const Value& v) { o.GetTransform().SetPosition(std::get<Vec3>(v)); }},
    {"localPosition", K::Vector, [](const SceneObject& o) { return Value(o.GetTransform().LocalPosition()); },
     [](SceneObject& o, const Value& v) { o.GetTransform().SetLocalPosition(std::get<Vec3>(v)); }},
    {"eulerAngles", K::Vector, [](const SceneObject& o) { return Value(o.GetTransform().EulerAngles()); },
     [](SceneObject& o, const Value& v) { o.GetTransform().SetEulerAngles(std::get<Vec3>(v)); }},
    {"localEulerAngles", K::Vector, [](const SceneObject& o) { return Value(o.GetTransform().LocalEulerAngles()); },
     [](SceneObject& o, const Value& v) { o.GetTransform().SetLocalEulerAngles(std::get<Vec3>(v)); }},
    {"localScale", K::Vector, [](const SceneObject& o) { return Value(o.GetTransform().LocalScale()); },
     [](SceneObject& o, const Value& v) { o.GetTransform().SetLocalScale(std::get<Vec3>(v)); }},
    {"childCount", K::Int, [](const SceneObject& o) { return Value(o.ChildCount()); }, nullptr},
};

}  // namespace

const ObjectField* ObjectField::Find(std::string_view name) {
    for (const ObjectField& field : kFields) {
        // Whole names are compared, case included, so "Position" finds nothing. The row is in a
        // static array: the pointer stays valid and the caller must not free it.
        if (name == field.name) return &field;
    }
    return nullptr;
}

const char* ObjectField::Names() {
    // Written by hand apart from kFields, so a new row needs its name added here too.
    return "name, tag, layer, active, visible, position, localPosition, eulerAngles, localEulerAngles, "
           "localScale, childCount";
}

}  // namespace varn

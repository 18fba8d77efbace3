/*
 * Sorts a value found in the running scene into an object, a component or a plain value, and
 * renders it as text for messages. OfValue does the sorting: it unwraps single object and
 * component handles into pointers, so AsObject and Describe test the kind first and look into the
 * stored variant last. Describe builds on PathOf for objects, FormatFloat for numbers and Parts
 * for vectors and colours. The pointers are plain and nothing here frees them.
 */
#include "platform/engine/Resolved.h"

#include <charconv>

#include "platform/engine/Component.h"
#include "platform/engine/ScenarioLexer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

std::string DescribeComponent(const Component* component) {
    if (component == nullptr) return "null";
    return component->Type().name + " on " + Resolved::PathOf(component->Object());
}

// Long lists are cut after eight entries and end with the full size: ten entries give "[a, b, c,
// d, e, f, g, h, ... (10 entries)]". An empty list gives "[]".
template <class List, class Describe>
std::string DescribeList(const List& list, Describe describe) {
    constexpr std::size_t kShown = 8;
    std::string text = "[";
    for (std::size_t i = 0; i < list.size() && i < kShown; ++i) {
        if (i > 0) text += ", ";
        text += describe(list[i]);
    }
    if (list.size() > kShown) text += ", ... (" + std::to_string(list.size()) + " entries)";
    return text + "]";
}

}  // namespace

Resolved Resolved::OfObject(SceneObject* object) {
    Resolved r;
    r.kind = Kind::Object;
    r.object = object;
    return r;
}

Resolved Resolved::OfComponent(Component* component) {
    Resolved r;
    r.kind = Kind::Component;
    r.component = component;
    return r;
}

// A handle that yields null still becomes an Object or Component, so IsNull can tell an empty
// reference from a plain value.
Resolved Resolved::OfValue(Value value) {
    if (auto* object = std::get_if<ObjectRef>(&value)) return OfObject(object->Get());
    if (auto* component = std::get_if<ComponentRef>(&value)) return OfComponent(component->Get());
    Resolved r;
    r.value = std::move(value);
    return r;
}

// Plain values and a null component both give null, so a caller cannot tell them apart by this
// result.
SceneObject* Resolved::AsObject() const {
    if (kind == Kind::Object) return object;
    if (kind == Kind::Component && component != nullptr) return &component->Object();
    return nullptr;
}

std::string Resolved::Describe() const {
    if (kind == Kind::Object) return object != nullptr ? PathOf(*object) : "null";
    if (kind == Kind::Component) return DescribeComponent(component);
    // The final else treats whatever is left as a list of component handles, so a new alternative
    // of Value needs its own branch above it.
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "nothing";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                return FormatFloat(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return ScenarioLexer::Quote(v);
            } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2> || std::is_same_v<T, Color>) {
                std::array<float, 4> parts{};
                // Parts reads the variant, so the vector is wrapped again; the count keeps unused
                // slots out of the text, and a Vec2 of 1 and 2.5 gives "(1, 2.5)".
                int count = Parts(Value(v), parts);
                std::string text = "(";
                for (int i = 0; i < count; ++i)
                    text += (i == 0 ? "" : ", ") + FormatFloat(parts[static_cast<std::size_t>(i)]);
                return text + ")";
            } else if constexpr (std::is_same_v<T, ObjectRef>) {
                return v.Get() != nullptr ? PathOf(*v.Get()) : "null";
            } else if constexpr (std::is_same_v<T, ComponentRef>) {
                return DescribeComponent(v.Get());
            } else if constexpr (std::is_same_v<T, std::vector<ObjectRef>>) {
                return DescribeList(v,
                                    [](const ObjectRef& r) { return r.Get() != nullptr ? PathOf(*r.Get()) : "null"; });
            } else {
                return DescribeList(v, [](const ComponentRef& r) { return DescribeComponent(r.Get()); });
            }
        },
        value);
}

// Slots beyond the returned count are set to zero. When the result is 0 the array is left
// untouched.
int Resolved::Parts(const Value& value, std::array<float, 4>& parts) {
    if (const Vec3* v = std::get_if<Vec3>(&value)) {
        parts = {v->x, v->y, v->z, 0.0f};
        return 3;
    }
    if (const Vec2* v = std::get_if<Vec2>(&value)) {
        parts = {v->x, v->y, 0.0f, 0.0f};
        return 2;
    }
    if (const Color* c = std::get_if<Color>(&value)) {
        parts = {c->r, c->g, c->b, c->a};
        return 4;
    }
    return 0;
}

std::string Resolved::PathOf(const SceneObject& object) {
    std::string path = "/" + object.Name();
    // Each ancestor goes in front: "/Score" with the parent Canvas becomes "/Canvas/Score".
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = "/" + o->Name() + path;
    return path;
}

std::string Resolved::FormatFloat(double value) {
    char buffer[64];
    // Narrowing comes first because a float 0.1 widened to double would otherwise print its extra
    // digits, as in 0.10000000149011612.
    float narrow = static_cast<float>(value);
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), narrow);
    if (ec != std::errc()) return std::to_string(value);
    // to_chars writes no terminator, so the length has to come from the end pointer.
    return std::string(buffer, end);
}

}  // namespace varn

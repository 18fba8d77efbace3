#pragma once

#include <string>
#include <utility>

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/Value.h"

namespace varn {

// Reflected fields served by a getter and a setter instead of a member, for values that
// must stay valid whatever writes them (a clamped range, a buffer sized by a count, a
// change that notifies listeners). A read-only property has no setter; writing it fails
// like a value of the wrong kind. Declare them right after the type's VARN_REGISTER:
//
//   [[maybe_unused]] static const bool kSliderProperties =
//       PropertyFields<Slider>(Slider::StaticType()).Float("value", &Slider::Value, &Slider::SetValue).Done();
template <class C>
class PropertyFields {
public:
    // The registry hands its types out as const, but each one is a mutable object it built
    // itself; properties are only ever added here, during static initialisation.
    explicit PropertyFields(const TypeInfo& type) : info_(const_cast<TypeInfo&>(type)) {}

    PropertyFields& Float(std::string name, float (C::*get)() const, void (C::*set)(float) = nullptr) {
        FieldInfo field = Make(std::move(name), ValueKind::Float, get);
        if (set != nullptr) {
            field.set = [set](Component& c, const Value& v) {
                if (std::holds_alternative<float>(v)) {
                    (Self(c).*set)(std::get<float>(v));
                } else if (std::holds_alternative<int>(v)) {
                    (Self(c).*set)(static_cast<float>(std::get<int>(v)));
                } else {
                    return false;
                }
                return true;
            };
        }
        return Add(std::move(field));
    }
    PropertyFields& Int(std::string name, int (C::*get)() const, void (C::*set)(int) = nullptr) {
        return Simple<int>(std::move(name), ValueKind::Int, get, set);
    }
    PropertyFields& Bool(std::string name, bool (C::*get)() const, void (C::*set)(bool) = nullptr) {
        return Simple<bool>(std::move(name), ValueKind::Bool, get, set);
    }

    // For the static-initialiser idiom above.
    bool Done() const { return true; }

private:
    static C& Self(Component& c) { return static_cast<C&>(c); }
    static const C& Self(const Component& c) { return static_cast<const C&>(c); }

    template <class T>
    static FieldInfo Make(std::string name, ValueKind kind, T (C::*get)() const) {
        FieldInfo field;
        field.name = std::move(name);
        field.kind = kind;
        field.get = [get](const Component& c) { return Value((Self(c).*get)()); };
        field.set = [](Component&, const Value&) { return false; };
        return field;
    }

    template <class T>
    PropertyFields& Simple(std::string name, ValueKind kind, T (C::*get)() const, void (C::*set)(T)) {
        FieldInfo field = Make(std::move(name), kind, get);
        if (set != nullptr) {
            field.set = [set](Component& c, const Value& v) {
                if (!std::holds_alternative<T>(v)) return false;
                (Self(c).*set)(std::get<T>(v));
                return true;
            };
        }
        return Add(std::move(field));
    }

    PropertyFields& Add(FieldInfo field) {
        info_.fields.push_back(std::move(field));
        return *this;
    }

    TypeInfo& info_;
};

}  // namespace varn

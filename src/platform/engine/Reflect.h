#pragma once

// Declaring a component type's name, fields and operations for the registry:
//
//   VARN_REGISTER(Door, Component) {
//       type.Field("speed", &Door::speed);
//       type.Operation("Open", &Door::Open);
//       type.Instance(&Door::instance);
//   }
//
// One declaration per class, in the class's source, inside namespace varn. The type is built
// the first time StaticType() is asked for; the library's registration function (for example
// RegisterPhysicsTypes) asks for every type of the library, so that programs find them by name
// from the start. A new component type is added to that function's list.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

namespace detail {
// Tells ValueCodec whether a type is a Ref<T>, and gives the T as Element; IsRefVector does the
// same for a vector of them.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRefVector : std::false_type {};
template <class T>
struct IsRefVector<std::vector<Ref<T>>> : std::true_type {
    using Element = T;
};

// Fields keep a pointer to this function and do not call it while the type is being built. Two
// classes holding Refs to each other, or one holding a Ref to itself, would otherwise re-enter a
// StaticType whose static is still being initialised.
template <class E>
const TypeInfo* ElementType() {
    return &E::StaticType();
}

// How a C++ type travels as a Value: its kind, and the conversions both ways. FromValue
// returns false (and leaves `out` alone) when the value does not fit.
template <class F>
struct ValueCodec {
    // Enums share the Int kind. The last branch tests sizeof(F) so that the assertion depends on F
    // and fires only when an unsupported type is really used.
    static constexpr ValueKind Kind() {
        if constexpr (std::is_same_v<F, bool>)
            return ValueKind::Bool;
        else if constexpr (std::is_same_v<F, int> || std::is_enum_v<F>)
            return ValueKind::Int;
        else if constexpr (std::is_same_v<F, float>)
            return ValueKind::Float;
        else if constexpr (std::is_same_v<F, std::string>)
            return ValueKind::String;
        else if constexpr (std::is_same_v<F, ObjectRef>)
            return ValueKind::Object;
        else if constexpr (std::is_same_v<F, std::vector<ObjectRef>>)
            return ValueKind::ObjectList;
        else if constexpr (std::is_same_v<F, Vec3>)
            return ValueKind::Vector;
        else if constexpr (std::is_same_v<F, Vec2>)
            return ValueKind::Vector2;
        else if constexpr (std::is_same_v<F, Color>)
            return ValueKind::Color;
        else if constexpr (IsRef<F>::value)
            return ValueKind::Component;
        else if constexpr (IsRefVector<F>::value)
            return ValueKind::ComponentList;
        else
            static_assert(sizeof(F) == 0, "this type is not reflectable");
    }

    // Returns a function pointer, not a type: the way to ask later for the class a reference or
    // list of references may hold. Other kinds give null.
    static const TypeInfo* (*ElementTypeOf())() {
        if constexpr (IsRef<F>::value)
            return &ElementType<typename IsRef<F>::Element>;
        else if constexpr (IsRefVector<F>::value)
            return &ElementType<typename IsRefVector<F>::Element>;
        else
            return nullptr;
    }

    static Value ToValue(const F& v) {
        if constexpr (std::is_enum_v<F>) {
            return Value(static_cast<int>(v));
        } else if constexpr (IsRef<F>::value) {
            // Copies the id without resolving it, so this works even after the component is
            // destroyed; the value then reads as null just as the Ref does.
            return Value(ComponentRef::FromId(v.Id()));
        } else if constexpr (IsRefVector<F>::value) {
            std::vector<ComponentRef> out;
            out.reserve(v.size());
            for (const auto& r : v) out.push_back(ComponentRef::FromId(r.Id()));
            return Value(std::move(out));
        } else {
            return Value(v);
        }
    }

    static bool FromValue(const Value& v, F& out) {
        if constexpr (std::is_enum_v<F>) {
            // Only the int alternative is checked, not whether the number names an enumerator:
            // with three enumerators 0 to 2, a 7 is still stored.
            if (!std::holds_alternative<int>(v)) return false;
            out = static_cast<F>(std::get<int>(v));
        } else if constexpr (std::is_same_v<F, float>) {
            if (std::holds_alternative<float>(v)) {
                out = std::get<float>(v);
            } else if (std::holds_alternative<int>(v)) {
                // Whole numbers widen, so 3 sets a float field to 3.0f. The reverse does not hold:
                // an int field refuses 3.0f in the last branch.
                out = static_cast<float>(std::get<int>(v));
            } else {
                return false;
            }
        } else if constexpr (IsRef<F>::value) {
            using E = typename IsRef<F>::Element;
            if (!std::holds_alternative<ComponentRef>(v)) return false;
            Component* target = std::get<ComponentRef>(v).Get();
            // The untyped handle may point at any component, so the cast is checked before the
            // static_cast below relies on it. Null passes, which lets a reference be cleared; a
            // handle to a destroyed component also resolves to null and is stored as an empty one.
            if (target != nullptr && dynamic_cast<E*>(target) == nullptr) return false;
            out = F(static_cast<E*>(target));
        } else if constexpr (IsRefVector<F>::value) {
            using E = typename IsRefVector<F>::Element;
            if (!std::holds_alternative<std::vector<ComponentRef>>(v)) return false;
            // Filled on the side and moved over at the end, so a wrong element halfway through
            // leaves the old list whole. Null elements are kept, so positions and length match the
            // incoming list.
            F list;
            for (const ComponentRef& r : std::get<std::vector<ComponentRef>>(v)) {
                Component* target = r.Get();
                if (target != nullptr && dynamic_cast<E*>(target) == nullptr) return false;
                list.push_back(typename F::value_type(static_cast<E*>(target)));
            }
            out = std::move(list);
        } else {
            // Everything else needs the exact alternative; there is no conversion, for example
            // from int to bool.
            if (!std::holds_alternative<F>(v)) return false;
            out = std::get<F>(v);
        }
        return true;
    }
};
}  // namespace detail

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A member field, read and written directly.
    template <class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        using Codec = detail::ValueCodec<F>;
        FieldInfo field;
        field.name = std::move(name);
        field.kind = Codec::Kind();
        field.elementType = Codec::ElementTypeOf();
        field.get = [member](const Component& c) { return Codec::ToValue(Self(c).*member); };
        // Decodes straight into the member, which is sound because FromValue writes only when it
        // succeeds.
        field.set = [member](Component& c, const Value& v) { return Codec::FromValue(v, Self(c).*member); };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A field the type inherits from a plain base class: data a lower library declares for the
    // code it drives, kept under the type's own reflected name.
    template <class F, class B>
    requires(!std::is_same_v<B, C> && std::is_base_of_v<B, C>) TypeBuilder& Field(std::string name, F B::*member) {
        return Field(std::move(name), static_cast<F C::*>(member));
    }

    // A field served by a getter and a setter, for values that must stay valid whatever
    // writes them (a clamped range, a count that sizes a buffer, a change that notifies).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        using F = std::remove_cv_t<std::remove_reference_t<G>>;
        using Codec = detail::ValueCodec<F>;
        FieldInfo field = Getter<G>(std::move(name), getter);
        field.viaSetter = true;
        field.set = [setter](Component& c, const Value& v) {
            F converted{};
            if (!Codec::FromValue(v, converted)) return false;
            (Self(c).*setter)(converted);
            return true;
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A read-only field served by a getter.
    template <class G>
    TypeBuilder& Property(std::string name, G (C::*getter)() const) {
        FieldInfo field = Getter<G>(std::move(name), getter);
        field.readOnly = true;
        // Set is filled in even here, so a caller that does not look at readOnly gets a plain
        // refusal.
        field.set = [](Component&, const Value&) { return false; };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // An operation without an argument has kind None and ignores the Value it is called with. The
    // overloads below take their kind from the method's parameter.
    TypeBuilder& Operation(std::string name, void (C::*op)()) {
        info_.operations.push_back(
            {std::move(name), ValueKind::None, [op](Component& c, const Value&) { (Self(c).*op)(); }});
        return *this;
    }
    TypeBuilder& Operation(std::string name, void (C::*op)(bool)) { return Typed<bool>(std::move(name), op); }
    TypeBuilder& Operation(std::string name, void (C::*op)(int)) { return Typed<int>(std::move(name), op); }
    TypeBuilder& Operation(std::string name, void (C::*op)(float)) { return Typed<float>(std::move(name), op); }
    TypeBuilder& Operation(std::string name, void (C::*op)(std::string)) {
        return Typed<std::string>(std::move(name), op);
    }
    // A const reference parameter travels as the same String kind as one taken by value.
    TypeBuilder& Operation(std::string name, void (C::*op)(const std::string&)) {
        return Typed<std::string>(std::move(name), op);
    }

    // An event with bindings (a UiEvent or anything with Bindings(), AddBinding(owner, target,
    // operation, argument) and ListenerCount()), served by the member that holds it.
    template <class E>
    TypeBuilder& Event(std::string name, E C::*member) {
        return EventVia(std::move(name), [member](C& c) -> E& { return c.*member; });
    }
    // The same, for an event reached through an accessor.
    template <class E>
    TypeBuilder& Event(std::string name, E& (C::*accessor)()) {
        return EventVia(std::move(name), [accessor](C& c) -> E& { return (c.*accessor)(); });
    }

    // The same, for an event reached through any callable taking the component.
    template <class Access>
    TypeBuilder& EventVia(std::string name, Access access) {
        EventInfo event;
        event.name = std::move(name);
        // Reading an event's bindings changes nothing; the accessors are simply not const.
        event.bindings = [access](const Component& c) -> const BindingList& {
            return access(const_cast<C&>(Self(c))).Bindings();
        };
        event.bind = [access](Component& c, const ComponentRef& target, std::string_view operation, Value argument) {
            return access(Self(c)).AddBinding(c, target, operation, std::move(argument));
        };
        event.listenerCount = [access](const Component& c) { return access(const_cast<C&>(Self(c))).ListenerCount(); };
        info_.events.push_back(std::move(event));
        return *this;
    }

    template <class R>
    TypeBuilder& Instance(R* instance) {
        // Captures the address and reads the id at each call, so a later change of instance is
        // seen. The variable must therefore live as long as the type, as a static member does.
        info_.instance = [instance]() { return ComponentRef::FromId(instance->Id()); };
        return *this;
    }

private:
    // The cast is unchecked: callers of a stored get, set or operation must pass a component that
    // is a C or derives from it.
    static C& Self(Component& c) { return static_cast<C&>(c); }
    static const C& Self(const Component& c) { return static_cast<const C&>(c); }

    // The part both Property forms share; set is left for the caller to fill. References and const
    // are stripped from the return type, so a getter returning const std::string& uses the
    // std::string codec.
    template <class G>
    static FieldInfo Getter(std::string name, G (C::*getter)() const) {
        using F = std::remove_cv_t<std::remove_reference_t<G>>;
        using Codec = detail::ValueCodec<F>;
        FieldInfo field;
        field.name = std::move(name);
        field.kind = Codec::Kind();
        field.elementType = Codec::ElementTypeOf();
        field.get = [getter](const Component& c) { return Codec::ToValue((Self(c).*getter)()); };
        return field;
    }

    template <class A, class Op>
    TypeBuilder& Typed(std::string name, Op op) {
        info_.operations.push_back({std::move(name), detail::ValueCodec<A>::Kind(), [op](Component& c, const Value& v) {
                                        // Value-initialised because FromValue leaves it alone when
                                        // the value does not fit; the method then runs with false,
                                        // 0 or an empty string.
                                        A arg{};
                                        detail::ValueCodec<A>::FromValue(v, arg);
                                        (Self(c).*op)(arg);
                                    }});
        return *this;
    }

    TypeInfo& info_;
};

namespace detail {
// Calling base() here builds the parent type before this one. The info is registered only after
// declare has filled it, so the registry receives a complete entry.
template <class C>
const TypeInfo* BuildType(const char* name, const TypeInfo& (*base)(), void (*declare)(TypeBuilder<C>&)) {
    auto* info = new TypeInfo();  // lives as long as the program, like the class itself
    info->name = name;
    info->base = base != nullptr ? &base() : nullptr;
    // Abstract classes and those without a default constructor get no add function;
    // SceneObject::AddComponent(type) then logs an error and returns null.
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
        info->add = [](SceneObject& object) -> Component* { return &object.AddComponent<C>(); };
    }
    TypeBuilder<C> builder(*info);
    declare(builder);
    TypeRegistry::Add(info);
    return info;
}
}  // namespace detail

}  // namespace varn

// Declares the declaration function first because StaticType needs its address, then ends on that
// function's header so that the braces after the macro become its body. The function-local static
// makes the build happen once. The registered name is the Class argument exactly as written.
#define VARN_REGISTER(Class, Base)                                                              \
    static void varn_declare_##Class(::varn::TypeBuilder<Class>& type);                         \
    const ::varn::TypeInfo& Class::StaticType() {                                               \
        static const ::varn::TypeInfo* info =                                                   \
            ::varn::detail::BuildType<Class>(#Class, &Base::StaticType, &varn_declare_##Class); \
        return *info;                                                                           \
    }                                                                                           \
    static void varn_declare_##Class([[maybe_unused]] ::varn::TypeBuilder<Class>& type)

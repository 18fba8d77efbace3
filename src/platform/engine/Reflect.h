#pragma once

// Declaring a component type's name, fields and operations for the registry:
//
//   VARN_REGISTER(Door, Component) {
//       type.Field("speed", &Door::speed);
//       type.Operation("Open", &Door::Open);
//       type.Instance(&Door::instance);
//   }
//
// One declaration per class, in the class's source, inside namespace varn.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

namespace detail {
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
}  // namespace detail

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        if constexpr (std::is_same_v<F, bool>) {
            Simple<F>(field, member, ValueKind::Bool);
        } else if constexpr (std::is_same_v<F, int>) {
            Simple<F>(field, member, ValueKind::Int);
        } else if constexpr (std::is_enum_v<F>) {
            field.kind = ValueKind::Int;
            field.get = [member](const Component& c) { return Value(static_cast<int>(Self(c).*member)); };
            field.set = [member](Component& c, const Value& v) {
                if (!std::holds_alternative<int>(v)) return false;
                Self(c).*member = static_cast<F>(std::get<int>(v));
                return true;
            };
        } else if constexpr (std::is_same_v<F, float>) {
            field.kind = ValueKind::Float;
            field.get = [member](const Component& c) { return Value(Self(c).*member); };
            field.set = [member](Component& c, const Value& v) {
                if (std::holds_alternative<float>(v)) {
                    Self(c).*member = std::get<float>(v);
                } else if (std::holds_alternative<int>(v)) {
                    Self(c).*member = static_cast<float>(std::get<int>(v));
                } else {
                    return false;
                }
                return true;
            };
        } else if constexpr (std::is_same_v<F, std::string>) {
            Simple<F>(field, member, ValueKind::String);
        } else if constexpr (std::is_same_v<F, ObjectRef>) {
            Simple<F>(field, member, ValueKind::Object);
        } else if constexpr (std::is_same_v<F, std::vector<ObjectRef>>) {
            Simple<F>(field, member, ValueKind::ObjectList);
        } else if constexpr (std::is_same_v<F, Vec3>) {
            Simple<F>(field, member, ValueKind::Vector);
        } else if constexpr (detail::IsRef<F>::value) {
            using E = typename detail::IsRef<F>::Element;
            field.kind = ValueKind::Component;
            field.elementType = &ElementType<E>;
            field.get = [member](const Component& c) { return Value(ComponentRef::FromId((Self(c).*member).Id())); };
            field.set = [member](Component& c, const Value& v) {
                if (!std::holds_alternative<ComponentRef>(v)) return false;
                Component* target = std::get<ComponentRef>(v).Get();
                if (target != nullptr && dynamic_cast<E*>(target) == nullptr) return false;
                Self(c).*member = F(static_cast<E*>(target));
                return true;
            };
        } else if constexpr (detail::IsRefVector<F>::value) {
            using E = typename detail::IsRefVector<F>::Element;
            field.kind = ValueKind::ComponentList;
            field.elementType = &ElementType<E>;
            field.get = [member](const Component& c) {
                std::vector<ComponentRef> out;
                for (const auto& r : Self(c).*member) out.push_back(ComponentRef::FromId(r.Id()));
                return Value(std::move(out));
            };
            field.set = [member](Component& c, const Value& v) {
                if (!std::holds_alternative<std::vector<ComponentRef>>(v)) return false;
                F list;
                for (const ComponentRef& r : std::get<std::vector<ComponentRef>>(v)) {
                    Component* target = r.Get();
                    if (target != nullptr && dynamic_cast<E*>(target) == nullptr) return false;
                    list.push_back(typename F::value_type(static_cast<E*>(target)));
                }
                Self(c).*member = std::move(list);
                return true;
            };
        } else {
            static_assert(sizeof(F) == 0, "field type is not reflectable");
        }
        info_.fields.push_back(std::move(field));
        return *this;
    }

    TypeBuilder& Operation(std::string name, void (C::*op)()) {
        info_.operations.push_back({std::move(name), ValueKind::None, [op](Component& c, const Value&) {
                                        (Self(c).*op)();
                                    }});
        return *this;
    }
    TypeBuilder& Operation(std::string name, void (C::*op)(bool)) {
        return Typed<bool>(std::move(name), ValueKind::Bool, op);
    }
    TypeBuilder& Operation(std::string name, void (C::*op)(int)) {
        return Typed<int>(std::move(name), ValueKind::Int, op);
    }
    TypeBuilder& Operation(std::string name, void (C::*op)(float)) {
        info_.operations.push_back({std::move(name), ValueKind::Float, [op](Component& c, const Value& v) {
                                        float arg = std::holds_alternative<int>(v)
                                                        ? static_cast<float>(std::get<int>(v))
                                                        : std::get<float>(v);
                                        (Self(c).*op)(arg);
                                    }});
        return *this;
    }
    TypeBuilder& Operation(std::string name, void (C::*op)(std::string)) {
        return Typed<std::string>(std::move(name), ValueKind::String, op);
    }
    TypeBuilder& Operation(std::string name, void (C::*op)(const std::string&)) {
        return Typed<std::string>(std::move(name), ValueKind::String, op);
    }

    template <class R>
    TypeBuilder& Instance(R* instance) {
        info_.instance = [instance]() { return ComponentRef::FromId(instance->Id()); };
        return *this;
    }

private:
    static C& Self(Component& c) { return static_cast<C&>(c); }
    static const C& Self(const Component& c) { return static_cast<const C&>(c); }
    template <class E>
    static const TypeInfo* ElementType() {
        return &E::StaticType();
    }

    template <class F>
    static void Simple(FieldInfo& field, F C::*member, ValueKind kind) {
        field.kind = kind;
        field.get = [member](const Component& c) { return Value(Self(c).*member); };
        field.set = [member](Component& c, const Value& v) {
            if (!std::holds_alternative<F>(v)) return false;
            Self(c).*member = std::get<F>(v);
            return true;
        };
    }

    template <class A, class Op>
    TypeBuilder& Typed(std::string name, ValueKind kind, Op op) {
        info_.operations.push_back(
            {std::move(name), kind, [op](Component& c, const Value& v) { (Self(c).*op)(std::get<A>(v)); }});
        return *this;
    }

    TypeInfo& info_;
};

namespace detail {
template <class C>
const TypeInfo* BuildType(const char* name, const TypeInfo& (*base)(), void (*declare)(TypeBuilder<C>&)) {
    auto* info = new TypeInfo();  // lives as long as the program, like the class itself
    info->name = name;
    info->base = base != nullptr ? &base() : nullptr;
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

#define VARN_REGISTER(Class, Base)                                                                         \
    static void varn_declare_##Class(::varn::TypeBuilder<Class>& type);                                  \
    const ::varn::TypeInfo& Class::StaticType() {                                                        \
        static const ::varn::TypeInfo* info = ::varn::detail::BuildType<Class>(#Class, &Base::StaticType, \
                                                                              &varn_declare_##Class);     \
        return *info;                                                                                    \
    }                                                                                                    \
    [[maybe_unused]] static const ::varn::TypeInfo& varn_registered_##Class = Class::StaticType();       \
    static void varn_declare_##Class([[maybe_unused]] ::varn::TypeBuilder<Class>& type)

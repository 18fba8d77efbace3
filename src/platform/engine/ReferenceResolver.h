#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Reference.h"
#include "platform/engine/Resolved.h"
#include "platform/engine/ScenarioLiteral.h"

namespace varn {

class Engine;
class SceneObject;
class Component;
struct TypeInfo;
struct FieldInfo;

// Resolves parsed references against the running scene. Every failure comes back as a message
// that quotes the reference as far as it got ("'RunnerManager.target' is null").
//
// Bare object names find the first active object of that name in scene order, then an inactive
// one; paths walk from a scene root through children by name (inactive ones included); a bare
// type name is the type's class-level instance when it is set, else the first enabled
// component of that type on an active object.
class ReferenceResolver {
public:
    explicit ReferenceResolver(Engine& engine) : engine_(engine) {}

    bool Resolve(const Reference& reference, Resolved& out, std::string& error) const;
    // The object a reference stands for (a component stands for its object); null is an error.
    bool ResolveObject(const Reference& reference, SceneObject*& out, std::string& error) const;
    // Sets the field the reference ends in. The literal must fit the field's kind; objects in
    // the literal are resolved now.
    bool Assign(const Reference& reference, const ScenarioLiteral& value, std::string& error) const;

    // The component of `object` that declares `field`, in component order, or null.
    static Component* ComponentWithField(const SceneObject& object, std::string_view field,
                                         const FieldInfo** info = nullptr);
    static Component* ComponentWithOperation(const SceneObject& object, std::string_view operation);

private:
    bool ResolveBase(const Reference& reference, Resolved& out, std::string& error) const;
    bool ResolveUpTo(const Reference& reference, std::size_t stepCount, Resolved& out, std::string& error) const;
    bool ApplyStep(const Reference& reference, std::size_t step, Resolved& current, std::string& error) const;
    bool ReadField(const Resolved& owner, std::string_view owned, std::string_view name, Resolved& out,
                   std::string& error) const;
    bool ToValue(const ScenarioLiteral& literal, ValueKind kind, Value& out, std::string& error) const;
    bool AssignField(const Resolved& owner, std::string_view owned, std::string_view name,
                     const ScenarioLiteral& literal, std::string& error) const;

    SceneObject* FindObjectByName(std::string_view name) const;
    SceneObject* FindRoot(std::string_view name) const;
    Component* FindComponentOfType(const TypeInfo& type) const;

    Engine& engine_;
};

}  // namespace varn

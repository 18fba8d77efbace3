/*
 * Resolves a type name and a member name in the reflection registry and acts on that type's live
 * instance. Call, SetField and HideObjectField keep the same order: find the type and the member,
 * return NotBuilt if either is missing, then ask Instance for the component and return NoInstance
 * if there is none. Since the member is checked first, a misspelled name is logged even while no
 * instance is alive.
 */
#include "services/GameHooks.h"

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

void ReportMissing(std::string_view who, std::string_view typeName, std::string_view member) {
    Log::Info(std::string(who) + ": " + std::string(typeName) + "." + std::string(member) + " is not in this build");
}

}  // namespace

Component* GameHooks::Instance(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A type can be registered without an instance accessor; it is then treated like one with no
    // live instance.
    if (type == nullptr || !type->instance) return nullptr;
    return type->instance().Get();
}

GameHooks::Outcome GameHooks::Call(std::string_view who, std::string_view typeName, std::string_view operation,
                                   const Value& argument) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || type->FindOperation(operation) == nullptr) {
        ReportMissing(who, typeName, operation);
        return Outcome::NotBuilt;
    }
    Component* target = Instance(typeName);
    if (target == nullptr) return Outcome::NoInstance;
    CallOperation(*target, operation, argument);
    return Outcome::Called;
}

GameHooks::Outcome GameHooks::SetField(std::string_view who, std::string_view typeName, std::string_view field,
                                       const Value& value) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    const FieldInfo* info = type != nullptr ? type->FindField(field) : nullptr;
    // A read-only field is handled like an absent one: it is logged, and the setter is not
    // reached.
    if (info == nullptr || info->readOnly) {
        ReportMissing(who, typeName, field);
        return Outcome::NotBuilt;
    }
    Component* target = Instance(typeName);
    if (target == nullptr) return Outcome::NoInstance;
    // The outcome says only that an instance was reached: a value the field refuses is logged as
    // an error and still ends in Called.
    if (!info->set(*target, value)) {
        Log::Error(std::string(who) + ": " + std::string(typeName) + "." + std::string(field) + " does not take a " +
                   ValueKindName(KindOf(value)));
    }
    return Outcome::Called;
}

GameHooks::Outcome GameHooks::HideObjectField(std::string_view who, std::string_view typeName, std::string_view field) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    const FieldInfo* info = type != nullptr ? type->FindField(field) : nullptr;
    if (info == nullptr || !info->get) {
        ReportMissing(who, typeName, field);
        return Outcome::NotBuilt;
    }
    Component* target = Instance(typeName);
    if (target == nullptr) return Outcome::NoInstance;
    Value value = info->get(*target);
    // A field that holds another kind of value, or a reference whose object is gone, is left alone
    // and also gives Called.
    if (const ObjectRef* object = std::get_if<ObjectRef>(&value)) {
        if (SceneObject* shown = object->Get()) shown->SetActive(false);
    }
    return Outcome::Called;
}

}  // namespace varn

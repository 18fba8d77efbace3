/*
 * Works out what type a reflected field yields, and supplies the part letters and wording that go
 * with such a type. The parser in Reference.cpp feeds one step's result into the next step's
 * check, and builds its error messages from the descriptions returned here.
 */
#include "platform/engine/RefType.h"

#include "platform/engine/TypeRegistry.h"

namespace varn {

RefType RefType::OfField(ValueKind kind, const TypeInfo* elementType) {
    switch (kind) {
        case ValueKind::Bool:
            return Of(Kind::Bool);
        case ValueKind::Int:
            return Of(Kind::Int);
        case ValueKind::Float:
            return Of(Kind::Float);
        case ValueKind::String:
            return Of(Kind::String);
        case ValueKind::Object:
            return Of(Kind::Object);
        case ValueKind::ObjectList:
            return Of(Kind::ObjectList);
        case ValueKind::Component:
            return Of(Kind::Component, elementType);
        case ValueKind::ComponentList:
            return Of(Kind::ComponentList, elementType);
        case ValueKind::Vector:
            return Of(Kind::Vector);
        case ValueKind::Vector2:
            return Of(Kind::Vector2);
        case ValueKind::Color:
            return Of(Kind::Color);
        case ValueKind::None:
            // A field without a usable kind becomes Unknown rather than an error, so later steps
            // on it pass the parser and are settled at run time.
            break;
    }
    return Of(Kind::Unknown);
}

const char* RefType::PartNames() const {
    switch (kind) {
        case Kind::Vector:
            return "xyz";
        case Kind::Vector2:
            return "xy";
        case Kind::Color:
            return "rgba";
        default:
            // The empty string makes a search for any part letter fail.
            return "";
    }
}

std::string RefType::Describe() const {
    // The trailing space belongs to the name, so both cases read well: "a RunnerProbe component"
    // with a type, "a component" without one.
    std::string typeName = type != nullptr ? type->name + " " : "";
    switch (kind) {
        case Kind::Unknown:
            return "an object or component";
        case Kind::Object:
            return "an object";
        case Kind::Component:
            return "a " + typeName + "component";
        case Kind::ObjectList:
            return "an object list";
        case Kind::ComponentList:
            return "a " + typeName + "component list";
        case Kind::Bool:
            return "a bool";
        case Kind::Int:
            return "an int";
        case Kind::Float:
            return "a float";
        case Kind::String:
            return "a string";
        case Kind::Vector:
            return "a vector";
        case Kind::Vector2:
            return "a 2D vector";
        case Kind::Color:
            return "a colour";
    }
    // Every Kind returns above; this covers a value outside the enumeration.
    return "a value";
}

}  // namespace varn

/*
 * Writes a live scene out as text records and compares two such records. Recording first gives
 * each object reached from the roots a path, then walks the objects in that same order and turns
 * fields, bindings and listener counts into strings. Whatever the scenario file cannot hold is
 * still recorded, together with a reason. Comparison pairs objects and fields by position and
 * components by order and type, so the walk order is part of the result. Differences the file
 * could have carried go to one list, those with a reason on the calling side to another.
 */
#include "platform/engine/SceneRecord.h"

#include <charconv>
#include <map>
#include <unordered_map>

#include "platform/engine/BindingList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reference.h"
#include "platform/engine/ScenarioLexer.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {

// These texts are data as well as messages: the summary groups its counts by them, so two reasons
// with the same wording would be added together.
constexpr const char* kReadOnly = "read-only";
constexpr const char* kOutside = "refers outside the scene";
constexpr const char* kNoPath = "refers to an object that no path reaches";
constexpr const char* kNotFirst = "refers to a component that is not the first of its type on its object";
constexpr const char* kNotCreatable = "the type cannot be created by name";
// FieldsAFileCanHold recognises listener fields by comparing with this text, so no other reason
// may share it.
constexpr const char* kListeners = "listeners bound in code";

std::string Number(float value) {
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // whatever the locale: 0.1f becomes "0.1". Equal text therefore means equal values, apart from
    // the zero below.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Negative zero is written as plain zero, so that its sign alone never shows up as a
    // difference.
    return text == "-0" ? "0" : text;
}

std::string Numbers(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        if (!out.empty()) out += ' ';
        out += Number(v);
    }
    return out;
}

// The paths the scenario language reads: names while they pick the first object of that name,
// child indices from the first name that does not.
class PathTable {
public:
    explicit PathTable(const Engine& engine) {
        std::map<std::string, int, std::less<>> rootsSeen;
        for (SceneObject* root : engine.Roots()) {
            // The counter is raised for each root, so only the first of a name sees 0. A later
            // namesake, or a root whose name is not plain, gets an empty path, and so does
            // everything beneath it.
            bool first = rootsSeen[root->Name()]++ == 0;
            Add(*root, first && Reference::IsPlainName(root->Name()) ? "/" + root->Name() : std::string(), false);
        }
    }

    // Null means the object was not reached from the roots; an empty string means it was, but no
    // path leads to it. ObjectText gives each its own reason.
    const std::string* Find(const SceneObject* object) const {
        auto it = paths_.find(object);
        return it == paths_.end() ? nullptr : &it->second;
    }
    const std::vector<const SceneObject*>& Order() const { return order_; }

private:
    void Add(const SceneObject& object, std::string path, bool indexed) {
        paths_.emplace(&object, path);
        // An object is listed before its children, so the order is depth first with parents ahead
        // of their subtrees.
        order_.push_back(&object);
        std::map<std::string, int, std::less<>> seen;
        for (int i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& child = *object.Child(i);
            bool first = seen[child.Name()]++ == 0;
            std::string childPath;
            // Once a path has used an index, the rest of it uses indices too. With two children
            // "Lamp" under "/Room", the first is "/Room/Lamp" and the second "/Room:1"; the first
            // child of that second lamp is "/Room:1:0", whatever its name.
            bool childIndexed = indexed || !first || !Reference::IsPlainName(child.Name());
            if (!path.empty()) childPath = path + (childIndexed ? ":" + std::to_string(i) : "/" + child.Name());
            Add(child, std::move(childPath), childIndexed);
        }
    }

    // Keyed by raw pointers, so the table holds only as long as the scene is not changed; Of
    // builds a fresh one for each recording.
    std::unordered_map<const SceneObject*, std::string> paths_;
    std::vector<const SceneObject*> order_;
};

// A value as the file writes it; `why` says what keeps the file from expressing it.
class ValueWriter {
public:
    explicit ValueWriter(const PathTable& paths) : paths_(paths) {}

    // Sets the reason only when something cannot be expressed and never clears it, so the caller
    // passes in an empty string and tests it afterwards.
    std::string Write(const Value& value, std::string& why) const {
        switch (KindOf(value)) {
            case ValueKind::None:
                why = "holds no value";
                return "";
            case ValueKind::Bool:
                return std::get<bool>(value) ? "true" : "false";
            case ValueKind::Int:
                return std::to_string(std::get<int>(value));
            case ValueKind::Float:
                return Number(std::get<float>(value));
            case ValueKind::String:
                return ScenarioLexer::Quote(std::get<std::string>(value));
            case ValueKind::Object:
                return ObjectText(std::get<ObjectRef>(value).Get(), why);
            case ValueKind::ObjectList:
                return List(std::get<std::vector<ObjectRef>>(value), why,
                            [&](const ObjectRef& r, std::string& w) { return ObjectText(r.Get(), w); });
            case ValueKind::Component:
                return ComponentText(std::get<ComponentRef>(value).Get(), why);
            case ValueKind::ComponentList:
                return List(std::get<std::vector<ComponentRef>>(value), why,
                            [&](const ComponentRef& r, std::string& w) { return ComponentText(r.Get(), w); });
            case ValueKind::Vector: {
                const Vec3& v = std::get<Vec3>(value);
                return Numbers({v.x, v.y, v.z});
            }
            case ValueKind::Vector2: {
                const Vec2& v = std::get<Vec2>(value);
                return Numbers({v.x, v.y});
            }
            case ValueKind::Color: {
                const Color& c = std::get<Color>(value);
                return Numbers({c.r, c.g, c.b, c.a});
            }
        }
        return "";
    }

private:
    template <class Entries, class Item>
    static std::string List(const Entries& list, std::string& why, Item item) {
        std::string out;
        for (const auto& entry : list) {
            // Every entry is written even after one has failed, and the reason left at the end is
            // that of the last failure.
            std::string text = item(entry, why);
            if (!out.empty()) out += ' ';
            out += text;
        }
        // An empty list reads "none", while a list holding one null reference reads "null", so the
        // two stay distinct.
        return out.empty() ? "none" : out;
    }

    std::string ObjectText(const SceneObject* object, std::string& why) const {
        // A null reference is a value the file can hold, so it gives no reason.
        if (object == nullptr) return "null";
        const std::string* path = paths_.Find(object);
        if (path == nullptr) {
            why = kOutside;
            // The question mark keeps the name readable in a report without passing it off as a
            // path.
            return "?" + object->Name();
        }
        if (path->empty()) {
            why = kNoPath;
            return "?" + object->Name();
        }
        return *path;
    }

    std::string ComponentText(const Component* component, std::string& why) const {
        if (component == nullptr) return "null";
        const SceneObject& object = component->Object();
        std::string on = ObjectText(&object, why);
        const TypeInfo& type = component->Type();
        // GetComponent also accepts derived types, so an earlier component of a derived type makes
        // this one "not the first" too. This reason replaces one set by ObjectText.
        if (object.GetComponent(type) != component) why = kNotFirst;
        return type.name + "@" + on;
    }

    // Held by reference: the table has to outlive the writer, as it does in Of.
    const PathTable& paths_;

public:
    // "TYPE@PATH Operation [argument]": a binding as an event's line writes it.
    std::string BindingText(const Binding& binding, std::string& why) const {
        // For example "Door@/Room/Gate Open true". Target and argument share one reason, so if
        // both fail the argument's remains.
        std::string out = ComponentText(binding.target.Get(), why) + " " + binding.operation;
        if (KindOf(binding.argument) != ValueKind::None) out += " " + Write(binding.argument, why);
        return out;
    }
};

void RecordEvents(const Component& component, const TypeInfo& type, const ValueWriter& writer,
                  SceneComponentRecord& record) {
    for (const EventInfo& event : type.events) {
        // Each binding becomes a field of its own under the event's name, so an event with three
        // bindings gives three fields with equal names, told apart only by their order.
        for (const Binding& binding : event.bindings(component).All()) {
            SceneFieldRecord out;
            out.name = event.name;
            out.value = writer.BindingText(binding, out.unexpressed);
            record.fields.push_back(std::move(out));
        }
        // Listeners bound in code have no text form, so one field carries their number, and none
        // is written when there are none.
        if (std::size_t listeners = event.listenerCount(component); listeners > 0) {
            SceneFieldRecord out;
            out.name = event.name;
            out.value = std::to_string(listeners);
            out.unexpressed = kListeners;
            record.fields.push_back(std::move(out));
        }
    }
}

SceneComponentRecord RecordComponent(const Component& component, const ValueWriter& writer) {
    SceneComponentRecord record;
    const TypeInfo& type = component.Type();
    record.type = type.name;
    // The component keeps its fields in the record even when its type cannot be created.
    if (!type.add) record.unexpressed = kNotCreatable;
    // A type's own fields follow its bases', as a reader sets them.
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the walk from type to base around: for C derived from B derived
    // from A, the chain is A, B, C.
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain) {
        for (const FieldInfo& field : t->fields) {
            SceneFieldRecord out;
            out.name = field.name;
            out.value = writer.Write(field.get(component), out.unexpressed);
            // Set after the write, so "read-only" replaces a reason the writer gave; the value
            // itself stays in the record.
            if (field.readOnly) out.unexpressed = kReadOnly;
            record.fields.push_back(std::move(out));
        }
        // Events follow the fields of the type that declares them, before the next type's fields.
        // CompareFields pairs by position, so this order has to be the same for each recording.
        RecordEvents(component, *t, writer, record);
    }
    return record;
}

}  // namespace

SceneRecord SceneRecord::Of(const Engine& engine) {
    PathTable paths(engine);
    ValueWriter writer(paths);
    SceneRecord record;
    for (const SceneObject* object : paths.Order()) {
        SceneObjectRecord out;
        out.name = object->Name();
        // Each object in Order was entered in the table together with its path, so Find cannot
        // return null here, nor for the parent below.
        out.path = *paths.Find(object);
        out.root = object->Parent() == nullptr;
        // A root's parent path stays empty, but so does that of a child whose parent no path
        // reaches; the root flag tells them apart.
        if (!out.root) out.parent = *paths.Find(object->Parent());
        out.active = object->ActiveSelf();
        // IsPersistent answers for the root of the hierarchy, so without the parent test every
        // descendant of a persistent root would be marked as well.
        out.persistent = object->Parent() == nullptr && object->IsPersistent();
        out.tag = object->Tag();
        out.layer = object->Layer();
        const Transform& t = object->GetTransform();
        // The local pose is recorded, so moving a parent changes the parent's record and not those
        // of its children.
        Vec3 p = t.LocalPosition(), s = t.LocalScale();
        Quat q = t.LocalRotation();
        out.position = Numbers({p.x, p.y, p.z});
        out.rotation = Numbers({q.x, q.y, q.z, q.w});
        out.scale = Numbers({s.x, s.y, s.z});
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            out.components.push_back(RecordComponent(*object->ComponentAt(i), writer));
        }
        record.objects.push_back(std::move(out));
    }
    return record;
}

// Counts fields and bindings only; a component that cannot be created is counted by the next
// method, while its fields still count here.
int SceneRecord::UnexpressedFieldCount() const {
    int count = 0;
    for (const SceneObjectRecord& o : objects)
        for (const SceneComponentRecord& c : o.components)
            for (const SceneFieldRecord& f : c.fields) count += f.unexpressed.empty() ? 0 : 1;
    return count;
}

int SceneRecord::UnexpressedComponentCount() const {
    int count = 0;
    for (const SceneObjectRecord& o : objects)
        for (const SceneComponentRecord& c : o.components) count += c.unexpressed.empty() ? 0 : 1;
    return count;
}

std::string SceneRecord::UnexpressedSummary() const {
    // The map sorts the reasons, so the same record gives the same text each time, such as
    // "component: the type cannot be created by name: 2, read-only: 5".
    std::map<std::string, int> byReason;
    int unreachable = 0;
    for (const SceneObjectRecord& o : objects) {
        // Counted per object and apart from the reasons, since an object without a path need not
        // have any field or component with a reason.
        if (o.path.empty()) ++unreachable;
        for (const SceneComponentRecord& c : o.components) {
            if (!c.unexpressed.empty()) ++byReason["component: " + c.unexpressed];
            for (const SceneFieldRecord& f : c.fields)
                if (!f.unexpressed.empty()) ++byReason[f.unexpressed];
        }
    }
    std::string out;
    for (const auto& [reason, count] : byReason) {
        if (!out.empty()) out += ", ";
        out += reason + ": " + std::to_string(count);
    }
    if (unreachable > 0)
        out += std::string(out.empty() ? "" : ", ") + "objects no path reaches: " + std::to_string(unreachable);
    return out.empty() ? "nothing" : out;
}

namespace {

std::string Where(const SceneObjectRecord& o, std::size_t index) {
    // Without a path the bare name stands in, and the index still tells namesakes apart.
    return "object " + std::to_string(index) + " '" + (o.path.empty() ? o.name : o.path) + "'";
}

void Differ(std::vector<std::string>& out, const std::string& where, const std::string& what, const std::string& a,
            const std::string& b) {
    // "Here" is the record Compare was called on, "there" the one passed to it, as in "layer: 0
    // here, 5 there".
    if (a != b) out.push_back(where + " " + what + ": " + a + " here, " + b + " there");
}

// Listeners bound in code are a count on the side that has them and absent on a loaded one.
std::vector<const SceneFieldRecord*> FieldsAFileCanHold(const SceneComponentRecord& component,
                                                        std::vector<std::string>& unexpressed, const std::string& at) {
    // The pointers lead into the component's own field list, so the record has to outlive them and
    // stay unchanged.
    std::vector<const SceneFieldRecord*> fields;
    for (const SceneFieldRecord& field : component.fields) {
        if (field.unexpressed == kListeners) {
            unexpressed.push_back(at + " " + field.name + ": " + field.value + " " + kListeners);
        } else {
            fields.push_back(&field);
        }
    }
    return fields;
}

void CompareFields(const SceneComponentRecord& a, const SceneComponentRecord& b, const std::string& at,
                   std::vector<std::string>& out, std::vector<std::string>& unexpressed) {
    // Listener counts of the other side land here and are dropped; only this side's are reported.
    std::vector<std::string> ignored;
    std::vector<const SceneFieldRecord*> fa = FieldsAFileCanHold(a, unexpressed, at);
    std::vector<const SceneFieldRecord*> fb = FieldsAFileCanHold(b, ignored, at);
    if (fa.size() != fb.size())
        out.push_back(at + ": " + std::to_string(fa.size()) + " fields and bindings here, " +
                      std::to_string(fb.size()) + " there");
    // Pairs by position once listeners are left out. With 3 fields against 2, the first two pairs
    // are still compared after the count has been reported.
    for (std::size_t f = 0; f < fa.size() && f < fb.size(); ++f) {
        // This side's reason alone picks the list: a differing read-only field is noted as
        // unexpressed and does not count as a real difference.
        if (fa[f]->unexpressed.empty()) {
            Differ(out, at, fa[f]->name, fa[f]->value, fb[f]->value);
        } else {
            Differ(unexpressed, at, fa[f]->name + " (" + fa[f]->unexpressed + ")", fa[f]->value, fb[f]->value);
        }
    }
}

// Components pair up in order; a component the file cannot create is missing from the loaded
// object, so the pairing skips it on the side that has it.
void CompareComponents(const SceneObjectRecord& a, const SceneObjectRecord& b, const std::string& where,
                       std::vector<std::string>& out, std::vector<std::string>& unexpressed) {
    // Moves on only when the types match. With A, B, C here and A, C there, B finds C and is
    // reported or skipped while j stays at 1, and C then pairs with that same entry.
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.components.size(); ++i) {
        const SceneComponentRecord& ca = a.components[i];
        std::string at = where + " component " + std::to_string(i) + " " + ca.type;
        if (j >= b.components.size() || b.components[j].type != ca.type) {
            // A component the file could not create is expected to be absent, so it goes to the
            // unexpressed list with its reason.
            if (!ca.unexpressed.empty()) {
                unexpressed.push_back(at + ": " + ca.unexpressed);
            } else {
                out.push_back(at + ": missing there");
            }
            continue;
        }
        const SceneComponentRecord& cb = b.components[j++];
        CompareFields(ca, cb, at, out, unexpressed);
    }
    // Entries there that found no partner are reported as one number.
    if (j < b.components.size())
        out.push_back(where + ": " + std::to_string(b.components.size() - j) + " more components there");
}

}  // namespace

void SceneRecord::Compare(const SceneRecord& other, std::vector<std::string>& out,
                          std::vector<std::string>& unexpressed, std::size_t limit) const {
    if (objects.size() != other.objects.size()) {
        out.push_back(std::to_string(objects.size()) + " objects here, " + std::to_string(other.objects.size()) +
                      " there");
    }
    // Objects pair by their place in the walk, so after a differing count only the shared length
    // is compared.
    std::size_t n = std::min(objects.size(), other.objects.size());
    // The limit is checked between objects, so one object can still push the list past it; the
    // resize at the end cuts that off. Entries already in the list count towards it.
    for (std::size_t i = 0; i < n && out.size() < limit; ++i) {
        const SceneObjectRecord& a = objects[i];
        const SceneObjectRecord& b = other.objects[i];
        std::string where = Where(a, i);
        Differ(out, where, "name", a.name, b.name);
        Differ(out, where, "parent", a.parent, b.parent);
        Differ(out, where, "active", a.active ? "true" : "false", b.active ? "true" : "false");
        Differ(out, where, "persistent", a.persistent ? "true" : "false", b.persistent ? "true" : "false");
        Differ(out, where, "tag", a.tag, b.tag);
        Differ(out, where, "layer", std::to_string(a.layer), std::to_string(b.layer));
        Differ(out, where, "position", a.position, b.position);
        Differ(out, where, "rotation", a.rotation, b.rotation);
        Differ(out, where, "scale", a.scale, b.scale);
        CompareComponents(a, b, where, out, unexpressed);
    }
    if (out.size() > limit) out.resize(limit);
    // A long unexpressed list does not stop the loop, it is only cut here, so expected gaps cannot
    // hide real differences further on.
    if (unexpressed.size() > limit) unexpressed.resize(limit);
}

}  // namespace varn

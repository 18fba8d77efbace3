/*
 * Reads a text scene into index-based entries, resolves the references between them, and then
 * creates the objects in an engine. Read feeds each line to ReadLine, which passes it on according
 * to the latest object and component, so the order of lines carries meaning. References wait as
 * tokens until the whole text is indexed, because they may point forward. Errors are collected
 * rather than stopping at the first, and a failed read keeps no objects. Build must follow a
 * successful Read and works purely from the resolved indexes.
 */
#include "platform/engine/SceneFileReader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine/BindingList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reference.h"
#include "platform/engine/ScenarioLexer.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

// One field or event line, parsed but not yet applied. A reference field with no targets means
// null for a single reference and an empty list for a list.
struct SceneFileReader::PendingField {
    const FieldInfo* field = nullptr;  // null for an event's binding
    Place place;
    Value value;  // every kind but references
    // References, resolved in the second pass into (object, component or -1) pairs.
    std::vector<std::string> tokens;
    // Runs parallel to tokens: places[i] is where tokens[i] stood, for errors found in the second
    // pass.
    std::vector<Place> places;
    // (4, -1) is object 4 itself, (4, 0) its first component, and (-1, -1) an empty slot in a
    // list.
    std::vector<std::pair<int, int>> targets;
    bool isReference = false;
    // An event's binding: the target is the one reference, `value` the operation's argument.
    const EventInfo* event = nullptr;
    std::string operation;

    // Exactly one of field and event must be set, as the other branch dereferences the event
    // unchecked.
    const std::string& Name() const { return field != nullptr ? field->name : event->name; }
    // False for event bindings, so Build makes them in its second pass, together with the plain
    // fields.
    bool ViaSetter() const { return field != nullptr && field->viaSetter; }
};

// The fields keep the order of the text. A field written twice is stored twice, and within a pass
// of Build the later one is applied last.
struct SceneFileReader::ComponentEntry {
    const TypeInfo* type = nullptr;
    std::vector<PendingField> fields;
};

// Parent and children are indexes into objects_ rather than pointers, because the list grows while
// reading and would move its entries. A parent of -1 marks a root. The defaults stand for lines
// the text leaves out.
struct SceneFileReader::ObjectEntry {
    std::string name;
    Place place;
    int parent = -1;
    std::vector<int> children;
    bool active = true;
    bool persistent = false;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentEntry> components;
};

namespace {

// The whole token must be used up, so "1.5x" fails even though its start is a number. Quoted
// numbers are refused because quoting makes a string.
bool ParseFloat(const ScenarioToken& token, float& out) {
    if (token.quoted || token.text.empty()) return false;
    std::string_view text = token.text;
    // from_chars does not take a leading plus.
    if (text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseInt(const ScenarioToken& token, int& out) {
    if (token.quoted || token.text.empty()) return false;
    auto [end, ec] = std::from_chars(token.text.data(), token.text.data() + token.text.size(), out);
    // For "2.5" the parse stops at the point, short of the end, so a fraction is not cut down to
    // an int.
    return ec == std::errc() && end == token.text.data() + token.text.size();
}

bool ParseBool(const ScenarioToken& token, bool& out) {
    if (token.quoted) return false;
    if (token.text == "true" || token.text == "false") {
        out = token.text == "true";
        return true;
    }
    return false;
}

// An object path: `/A/B`, with `:k` steps after it.
bool IsObjectPath(const Reference& reference) {
    if (reference.base != Reference::Base::Path) return false;
    for (const RefStep& step : reference.steps) {
        if (step.kind != RefStep::Kind::Child) return false;
    }
    return true;
}

// These phrases complete "expected ..." in the error messages, so they must follow what
// ParsePlainValue and FieldLine accept.
const char* ValueShape(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "an int";
        case ValueKind::Float:
            return "a number";
        case ValueKind::String:
            return "a quoted string";
        case ValueKind::Vector:
            return "three numbers";
        case ValueKind::Vector2:
            return "two numbers";
        case ValueKind::Color:
            return "three or four numbers";
        case ValueKind::Object:
            return "an object path or null";
        case ValueKind::ObjectList:
            return "object paths or none";
        case ValueKind::Component:
            return "TYPE@PATH or null";
        case ValueKind::ComponentList:
            return "TYPE@PATH entries or none";
        case ValueKind::None:
            break;
    }
    return "nothing";
}

// The count must match exactly, so surplus numbers are an error too. The subtraction is unsigned
// and needs first to be at most the token count; callers pass 1 with the key in slot 0. A failure
// may leave the first few outputs overwritten.
bool ParseNumbers(const std::vector<ScenarioToken>& tokens, std::size_t first, float* out, std::size_t count) {
    if (tokens.size() - first != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!ParseFloat(tokens[first + i], out[i])) return false;
    }
    return true;
}

// A plain value from the tokens after the field's name; false when they do not fit the kind.
bool ParsePlainValue(ValueKind kind, const std::vector<ScenarioToken>& tokens, Value& out) {
    // Slot 0 holds the field's name, so there is at least one token and n counts the values.
    std::size_t n = tokens.size() - 1;
    // The last slot starts at 1 to serve as the alpha of a colour written with three numbers.
    float f[4] = {0, 0, 0, 1};
    switch (kind) {
        case ValueKind::Bool: {
            bool b = false;
            if (n != 1 || !ParseBool(tokens[1], b)) return false;
            out = b;
            return true;
        }
        case ValueKind::Int: {
            int i = 0;
            if (n != 1 || !ParseInt(tokens[1], i)) return false;
            out = i;
            return true;
        }
        case ValueKind::Float:
            if (!ParseNumbers(tokens, 1, f, 1)) return false;
            out = f[0];
            return true;
        case ValueKind::String:
            if (n != 1 || !tokens[1].quoted) return false;
            out = tokens[1].text;
            return true;
        case ValueKind::Vector:
            if (!ParseNumbers(tokens, 1, f, 3)) return false;
            out = Vec3{f[0], f[1], f[2]};
            return true;
        case ValueKind::Vector2:
            if (!ParseNumbers(tokens, 1, f, 2)) return false;
            out = Vec2{f[0], f[1]};
            return true;
        case ValueKind::Color:
            // With three values, 1 0 0 becomes (1, 0, 0, 1). With any other number of values four
            // are demanded, so two or five fail.
            if (!ParseNumbers(tokens, 1, f, n == 3 ? 3 : 4)) return false;
            out = Color{f[0], f[1], f[2], f[3]};
            return true;
        // Reference kinds do not belong here; FieldLine sends them down its own path.
        default:
            return false;
    }
}

// A binding's fixed argument: a bool, an int, a number or a string.
bool ParseArgument(const ScenarioToken& token, Value& out) {
    if (token.quoted) {
        out = token.text;
        return true;
    }
    bool b = false;
    int i = 0;
    float f = 0;
    // Int is tried before float, so 3 stays an int and 3.5 becomes a float. ResolveBinding later
    // turns the int into a float if the operation takes one.
    if (ParseBool(token, b)) {
        out = b;
    } else if (ParseInt(token, i)) {
        out = i;
    } else if (ParseFloat(token, f)) {
        out = f;
    } else {
        return false;
    }
    return true;
}

bool IsReferenceKind(ValueKind kind) {
    return kind == ValueKind::Object || kind == ValueKind::ObjectList || kind == ValueKind::Component ||
           kind == ValueKind::ComponentList;
}

bool IsListKind(ValueKind kind) {
    return kind == ValueKind::ObjectList || kind == ValueKind::ComponentList;
}

}  // namespace

std::string SceneFileError::Text() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

// Defined here because creating and destroying the object list needs the complete entry types
// above.
SceneFileReader::SceneFileReader() = default;
SceneFileReader::~SceneFileReader() = default;

std::size_t SceneFileReader::ObjectCount() const {
    return objects_.size();
}

// Only records the error; the caller must still return. errors_ is set just for the duration of
// Read, so this must not be called outside it.
void SceneFileReader::Fail(Place place, std::string message) {
    errors_->push_back({file_, place.line, place.column, std::move(message)});
}

bool SceneFileReader::ReadFile(const std::string& path, std::vector<SceneFileError>& errors) {
    // Binary mode leaves the bytes as they are. A carriage return before the newline is harmless,
    // as the lexer treats it as a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Line and column 0 stand for the file as a whole, since no line was read.
        errors.push_back({path, 0, 0, "cannot open the scene file"});
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Read(path, text.str(), errors);
}

// All state of an earlier read is dropped first, so one reader can be used again. Errors are added
// to the caller's list, which is not cleared.
bool SceneFileReader::Read(std::string_view file, std::string_view text, std::vector<SceneFileError>& errors) {
    file_ = std::string(file);
    errors_ = &errors;
    objects_.clear();
    generators_.clear();
    firstByName_.clear();
    indexed_ = 0;
    // The list may already hold errors from elsewhere, so success means that it has not grown.
    std::size_t before = errors.size();
    int lineNumber = 0;
    std::size_t start = 0;
    // The test includes the end of the text, so a last line without a newline is read. After a
    // final newline this gives one more empty line, which does nothing.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ReadLine(text.substr(start, end - start), ++lineNumber);
        start = end + 1;
    }
    while (indexed_ < static_cast<int>(objects_.size())) IndexObject(indexed_++);
    // References are looked up only after a clean first pass. A rejected 'object' line leaves no
    // entry, and each reference to it would add a misleading dangling error.
    if (errors.size() == before) ResolveReferences();
    bool ok = errors.size() == before;
    // A file with errors keeps nothing, so Build cannot build half of it.
    if (!ok) {
        objects_.clear();
        generators_.clear();
    }
    // The list belongs to the caller, so the pointer is not kept past the call.
    errors_ = nullptr;
    return ok;
}

// Handles one line according to what came before it. The result tells whether the line was
// accepted, but Read goes by the error count and carries on, so several bad lines are reported in
// one run.
bool SceneFileReader::ReadLine(std::string_view line, int lineNumber) {
    // The member is reused as a buffer, which spares an allocation for each line; Split clears it.
    std::vector<ScenarioToken>& tokens = tokens_;
    std::string error;
    if (!ScenarioLexer::Split(line, tokens, error)) {
        Fail({lineNumber, 1}, error);
        return false;
    }
    if (tokens.empty()) return true;
    Place place{lineNumber, tokens.front().column};
    const ScenarioToken& key = tokens.front();
    if (key.quoted) {
        Fail(place, "a line starts with a keyword or a field name, not a string");
        return false;
    }
    // Skipped after the split, so even such a line needs balanced quotes.
    if (key.text == "unexpressed") return true;
    if (key.text == "object") {
        if (tokens.size() != 2) {
            Fail(place, "'object' takes one name");
            return false;
        }
        // The object before this one has its parent now, so names can find it.
        while (indexed_ < static_cast<int>(objects_.size())) IndexObject(indexed_++);
        ObjectEntry entry;
        entry.name = tokens[1].text;
        entry.place = place;
        objects_.push_back(std::move(entry));
        return true;
    }
    if (key.text == "generator") return GeneratorLine(tokens, lineNumber);
    // From here on the code uses objects_.back(), which needs at least one object.
    if (objects_.empty()) {
        Fail(place, "'" + key.text + "' before the first 'object'");
        return false;
    }
    ObjectEntry& object = objects_.back();
    if (key.text == "component") {
        if (tokens.size() != 2) {
            Fail(place, "'component' takes one type name");
            return false;
        }
        Place at{lineNumber, tokens[1].column};
        const TypeInfo* type = TypeRegistry::Find(tokens[1].text);
        if (type == nullptr) {
            Fail(at, "unknown type '" + tokens[1].text + "'");
            return false;
        }
        // Refused while reading, because Build adds each component by its type without checking
        // again.
        if (!type->add) {
            Fail(at, "the type '" + type->name + "' cannot be created from a scene file");
            return false;
        }
        object.components.push_back({type, {}});
        // A component's fields are read one by one; growing the list once spares the moves.
        std::size_t fields = 0;
        // The base chain is walked because inherited fields can be set as well.
        for (const TypeInfo* t = type; t != nullptr; t = t->base) fields += t->fields.size();
        object.components.back().fields.reserve(fields);
        return true;
    }
    // After its first component an object takes no more lines of its own: a 'tag' line there is
    // looked up as a field of that component.
    if (object.components.empty()) return ObjectLine(tokens, lineNumber);
    return FieldLine(tokens, lineNumber);
}

// Accepts a name only if it is in known_, and keeps the accepted names in the order of the text.
bool SceneFileReader::GeneratorLine(const std::vector<ScenarioToken>& tokens, int lineNumber) {
    Place place{lineNumber, tokens.front().column};
    if (!objects_.empty()) {
        Fail(place, "'generator' lines come before the first 'object'");
        return false;
    }
    if (tokens.size() != 2 || !tokens[1].quoted || tokens[1].text.empty()) {
        // With no value on the line the error points at the keyword instead.
        Fail({lineNumber, tokens.size() > 1 ? tokens[1].column : place.column},
             "bad value for 'generator': expected a quoted generator name");
        return false;
    }
    if (std::find(known_.begin(), known_.end(), tokens[1].text) == known_.end()) {
        Fail({lineNumber, tokens[1].column}, "unknown generator '" + tokens[1].text + "'");
        return false;
    }
    // A generator fills its part once; a second run would add its bindings and templates twice.
    if (std::find(generators_.begin(), generators_.end(), tokens[1].text) != generators_.end()) {
        Fail({lineNumber, tokens[1].column}, "the generator '" + tokens[1].text + "' is named twice");
        return false;
    }
    generators_.push_back(tokens[1].text);
    return true;
}

// Sets one property of the latest object. A repeated key replaces the earlier value, except for
// 'parent', which may be set once.
bool SceneFileReader::ObjectLine(const std::vector<ScenarioToken>& tokens, int lineNumber) {
    const std::string& key = tokens[0].text;
    std::string error;
    Place keyPlace{lineNumber, tokens[0].column};
    Place valuePlace{lineNumber, tokens.size() > 1 ? tokens[1].column : tokens[0].column};
    ObjectEntry& object = objects_.back();
    int self = static_cast<int>(objects_.size()) - 1;
    auto bad = [&](const char* shape) {
        Fail(valuePlace, "bad value for '" + key + "': expected " + shape);
        return false;
    };
    float f[4] = {0, 0, 0, 1};
    if (key == "parent") {
        Reference reference;
        if (tokens.size() != 2 || !Reference::Parse(tokens[1].text, reference, error) || !IsObjectPath(reference))
            return bad("one object path");
        // A second parent would leave this object in the children of both.
        if (object.parent >= 0 || !object.components.empty()) {
            Fail(keyPlace, "'parent' is given once, before the object's components");
            return false;
        }
        // This object is not indexed until the next 'object' line or the end of the text, so the
        // search finds earlier objects only. Build relies on that: a parent has a lower index than
        // its children and is made before them.
        int parent = FindObject(reference);
        if (parent < 0 || parent == self) {
            Fail(valuePlace, "dangling reference '" + tokens[1].text + "': no object written before this one");
            return false;
        }
        if (object.persistent) {
            Fail(keyPlace, "a persistent object cannot have a parent");
            return false;
        }
        object.parent = parent;
        // Children are listed in the order of their parent lines, and that order is what a :k step
        // counts.
        objects_[parent].children.push_back(self);
        return true;
    }
    if (key == "active" || key == "persistent") {
        bool b = false;
        if (tokens.size() != 2 || !ParseBool(tokens[1], b)) return bad("true or false");
        if (key == "active") {
            object.active = b;
        } else if (b && object.parent >= 0) {
            Fail(keyPlace, "a persistent object cannot have a parent");
            return false;
        } else {
            object.persistent = b;
        }
        return true;
    }
    if (key == "tag") {
        if (tokens.size() != 2 || !tokens[1].quoted || tokens[1].text.empty()) return bad("a quoted tag");
        object.tag = tokens[1].text;
        return true;
    }
    if (key == "layer") {
        int layer = 0;
        if (tokens.size() != 2 || !ParseInt(tokens[1], layer) || layer < 0 || layer > 31)
            return bad("a layer from 0 to 31");
        object.layer = layer;
        return true;
    }
    if (key == "position" || key == "scale") {
        if (!ParseNumbers(tokens, 1, f, 3)) return bad("three numbers");
        (key == "position" ? object.position : object.scale) = Vec3{f[0], f[1], f[2]};
        return true;
    }
    if (key == "rotation") {
        // Four numbers are a quaternion (x y z w), three are Euler angles in degrees.
        if (tokens.size() == 4 && ParseNumbers(tokens, 1, f, 3)) {
            object.rotation = Quat::Euler(f[0], f[1], f[2]);
            return true;
        }
        if (!ParseNumbers(tokens, 1, f, 4)) return bad("x y z w or three angles");
        // Normalizing makes rounded or scaled components usable: 0 0 0 2 gives the same rotation
        // as 0 0 0 1.
        object.rotation = Quat(f[0], f[1], f[2], f[3]).Normalized();
        return true;
    }
    Fail(keyPlace, "unknown object field '" + key +
                       "' (an object has parent, active, persistent, tag, layer, position, rotation, scale; "
                       "component fields follow 'component TYPE')");
    return false;
}

// Stores one field of the latest component. Plain values are converted at once, so their errors
// come in the first pass; references keep their tokens and places for the second.
bool SceneFileReader::FieldLine(const std::vector<ScenarioToken>& tokens, int lineNumber) {
    const std::string& key = tokens[0].text;
    Place keyPlace{lineNumber, tokens[0].column};
    Place valuePlace{lineNumber, tokens.size() > 1 ? tokens[1].column : tokens[0].column};
    ComponentEntry& component = objects_.back().components.back();
    const FieldInfo* field = component.type->FindField(key);
    if (field == nullptr) {
        // Events are tried after fields, so a field hides an event of the same name.
        if (const EventInfo* event = component.type->FindEvent(key)) return EventLine(*event, tokens, lineNumber);
        Fail(keyPlace, "unknown field '" + key + "' of " + component.type->name);
        return false;
    }
    if (field->readOnly) {
        Fail(keyPlace, "the field '" + key + "' of " + component.type->name + " is read-only");
        return false;
    }
    PendingField pending;
    pending.field = field;
    pending.place = keyPlace;
    if (!IsReferenceKind(field->kind)) {
        if (!ParsePlainValue(field->kind, tokens, pending.value)) {
            Fail(valuePlace, "bad value for '" + key + "': expected " + ValueShape(field->kind));
            return false;
        }
        component.fields.push_back(std::move(pending));
        return true;
    }
    pending.isReference = true;
    bool list = IsListKind(field->kind);
    // For a list 'none' means no entries, while 'null' is one entry that is empty. For a single
    // reference 'null' is the empty form, and it stores no token.
    bool empty = tokens.size() == 2 && !tokens[1].quoted && tokens[1].text == (list ? "none" : "null");
    if (tokens.size() < 2 || (!list && tokens.size() != 2)) {
        Fail(valuePlace, "bad value for '" + key + "': expected " + ValueShape(field->kind));
        return false;
    }
    if (!empty) {
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            // A quoted path is refused; references are written as bare words.
            if (tokens[i].quoted) {
                Fail({lineNumber, tokens[i].column},
                     "bad value for '" + key + "': expected " + ValueShape(field->kind));
                return false;
            }
            pending.tokens.push_back(tokens[i].text);
            pending.places.push_back({lineNumber, tokens[i].column});
        }
    }
    component.fields.push_back(std::move(pending));
    return true;
}

// `EVENT TYPE@PATH Operation [argument]`: one binding; the target is resolved with the other
// references, and the operation and argument are checked against the target's type then.
bool SceneFileReader::EventLine(const EventInfo& event, const std::vector<ScenarioToken>& tokens, int lineNumber) {
    Place valuePlace{lineNumber, tokens.size() > 1 ? tokens[1].column : tokens[0].column};
    // The name, the target and the operation make three tokens, and an argument makes four.
    if (tokens.size() < 3 || tokens.size() > 4 || tokens[1].quoted || tokens[2].quoted) {
        Fail(valuePlace, "bad value for '" + event.name + "': expected TYPE@PATH, an operation and maybe an argument");
        return false;
    }
    PendingField pending;
    pending.event = &event;
    pending.place = {lineNumber, tokens[0].column};
    pending.isReference = true;
    pending.tokens.push_back(tokens[1].text);
    pending.places.push_back(valuePlace);
    pending.operation = tokens[2].text;
    // Without a fourth token the value stays empty, which ResolveBinding sees as the kind None.
    if (tokens.size() == 4 && !ParseArgument(tokens[3], pending.value)) {
        Fail({lineNumber, tokens[3].column},
             "bad argument for '" + event.name + "': expected true, false, a number or a quoted string");
        return false;
    }
    objects_.back().components.back().fields.push_back(std::move(pending));
    return true;
}

// The parent's index comes first, so equal names under different parents get different keys: a
// root Canvas is "-1/Canvas", and Score under object 0 is "0/Score".
std::string SceneFileReader::NameKey(int parent, std::string_view name) {
    std::string key = std::to_string(parent);
    key += '/';
    key += name;
    return key;
}

// The key contains the parent, so this must wait until the object's parent line has been read.
// emplace keeps an existing entry, so among siblings with one name the first is found by name and
// the others need a :k step.
void SceneFileReader::IndexObject(int object) {
    firstByName_.emplace(NameKey(objects_[object].parent, objects_[object].name), object);
}

// Walks the names down from the roots, then takes the :k steps by child index. For /Canvas/Score:1
// it finds "-1/Canvas", then Score under that index, and then Score's second child. A missing name
// or an index out of range gives -1.
int SceneFileReader::FindObject(const Reference& reference) const {
    int current = -1;
    for (const std::string& name : reference.path) {
        auto found = firstByName_.find(NameKey(current, name));
        if (found == firstByName_.end()) return -1;
        current = found->second;
    }
    for (const RefStep& step : reference.steps) {
        const std::vector<int>& children = objects_[current].children;
        if (step.index < 0 || step.index >= static_cast<int>(children.size())) return -1;
        current = children[step.index];
    }
    return current;
}

// Turns one written reference into an index pair and appends it to the targets. On failure it
// reports the error and appends nothing.
bool SceneFileReader::ResolveTarget(const PendingField& pending, const std::string& token, Place place, ValueKind kind,
                                    const TypeInfo* element, std::vector<std::pair<int, int>>& targets) {
    // A list may hold null entries: a slot the scene left empty.
    if (token == "null") {
        targets.emplace_back(-1, -1);
        return true;
    }
    Reference reference;
    std::string error;
    bool component = kind == ValueKind::Component || kind == ValueKind::ComponentList;
    if (!Reference::Parse(token, reference, error)) {
        Fail(place, "bad value for '" + pending.Name() + "': " + error);
        return false;
    }
    const Reference* path = &reference;
    if (component) {
        // A component reference must be a type on a path with no further steps, so that what
        // follows can look up the object and the type separately.
        if (reference.base != Reference::Base::TypeOn || !reference.steps.empty() || !reference.on) {
            Fail(place, "bad value for '" + pending.Name() + "': expected TYPE@PATH, not '" + token + "'");
            return false;
        }
        path = reference.on.get();
    }
    if (!IsObjectPath(*path)) {
        Fail(place, "bad value for '" + pending.Name() + "': expected an object path, not '" + token + "'");
        return false;
    }
    int object = FindObject(*path);
    if (object < 0) {
        Fail(place, "dangling reference '" + token + "': no such object in this file");
        return false;
    }
    if (!component) {
        targets.emplace_back(object, -1);
        return true;
    }
    const std::vector<ComponentEntry>& components = objects_[object].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The first component that is or derives from the written type is taken, in the order of
        // the text. Later matches are not considered, even if this one then fails the element
        // check.
        if (!components[i].type->IsA(*reference.type)) continue;
        if (element != nullptr && !components[i].type->IsA(*element)) {
            Fail(place,
                 "bad value for '" + pending.Name() + "': " + components[i].type->name + " is not a " + element->name);
            return false;
        }
        targets.emplace_back(object, static_cast<int>(i));
        return true;
    }
    Fail(place, "dangling reference '" + token + "': the object has no " + reference.type->name);
    return false;
}

// Resolves the target first, because the operation and its argument can only be checked against
// the component found.
bool SceneFileReader::ResolveBinding(PendingField& pending) {
    // Null is caught before ResolveTarget, which would accept it as (-1, -1), and those indexes
    // would then be used below.
    if (pending.tokens[0] == "null" ||
        !ResolveTarget(pending, pending.tokens[0], pending.places[0], ValueKind::Component, nullptr, pending.targets)) {
        if (pending.tokens[0] == "null")
            Fail(pending.places[0], "a binding of '" + pending.Name() + "' needs a target");
        return false;
    }
    const auto [object, index] = pending.targets[0];
    // This is the type of the component found, not the one written before the @, so operations of
    // a derived type can be bound through its base.
    const TypeInfo& type = *objects_[object].components[index].type;
    const OperationInfo* op = type.FindOperation(pending.operation);
    // Counted from the target: one at column 11 with 8 characters and a blank after it puts the
    // operation at column 20.
    Place at{pending.places[0].line, pending.places[0].column + static_cast<int>(pending.tokens[0].size()) + 1};
    if (op == nullptr) {
        Fail(at, "'" + type.name + "' has no operation '" + pending.operation + "'");
        return false;
    }
    ValueKind given = KindOf(pending.value);
    // An int is widened for an operation that takes a float, so 3 can be written for 3.0. The
    // other way round is a mismatch.
    if (given == ValueKind::Int && op->argument == ValueKind::Float) {
        pending.value = static_cast<float>(std::get<int>(pending.value));
        given = ValueKind::Float;
    }
    // A binding written without an argument passes, whatever the operation takes.
    if (given != ValueKind::None && given != op->argument) {
        Fail(at, "'" + type.name + "." + op->name + "' takes " + ValueKindName(op->argument) + ", not " +
                     ValueKindName(given));
        return false;
    }
    return true;
}

// Needs each object indexed and its components listed, since a target may come later in the text
// than the field that names it.
bool SceneFileReader::ResolveReferences() {
    bool ok = true;
    for (ObjectEntry& object : objects_) {
        for (ComponentEntry& component : object.components) {
            for (PendingField& pending : component.fields) {
                if (!pending.isReference) continue;
                if (pending.event != nullptr) {
                    // The call stands before "&& ok", so it still runs after an earlier failure
                    // and each bad reference is reported.
                    ok = ResolveBinding(pending) && ok;
                    continue;
                }
                // Without an element type ResolveTarget checks against the written type alone.
                const TypeInfo* element = pending.field->elementType ? pending.field->elementType() : nullptr;
                for (std::size_t i = 0; i < pending.tokens.size(); ++i) {
                    ok = ResolveTarget(pending, pending.tokens[i], pending.places[i], pending.field->kind, element,
                                       pending.targets) &&
                         ok;
                }
            }
        }
    }
    return ok;
}

// Applies one stored line to a created component, with the index pairs looked up in made and
// components. Both must be filled for the whole scene before the first call.
void SceneFileReader::SetField(Component& target, const PendingField& pending, const std::vector<SceneObject*>& made,
                               const std::vector<std::vector<Component*>>& components) {
    if (pending.event != nullptr) {
        const auto [object, index] = pending.targets[0];
        // targets[0] exists because ResolveBinding fails the read when it finds no target.
        pending.event->bind(target, ComponentRef(components[object][index]), pending.operation, pending.value);
        return;
    }
    Value value = pending.value;
    if (pending.isReference) {
        auto componentAt = [&](const std::pair<int, int>& t) {
            return t.first < 0 ? ComponentRef() : ComponentRef(components[t.first][t.second]);
        };
        switch (pending.field->kind) {
            case ValueKind::Object:
                // No test for -1 is needed: a single 'null' stored no token, so it shows up as
                // empty targets.
                value = pending.targets.empty() ? ObjectRef() : ObjectRef(made[pending.targets[0].first]);
                break;
            case ValueKind::Component:
                value = pending.targets.empty() ? ComponentRef() : componentAt(pending.targets[0]);
                break;
            case ValueKind::ObjectList: {
                std::vector<ObjectRef> list;
                // Empty slots are kept as null handles, so the other entries keep their positions.
                for (const auto& t : pending.targets) list.emplace_back(t.first < 0 ? nullptr : made[t.first]);
                value = std::move(list);
                break;
            }
            // Of the reference kinds only the component list is left for this case.
            default: {
                std::vector<ComponentRef> list;
                for (const auto& t : pending.targets) list.push_back(componentAt(t));
                value = std::move(list);
                break;
            }
        }
    }
    pending.field->set(target, value);
}

// Works in four steps: create the objects with their components, apply the fields served by
// setters, apply the rest with the event bindings, then switch objects off. It changes nothing in
// the reader, so each call creates another set of objects.
void SceneFileReader::Build(Engine& engine) const {
    std::vector<SceneObject*> made(objects_.size(), nullptr);
    std::vector<std::vector<Component*>> components(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const ObjectEntry& entry = objects_[i];
        // The parent is already in made, because its index is lower than this one.
        SceneObject& object = engine.CreateObject(entry.name, entry.parent >= 0 ? made[entry.parent] : nullptr);
        made[i] = &object;
        object.SetTag(entry.tag);
        object.SetLayer(entry.layer);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(entry.position);
        transform.SetLocalRotation(entry.rotation);
        transform.SetLocalScale(entry.scale);
        if (entry.persistent) engine.MarkPersistent(object);
        for (const ComponentEntry& component : entry.components) {
            // Added in entry order, so components[i][c] matches entry.components[c], the index
            // that ResolveTarget stored.
            components[i].push_back(object.AddComponent(*component.type));
        }
    }
    // References point anywhere in the file, so fields are set once every object exists. Fields
    // served by setters go first: a plain field written after them keeps the value the scene
    // gave the member, also one the setter would have clamped.
    for (bool setters : {true, false}) {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const ObjectEntry& entry = objects_[i];
            for (std::size_t c = 0; c < entry.components.size(); ++c) {
                for (const PendingField& pending : entry.components[c].fields) {
                    if (pending.ViaSetter() == setters) SetField(*components[i][c], pending, made, components);
                }
            }
        }
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Comes last, so all fields and bindings are applied before this loop switches anything
        // off.
        if (!objects_[i].active) made[i]->SetActive(false);
    }
}

}  // namespace varn

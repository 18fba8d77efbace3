#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Quat.h"
#include "platform/engine/Value.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Engine;
class Component;
class SceneObject;
class Reference;
struct ScenarioToken;
struct TypeInfo;
struct FieldInfo;
struct EventInfo;

// Where a scene file is wrong and how.
struct SceneFileError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    // "city.scene:12:5: unknown field 'sped' of Door"
    std::string Text() const;
};

// Reads a scene file (docs/scene-format.md). Reading checks the whole file, references
// included, before anything is built: a file with any error builds nothing.
class SceneFileReader {
public:
    SceneFileReader();
    ~SceneFileReader();
    SceneFileReader(const SceneFileReader&) = delete;
    SceneFileReader& operator=(const SceneFileReader&) = delete;

    // False with every error found (in file order) when the text is not a valid scene.
    bool Read(std::string_view file, std::string_view text, std::vector<SceneFileError>& errors);
    // Reads a file from disk; a file that cannot be opened is an error at line 0.
    bool ReadFile(const std::string& path, std::vector<SceneFileError>& errors);
    // Builds what was read into the engine's current scene (inside a build when the caller
    // wants the scene's lifecycle to start only once everything is in place).
    void Build(Engine& engine) const;

    std::size_t ObjectCount() const;
    // The generators a file names (`generator "Roads"`), in file order: code that fills its
    // part of the scene once the file's objects are built.
    const std::vector<std::string>& Generators() const { return generators_; }
    // The generator names a file may use; a name outside them is an error. Without a list, a
    // file may name no generator at all.
    void KnowGenerators(std::vector<std::string> names) { known_ = std::move(names); }

private:
    struct Place {
        int line = 0;
        int column = 0;
    };
    struct PendingField;
    struct ComponentEntry;
    struct ObjectEntry;

    bool ReadLine(std::string_view line, int lineNumber);
    bool GeneratorLine(const std::vector<ScenarioToken>& tokens, int lineNumber);
    bool ObjectLine(const std::vector<ScenarioToken>& tokens, int lineNumber);
    bool FieldLine(const std::vector<ScenarioToken>& tokens, int lineNumber);
    bool EventLine(const EventInfo& event, const std::vector<ScenarioToken>& tokens, int lineNumber);
    bool ResolveReferences();
    bool ResolveBinding(PendingField& pending);
    bool ResolveTarget(const PendingField& pending, const std::string& token, Place place, ValueKind kind,
                       const TypeInfo* element, std::vector<std::pair<int, int>>& targets);
    int FindObject(const Reference& reference) const;
    // Files that reach the object of a name under its parent (-1: the roots) in one look-up,
    // not a walk over every object: the open world has thousands.
    void IndexObject(int object);
    static std::string NameKey(int parent, std::string_view name);
    static void SetField(Component& target, const PendingField& pending, const std::vector<SceneObject*>& made,
                         const std::vector<std::vector<Component*>>& components);
    void Fail(Place place, std::string message);

    std::string file_;
    std::vector<SceneFileError>* errors_ = nullptr;
    std::vector<ObjectEntry> objects_;
    std::vector<std::string> generators_;
    std::vector<std::string> known_;
    std::vector<ScenarioToken> tokens_;
    std::unordered_map<std::string, int> firstByName_;
    int indexed_ =
        0;  // objects before this one are in firstByName_  // one line's, kept so reading a line does not allocate anew
};

}  // namespace varn

#pragma once

#include <string>
#include <vector>

namespace varn {

class Engine;

// One field of a component as a scene file writes it, or why it cannot be written.
struct SceneFieldRecord {
    std::string name;
    std::string value;        // the value as the file writes it (for unexpressed fields: as far as it reads)
    std::string unexpressed;  // empty when the file expresses the field
};

struct SceneComponentRecord {
    std::string type;
    std::string unexpressed;  // empty when a file can create the component
    std::vector<SceneFieldRecord> fields;
};

// One object of a scene in the words of the scene file: what a writer writes and what the
// comparison of two scenes goes through, object by object and field by field.
struct SceneObjectRecord {
    std::string name;
    std::string path;    // how references in the file reach it; empty when they cannot
    std::string parent;  // the parent's path, empty for a root
    bool root = true;
    bool active = true;
    bool persistent = false;
    std::string tag;
    int layer = 0;
    std::string position, rotation, scale;
    std::vector<SceneComponentRecord> components;
};

// What a scene holds right after it was built, before anything of it ran: every object that
// is not kept from an earlier scene, parent first, in the order of the scene's roots.
class SceneRecord {
public:
    static SceneRecord Of(const Engine& engine);

    std::vector<SceneObjectRecord> objects;

    // Field counts that the file cannot express, by reason ("read-only", ...), and the
    // components it cannot create.
    int UnexpressedFieldCount() const;
    int UnexpressedComponentCount() const;
    // "read-only: 12, refers outside the scene: 1" for the notes.
    std::string UnexpressedSummary() const;
    // The differences from another record, one line each, naming the object and the field, at
    // most `limit` of each kind: those of what the file expresses, and those of fields it
    // cannot express (which a loaded scene is not expected to keep).
    void Compare(const SceneRecord& other, std::vector<std::string>& differences,
                 std::vector<std::string>& unexpressedDifferences, std::size_t limit = 50) const;
};

}  // namespace varn

/*
 * Turns a scene record into scene-file text in one pass, appending to a single string: a commented
 * header, the generator lines, then each object in record order with its components and their
 * fields nested by indentation. Properties equal to their defaults are left out. Anything the
 * record marks as unexpressed becomes a line carrying the quoted reason instead of a value.
 */
#include "platform/engine/SceneFileWriter.h"

#include "platform/engine/ScenarioLexer.h"

namespace varn {
namespace {

// A component that is unexpressed as a whole becomes one line, and its fields are not written at
// all.
void WriteComponent(std::string& out, const SceneComponentRecord& component) {
    if (!component.unexpressed.empty()) {
        out += "  unexpressed component " + component.type + " " + ScenarioLexer::Quote(component.unexpressed) + "\n";
        return;
    }
    out += "  component " + component.type + "\n";
    for (const SceneFieldRecord& field : component.fields) {
        if (field.unexpressed.empty()) {
            // The value goes out unquoted, so the record must already hold it in the file's
            // notation.
            out += "    " + field.name + " " + field.value + "\n";
        } else {
            out += "    unexpressed " + field.name + " " + ScenarioLexer::Quote(field.unexpressed) + "\n";
        }
    }
}

void WriteObject(std::string& out, const SceneObjectRecord& object) {
    out += "\nobject " + ScenarioLexer::Quote(object.name) + "\n";
    if (!object.parent.empty()) out += "  parent " + object.parent + "\n";
    if (!object.active) out += "  active false\n";
    if (object.persistent) out += "  persistent true\n";
    if (object.tag != "Untagged") out += "  tag " + ScenarioLexer::Quote(object.tag) + "\n";
    if (object.layer != 0) out += "  layer " + std::to_string(object.layer) + "\n";
    // Defaults are compared as text, not as numbers: "0 0 0" writes nothing, while "0 5 0" or even
    // "0.0 0 0" writes a position line.
    if (object.position != "0 0 0") out += "  position " + object.position + "\n";
    if (object.rotation != "0 0 0 1") out += "  rotation " + object.rotation + "\n";
    if (object.scale != "1 1 1") out += "  scale " + object.scale + "\n";
    for (const SceneComponentRecord& component : object.components) WriteComponent(out, component);
}

}  // namespace

std::string SceneFileWriter::Write(const SceneRecord& record, const std::string& sceneName,
                                   const std::vector<std::string>& generators) {
    // The count covers the whole record, including objects written below only as unexpressed.
    std::string out = "# The scene " + ScenarioLexer::Quote(sceneName) + ", " + std::to_string(record.objects.size()) +
                      " objects.\n# Not expressed: " + record.UnexpressedSummary() + ".\n";
    if (!generators.empty()) out += "\n# Filled in by code once the objects below are built.\n";
    for (const std::string& generator : generators) out += "generator " + ScenarioLexer::Quote(generator) + "\n";
    for (const SceneObjectRecord& object : record.objects) {
        // A child whose parent no path reaches cannot say where it belongs.
        if (!object.root && object.parent.empty()) {
            out += "\nunexpressed object " + ScenarioLexer::Quote(object.name) + " " +
                   ScenarioLexer::Quote("its parent has no path") + "\n";
            // Skipping here drops the object's components too, leaving just its name and the
            // reason.
            continue;
        }
        WriteObject(out, object);
    }
    return out;
}

}  // namespace varn

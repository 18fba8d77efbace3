#pragma once

#include <string>
#include <vector>

namespace varn {

class Engine;
class ModelDirector;
class SceneObject;

// Checks scene objects against the client's model table: every tag must name a rule with a
// model and list stand-in parts that are there to hide; every object that moves as a figure
// or a vehicle (by its controllers or the game's tags) and is built of simple shapes must carry
// a tag, one with an empty kind when it is drawn as its shapes on purpose. Each finding names
// the object by its path and says what is wrong.
class ModelTagAudit {
public:
    explicit ModelTagAudit(const ModelDirector& table) : table_(table) {}

    // One object; findings are added to `out`.
    void Check(const SceneObject& object, std::vector<std::string>& out) const;
    // Every object of the engine's scene (inactive ones too), in one walk, and then every
    // tree the scene's spawners and templates build at run time (built here, once each).
    void CheckScene(Engine& engine, std::vector<std::string>& out) const;

    static std::string PathOf(const SceneObject& object);

private:
    void CheckTag(const SceneObject& object, std::vector<std::string>& out) const;
    void CheckTree(const SceneObject& root, std::vector<std::string>& out) const;

    const ModelDirector& table_;
};

}  // namespace varn

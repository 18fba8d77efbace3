/*
 * Walks the objects of a scene and writes one line of text for each fault in how they are tagged
 * for models. An object with a ModelTag has the tag checked against the rule table and its listed
 * parts checked in the hierarchy; one without a tag is reported if it looks like a figure or
 * vehicle built of shapes. CheckScene also builds the prefabs that spawners and templates refer
 * to, checks each whole tree and destroys it again. Findings are appended to the caller's list, so
 * an empty list stays empty when nothing is wrong.
 */
#include "ModelTagAudit.h"

#include <algorithm>
#include <functional>

#include "animalmode/RandomSpawner.h"
#include "animalmode/Ulk_ThirdPerson.h"
#include "client/models/ModelDirector.h"
#include "missions/TemplateObject.h"
#include "packages/traffic/TrafficSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelTag.h"
#include "vehicles/Varn_PeopleIntial.h"

namespace varn {

namespace {
// What marks an object the game moves as a figure or a vehicle: its controllers, its walkers,
// the seated copies of the forms.
constexpr const char* kMovers[] = {
    "CarController",       "HelicopterController", "TrafficCar",   "gvThirdPersonController", "MeleeAIController",
    "ShooterAIController", "AnimalController",     "NavMeshAgent", "GamePlaySceneSeatedLook",
};

// The game's own tags of figures and vehicles (what its triggers and hits look for).
constexpr const char* kMoverTags[] = {"Player",     "Enemy", "Animal", "Traffic", "carsnatch", "Cars",
                                      "EnterPoint", "Bike",  "Bcycle", "Heli",    "Jet"};

// Climbs from the component's own type through its bases, so a class derived from a listed
// controller counts as that controller too.
bool IsOfType(const Component& component, const char* name) {
    for (const TypeInfo* type = &component.Type(); type != nullptr; type = type->base) {
        if (type->name == name) return true;
    }
    return false;
}

bool IsMover(const SceneObject& object) {
    for (const char* tag : kMoverTags) {
        if (object.CompareTag(tag)) return true;
    }
    // A prefix test: rfind from position 0 can match only at the start, so \"CreatureWolf\" passes
    // and \"WolfCreature\" does not.
    if (object.Tag().rfind("Creature", 0) == 0) return true;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* component = object.ComponentAt(i);
        for (const char* name : kMovers) {
            if (component != nullptr && IsOfType(*component, name)) return true;
        }
    }
    return false;
}

// A simple shape right under the object: what a figure or vehicle of the scenes is built of.
bool HasShapes(const SceneObject& object) {
    // Only direct children count. A mesh on the object itself, or one two levels down, does not
    // make it a figure built of shapes.
    return std::any_of(object.Children().begin(), object.Children().end(),
                       [](const SceneObject* child) { return child->GetComponent<MeshRenderer>() != nullptr; });
}

// How many levels below `root` the object is, or -1 when it is not below it.
int DepthBelow(const SceneObject& object, const SceneObject& root) {
    // A child of the root gives 1 and a grandchild 2. The climb begins at the parent, so the root
    // itself gives -1, like an object from another tree.
    int depth = 0;
    for (const SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        ++depth;
        if (at == &root) return depth;
    }
    return -1;
}

// Each field has its own quotes, so an empty one still shows: a tag with only the kind \"Dog\"
// reads \"Dog\" \"\" \"\".
std::string Said(const ModelTag& tag) {
    return "\"" + tag.kind + "\" \"" + tag.variant + "\" \"" + tag.seat + "\"";
}
}  // namespace

std::string ModelTagAudit::PathOf(const SceneObject& object) {
    std::string path;
    // Each parent goes in front of what is there already, giving \"/Root/Child\" from the top
    // down.
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) path = "/" + at->Name() + path;
    return path;
}

// The object must have a ModelTag, as it is dereferenced unchecked; Check makes sure of that.
// Checking goes on after a finding, so one tag can add several lines.
void ModelTagAudit::CheckTag(const SceneObject& object, std::vector<std::string>& out) const {
    const ModelTag& tag = *object.GetComponent<ModelTag>();
    if (tag.kind.empty()) return;  // drawn as its own shapes, on purpose
    const std::string where = PathOf(object) + ": ";
    if (table_.RuleFor(tag) == nullptr) out.push_back(where + "its tag " + Said(tag) + " has no model");
    if (tag.parts.empty()) out.push_back(where + "its tag lists no stand-in parts");
    for (std::size_t i = 0; i < tag.parts.size(); ++i) {
        const SceneObject* part = tag.parts[i].Get();
        const std::string which = "part " + std::to_string(i) + " of its tag ";
        if (part == nullptr) {
            out.push_back(where + which + "is missing");
            // The checks below dereference the part, so a missing one must end its turn here.
            continue;
        }
        const int depth = DepthBelow(*part, object);
        // Below 1 catches the -1 of a part outside this object's tree, and also the object listed
        // as its own part. The upper limit is the depth constant of ModelDirector.
        if (depth < 1 || depth > ModelDirector::kRootSearchDepth) {
            out.push_back(where + which + "(" + PathOf(*part) + ") is not within " +
                          std::to_string(ModelDirector::kRootSearchDepth) + " levels below it");
        } else if (part->GetComponent<MeshRenderer>() == nullptr) {
            out.push_back(where + which + "(" + PathOf(*part) + ") draws nothing");
        }
    }
}

void ModelTagAudit::Check(const SceneObject& object, std::vector<std::string>& out) const {
    if (object.GetComponent<ModelTag>() != nullptr) {
        CheckTag(object, out);
    } else if (IsMover(object) && HasShapes(object)) {
        out.push_back(PathOf(object) + ": a figure or vehicle built of shapes, with no model tag");
    }
}

// Visits the root and then everything under it, which a freshly built prefab needs because its
// parts can carry tags of their own.
void ModelTagAudit::CheckTree(const SceneObject& root, std::vector<std::string>& out) const {
    Check(root, out);
    for (const SceneObject* child : root.Children()) CheckTree(*child, out);
}

// Works in two passes. The visit checks the objects already present and gathers the prefabs they
// name; building waits until the visit is over, so no objects are added while it is under way.
void ModelTagAudit::CheckScene(Engine& engine, std::vector<std::string>& out) const {
    std::vector<PrefabRef> spawned;
    // Skips empty references and prefabs already gathered, so one shared by several spawners is
    // built and reported once.
    const auto keep = [&](const PrefabRef& prefab) {
        if (prefab != nullptr && std::find(spawned.begin(), spawned.end(), prefab) == spawned.end())
            spawned.push_back(prefab);
    };
    engine.VisitObjects(true, [&](SceneObject& object) {
        Check(object, out);
        if (const auto* copy = object.GetComponent<TemplateObject>()) keep(copy->prefab);
        if (const auto* traffic = object.GetComponent<TrafficSystem>()) {
            for (const PrefabRef& car : traffic->carTemplates) keep(car);
        }
        if (const auto* people = object.GetComponent<Varn_PeopleIntial>()) {
            for (const PrefabRef& person : people->land_enemies) keep(person);
        }
        if (const auto* combat = object.GetComponent<Ulk_ThirdPerson>()) {
            for (const PrefabRef& enemy : combat->enemyTemplates) keep(enemy);
        }
        if (const auto* spawner = object.GetComponent<RandomSpawner>()) {
            for (const PrefabRef& enemy : spawner->EnemyTemplates) keep(enemy);
        }
        return true;
    });
    for (const PrefabRef& prefab : spawned) {
        SceneObject& built = prefab->Build(engine);
        CheckTree(built, out);
        // The copy was made only for checking and is handed back to the engine for destruction
        // before the next one is built.
        engine.Destroy(built);
    }
}

}  // namespace varn

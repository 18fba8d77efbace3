#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/TestMain.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "scenes/GameScenes.h"

namespace varn::test {
namespace {

// Every component type a scene of the game is made of: the types of its objects (inactive
// ones too) after its first frame, with their registered bases.
std::set<std::string> TypesInScene(int index) {
    std::set<std::string> names;
    Engine engine;
    engine.SetBuildList(BuildGameScenes());
    if (!engine.LoadSceneNow(index)) return names;
    engine.Step(1.0f / 60);
    std::vector<Component*> components;
    engine.FindObjectsOfType<Component>(components, true);
    for (const Component* component : components) {
        for (const TypeInfo* type = &component->Type(); type != nullptr; type = type->base) names.insert(type->name);
    }
    return names;
}

// Scenario scripts, bindings and the services name component types that may not have been
// made yet; they find them only when the command's registration listed them. A type that a
// scene uses but that no registration function lists shows up here.
TEST(RegistrationTest, EveryTypeTheScenesUseWasRegisteredBeforeAnyWasMade) {
    const BuildList scenes = BuildGameScenes();
    const std::vector<std::string>& registered = TypesRegisteredAtStart();
    int scenesSeen = 0;
    for (int index = 0; index < scenes.Count(); ++index) {
        if (!scenes.Has(index)) continue;
        ++scenesSeen;
        for (const std::string& name : TypesInScene(index)) {
            EXPECT_TRUE(std::find(registered.begin(), registered.end(), name) != registered.end())
                << name << " (in scene " << scenes.NameOf(index) << ") is missing from its library's registration";
        }
    }
    EXPECT_GT(scenesSeen, 1);
}

}  // namespace
}  // namespace varn::test

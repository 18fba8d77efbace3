/*
 * Assembles the list of scenes the game can build, tying each scene's index and name to the
 * builder that produces it. BuildGameScenes fills a local list in three steps: scenes whose
 * builder comes from SceneFiles, gameplay scenes built by their own static functions, then the
 * test scenes. It returns that list by value, so each call starts from an empty one.
 */
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/AnimalLevelScene.h"
#include "scenes/AnimalLoadingScene.h"
#include "scenes/AnimalSelectionScene.h"
#include "scenes/ConsentSplashScene.h"
#include "scenes/FrontEndTestScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneStarter.h"
#include "scenes/HeroSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ModeWeatherScene.h"
#include "scenes/RunnerTestScene.h"
#include "scenes/SceneFiles.h"
#include "scenes/ServicesTestScene.h"
#include "scenes/TraversalTestScene.h"

namespace varn {
namespace {

// The test scenes stay code: they exist for tests, which build exactly what they check.
void AddTestScenes(BuildList& list) {
    list.Add(FrontEndTestScene::kIndex, FrontEndTestScene::kName, &FrontEndTestScene::Build);
    list.Add(ServicesTestScene::kIndex, ServicesTestScene::kName, &ServicesTestScene::Build);
    list.Add(TraversalTestScene::kIndex, TraversalTestScene::kName, &TraversalTestScene::Build);
    // The index is a literal here, not a kIndex constant, so renumbering this scene means editing
    // this line.
    list.Add(99, RunnerTestScene::kName, &RunnerTestScene::Build);
}

}  // namespace

BuildList BuildGameScenes() {
    BuildList list;
    // The braced list compiles only while every pair deduces to the same type, so a scene added
    // here needs kIndex and kName declared with the same types as the others.
    for (const auto& [index, name] : {std::pair{ConsentSplashScene::kIndex, ConsentSplashScene::kName},
                                      std::pair{MainMenuScene::kIndex, MainMenuScene::kName},
                                      std::pair{ModeWeatherScene::kIndex, ModeWeatherScene::kName},
                                      std::pair{HeroSelectionScene::kIndex, HeroSelectionScene::kName},
                                      std::pair{AnimalLoadingScene::kIndex, AnimalLoadingScene::kName},
                                      std::pair{AnimalSelectionScene::kIndex, AnimalSelectionScene::kName},
                                      std::pair{AnimalLevelScene::kIndex, AnimalLevelScene::kName}}) {
        // The builder is made from the name alone, so the name decides what gets built and the
        // index plays no part in it.
        list.Add(index, name, SceneFiles::Builder(name));
    }
    list.Add(GamePlayScene::kIndex, GamePlayScene::kName, &GamePlayScene::Build);
    // One class supplies two entries, each with its own index, name and build function.
    list.Add(GamePlaySceneStarter::kInCarIndex, GamePlaySceneStarter::kInCarName, &GamePlaySceneStarter::BuildInCar);
    list.Add(GamePlaySceneStarter::kInHelicopterIndex, GamePlaySceneStarter::kInHelicopterName,
             &GamePlaySceneStarter::BuildInHelicopter);
    AddTestScenes(list);
    return list;
}

}  // namespace varn

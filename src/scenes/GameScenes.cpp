/*
 * Builds the table that ties each scene's build index and name to the static function that fills
 * the scene. The functions are handed over as pointers and are not called directly here. The names
 * matter outside the list too: the main menu and the hero selection screen reach each other by
 * passing kName to LoadScene, so both places rely on the same constant.
 */
#include "scenes/GameScenes.h"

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
#include "scenes/ServicesTestScene.h"
#include "scenes/TraversalTestScene.h"

namespace varn {

BuildList BuildGameScenes() {
    BuildList list;
    list.Add(ConsentSplashScene::kIndex, ConsentSplashScene::kName, &ConsentSplashScene::Build);
    list.Add(MainMenuScene::kIndex, MainMenuScene::kName, &MainMenuScene::Build);
    list.Add(ModeWeatherScene::kIndex, ModeWeatherScene::kName, &ModeWeatherScene::Build);
    list.Add(HeroSelectionScene::kIndex, HeroSelectionScene::kName, &HeroSelectionScene::Build);
    list.Add(GamePlayScene::kIndex, GamePlayScene::kName, &GamePlayScene::Build);
    list.Add(AnimalLoadingScene::kIndex, AnimalLoadingScene::kName, &AnimalLoadingScene::Build);
    list.Add(AnimalSelectionScene::kIndex, AnimalSelectionScene::kName, &AnimalSelectionScene::Build);
    list.Add(AnimalLevelScene::kIndex, AnimalLevelScene::kName, &AnimalLevelScene::Build);
    // Test scenes, at indices the game never loads.
    list.Add(GamePlaySceneStarter::kInCarIndex, GamePlaySceneStarter::kInCarName, &GamePlaySceneStarter::BuildInCar);
    // GamePlaySceneStarter has two builders, so its entries use separate index and name constants
    // instead of the usual kIndex and kName.
    list.Add(GamePlaySceneStarter::kInHelicopterIndex, GamePlaySceneStarter::kInHelicopterName,
             &GamePlaySceneStarter::BuildInHelicopter);
    list.Add(FrontEndTestScene::kIndex, FrontEndTestScene::kName, &FrontEndTestScene::Build);
    list.Add(ServicesTestScene::kIndex, ServicesTestScene::kName, &ServicesTestScene::Build);
    list.Add(TraversalTestScene::kIndex, TraversalTestScene::kName, &TraversalTestScene::Build);
    // The index is a literal here, unlike in the other entries, so searching the scene classes for
    // taken indices will not turn up 99.
    list.Add(99, RunnerTestScene::kName, &RunnerTestScene::Build);
    return list;
}

}  // namespace varn

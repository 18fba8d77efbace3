#include "scenes/GameScenes.h"

#include "scenes/RunnerTestScene.h"

namespace varn {

BuildList BuildGameScenes() {
    BuildList list;
    // Until the game's own scenes are here, the runner's test scene is all there is.
    list.Add(0, RunnerTestScene::kName, &RunnerTestScene::Build);
    return list;
}

}  // namespace varn

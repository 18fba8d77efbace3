#pragma once

#include "platform/engine/BuildList.h"

namespace varn {

// The game's build list: every scene the game loads, by build index and name. The menu scenes,
// the animal mode and the open world come from their scene files (SceneFiles); the test scenes
// are built in code. The runner's own test scene is in it too, at an index the game never loads.
BuildList BuildGameScenes();

}  // namespace varn

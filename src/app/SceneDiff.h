#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/BuildList.h"
#include "platform/engine/SceneRecord.h"

namespace varn {

class Engine;

// What a scene built from its file lacks or holds differently from the same scene built by its
// C++ builder: `varn scene diff NAME FILE`. Both are built in fresh engines and compared at three
// moments, object by object (paired by path) and field by field:
//   - as built, before anything ran: the reflected fields (read-only ones included) and what
//     the reflection does not see but the engine's own types hold (animator controllers, meshes,
//     materials, sprites, terrain data, the render settings);
//   - after the first frame: what the components made of that at start (templates copied,
//     lists read);
//   - after a number of frames: objects spawned or gone, and how the two runs drifted apart.
class SceneDiff {
public:
    struct Stage {
        std::string name;
        std::size_t objectsByCode = 0, objectsFromFile = 0;
        // "TYPE.FIELD" (with "(read-only)" or "(unreflected)"), "TYPE (component)", "object
        // only built by code: NAME", ...: how many objects differ that way.
        std::map<std::string, int> counts;
        std::vector<std::string> lines;  // one per difference, naming the object
    };

    // Builds `name` by its builder and `file` by the scene reader; false with an error when
    // either cannot be built.
    static bool Run(const BuildList& scenes, const std::string& name, const std::string& file, long long frames,
                    std::vector<Stage>& out, std::string& error);

    // A record of the engine's scene with the unreflected state appended to each object.
    static SceneRecord RecordWithUnreflected(const Engine& engine);
    static Stage Compare(const std::string& stageName, const SceneRecord& byCode, const SceneRecord& fromFile);
};

}  // namespace varn

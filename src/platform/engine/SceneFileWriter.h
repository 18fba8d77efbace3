#pragma once

#include <string>
#include <vector>

#include "platform/engine/SceneRecord.h"

namespace varn {

// Writes a scene record as a scene file (docs/scene-format.md). What the format cannot express
// is written as `unexpressed` lines, which a reader passes over.
class SceneFileWriter {
public:
    // `generators` are written first, one `generator "NAME"` line each.
    static std::string Write(const SceneRecord& record, const std::string& sceneName,
                             const std::vector<std::string>& generators = {});
};

}  // namespace varn

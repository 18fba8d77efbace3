#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varn {

// The graphics quality level of the current engine: 0 "Very Low", 1 "Low", 2 "Medium"
// (the level at start), 3 "High", 4 "Very High", 5 "Ultra". A level outside the range is
// reported and the nearest one is used.
class QualitySettings {
public:
    static int GetQualityLevel();
    // applyExpensiveChanges is accepted for callers that pass it; headless nothing is
    // expensive to apply.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    // By exact name; an unknown name is reported and changes nothing.
    static bool SetQualityLevelByName(std::string_view name);
    static const std::vector<std::string>& Names();
    static int LevelCount();
    // Called after every change with the new level.
    static void AddChangeListener(std::function<void(int)> listener);
};

}  // namespace varn

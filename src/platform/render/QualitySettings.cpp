/*
 * Static access to the quality level held by the current render world; nothing is stored here, so
 * results follow whichever world is current.
 */
#include "platform/render/QualitySettings.h"

#include "platform/app/Journal.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderWorld.h"

namespace varn {

int QualitySettings::GetQualityLevel() {
    return RenderWorld::Current().QualityLevel();
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // The quality setting is one of the calls to the platform that scenarios check.
    Journal::Call("app.quality", level);
    // The journal entry above holds the level as requested, before the world handles it.
    RenderWorld::Current().SetQualityLevel(level);
}

bool QualitySettings::SetQualityLevelByName(std::string_view name) {
    const std::vector<std::string>& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            // The position in the list is the level, so "High" gives 3. Going through
            // SetQualityLevel means changes by name are journalled too.
            SetQualityLevel(static_cast<int>(i));
            return true;
        }
    }
    Log::Error("no quality level is named '" + std::string(name) + "'");
    return false;
}

const std::vector<std::string>& QualitySettings::Names() {
    return RenderWorld::Current().QualityNames();
}

int QualitySettings::LevelCount() {
    return static_cast<int>(Names().size());
}

void QualitySettings::AddChangeListener(std::function<void(int)> listener) {
    RenderWorld::Current().AddQualityListener(std::move(listener));
}

}  // namespace varn

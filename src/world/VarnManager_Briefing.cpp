/*
 * Gives read access to the panels, mission texts, icons and widgets the manager holds for a
 * briefing, and forwards one button press to MobileOn.
 */
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/VarnManager.h"

namespace varn {

const ObjectRef& VarnManager::BriefingFade() const {
    return fadeimage;
}
const ObjectRef& VarnManager::MissionLoadingPanel() const {
    return LoadingInstMission;
}
const ObjectRef& VarnManager::SceneLoadingPanel() const {
    return SceneLoading;
}
// The caller gets a reference to the manager's own list, so it sees later changes and must not
// outlive the manager.
const std::vector<std::string>& VarnManager::MissionStatements() const {
    return Missionstatement;
}
const std::vector<std::shared_ptr<Sprite>>& VarnManager::MissionIcons() const {
    return missionIcon;
}
Text* VarnManager::StatementText() const {
    return missiontext.Get();
}
Image* VarnManager::IconImage() const {
    return Icon.Get();
}
void VarnManager::PressPhoneButton() {
    MobileOn();
}

}  // namespace varn

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace varn {

class Image;
class Text;

// What a mission trigger shows on its way into a mission: the fade, the loading panels, and
// the briefing's statement and icon for each mission. The open world's manager owns these (the
// scene wires them onto it) and offers them through this interface, so that the missions do
// not stand on the world folder.
class MissionBriefing {
public:
    // The briefing of the live world manager, or null while no open world is loaded.
    static MissionBriefing* Current();

    virtual const ObjectRef& BriefingFade() const = 0;
    virtual const ObjectRef& MissionLoadingPanel() const = 0;
    virtual const ObjectRef& SceneLoadingPanel() const = 0;
    virtual const std::vector<std::string>& MissionStatements() const = 0;
    virtual const std::vector<std::shared_ptr<Sprite>>& MissionIcons() const = 0;
    virtual Text* StatementText() const = 0;
    virtual Image* IconImage() const = 0;
    // Works the phone's button, as a tap on it does.
    virtual void PressPhoneButton() = 0;

protected:
    ~MissionBriefing() = default;
};

}  // namespace varn

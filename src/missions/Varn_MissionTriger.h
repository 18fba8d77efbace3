#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// A mission start point in the city, or the phone's entry into the mission list: either way the
// mission is announced (saved "Missions", the fade) and briefed 2 s later. Holds the announcement
// and the offer panel.
class Varn_MissionTriger : public Component {
    VARN_COMPONENT(Varn_MissionTriger)

    // The value of the phone's list entry that starts nothing.
    static constexpr int kNoMission = 15;
    static constexpr float kBriefingDelaySeconds = 2.0f;

    static Ref<Varn_MissionTriger> ins;

    ObjectRef MissionPanel;
    // The name this start point's own object must bear.
    std::string namemodel;
    // The mission index this start point starts.
    int nameint = 0;

    void OnCreate() override;
    // The hero or a car entering a start point named `namemodel` announces its mission.
    void OnTriggerEnter(Collider& other) override;

    // From the phone's mission list: writes "Missions", fades, closes the phone and briefs the
    // mission 2 s later. The value 15 does nothing.
    void mblmission(int nameint);
    // The briefing, 2 s after the announcement.
    void mission();
    void missionfunction();
    // Hides the offer panel and drops a pending briefing.
    void off();
};

}  // namespace varn

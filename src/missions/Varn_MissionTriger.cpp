/*
 * Turns the entry into a start point, or a choice on the phone, into a mission briefing. Both
 * paths save the mission index, raise the fade and schedule `mission`, which swaps the fade for
 * the loading panel and lets missionfunction fill in text and icon. The index travels only through
 * the saved `Missions` key, so a second announcement within the delay changes what the first one
 * briefs.
 */
#include "missions/Varn_MissionTriger.h"

#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/MissionBriefing.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varn {

namespace {
void SetActive(const ObjectRef& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

Ref<Varn_MissionTriger> Varn_MissionTriger::ins;

void Varn_MissionTriger::OnCreate() {
    ins = Ref<Varn_MissionTriger>(this);
}

void Varn_MissionTriger::OnTriggerEnter(Collider& other) {
    const SceneObject& entering = other.Object();
    if (!entering.CompareTag("Player") && !entering.CompareTag("Cars")) return;
    if (Object().Name() != namemodel) return;
    keys::Write(keys::Missions, nameint);
    if (MissionBriefing* briefing = MissionBriefing::Current()) SetActive(briefing->BriefingFade(), true);
    Invoke("mission", kBriefingDelaySeconds);
}

void Varn_MissionTriger::mblmission(int missionIndex) {
    // Tested before the write, so the empty choice leaves the saved mission as it was.
    if (missionIndex == kNoMission) return;
    keys::Write(keys::Missions, missionIndex);
    MissionBriefing* briefing = MissionBriefing::Current();
    if (briefing != nullptr) {
        SetActive(briefing->BriefingFade(), true);
        briefing->PressPhoneButton();
    }
    Invoke("mission", kBriefingDelaySeconds);
}

void Varn_MissionTriger::mission() {
    if (MissionBriefing* briefing = MissionBriefing::Current()) {
        SetActive(briefing->MissionLoadingPanel(), true);
        // Lowering the fade here clears the screen even when missionfunction finds no text or icon
        // and returns early.
        SetActive(briefing->BriefingFade(), false);
    }
    missionfunction();
}

void Varn_MissionTriger::missionfunction() {
    MissionBriefing* briefing = MissionBriefing::Current();
    if (briefing == nullptr) return;
    const int missionIndex = keys::Read(keys::Missions);
    const std::string* statement =
        ListEntry(briefing->MissionStatements(), missionIndex, "Missionstatement", keys::Missions.name);
    const auto* icon = ListEntry(briefing->MissionIcons(), missionIndex, "missionIcon", keys::Missions.name);
    // Text and icon are shown together or not at all: with 9 statements and 8 icons, index 8
    // leaves the panel closed.
    if (statement == nullptr || icon == nullptr) return;
    // Needed when this operation is run by itself, without `mission` before it.
    SetActive(briefing->BriefingFade(), false);
    SetActive(briefing->SceneLoadingPanel(), true);
    if (Text* text = briefing->StatementText()) text->text = *statement;
    if (Image* image = briefing->IconImage()) image->sprite = *icon;
}

void Varn_MissionTriger::off() {
    SetActive(MissionPanel, false);
    CancelInvoke();
}

VARN_REGISTER(Varn_MissionTriger, Component) {
    type.Field("MissionPanel", &Varn_MissionTriger::MissionPanel);
    type.Field("namemodel", &Varn_MissionTriger::namemodel);
    type.Field("nameint", &Varn_MissionTriger::nameint);
    type.Operation("mblmission", &Varn_MissionTriger::mblmission);
    type.Operation("mission", &Varn_MissionTriger::mission);
    type.Operation("missionfunction", &Varn_MissionTriger::missionfunction);
    type.Operation("off", &Varn_MissionTriger::off);
    type.Instance(&Varn_MissionTriger::ins);
}

}  // namespace varn

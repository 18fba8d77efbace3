#pragma once

// Steps the mission components share: clearing the open world before a mission, putting the
// hero back after one, and the money of a pass, a failure and a pickup. Every step skips an
// absent object, as the game skips any missing part; an index from the store that falls
// outside its list is logged with the key's name.

#include "platform/engine/Ref.h"

namespace varn {

class SceneObject;
class WorldRig;

namespace mission_steps {

inline constexpr float kEndDelaySeconds = 2.0f;
inline constexpr int kPassReward = 100;
inline constexpr int kPickupReward = 10;

void SetActive(const ObjectRef& object, bool active);
void SetActive(SceneObject* object, bool active);

// Deactivates the hero, every vehicle with its camera and controls, then the "Missions"
// group, logging each group as it goes.
void ClearStage(WorldRig& world);
// Deactivates every entry of the current form's boarding prompts.
void HideEnterButtons();
// The current hero body and camera rig ("MyPlayer"), null when missing.
SceneObject* HeroBody(WorldRig& world);
SceneObject* HeroRig(WorldRig& world);
// Puts the current hero body at HeroPos[p] with p drawn from 0..choices-1; with
// `activate` its body and rig come on too. The off-screen indicator follows the hero camera.
void PlaceHero(WorldRig& world, int choices, bool activate);
// "dimond" and "gold" each change by `amount`, then the labels refresh.
void AddMoney(WorldRig& world, int amount);
// The pickup reward: "gold" then "dimond" +10 and the "+10" cue.
void CollectCash(WorldRig& world);
// Starts the open-world music again, switching its object back on first (a mission turns the
// object off, and a source on an inactive object cannot play).
void ResumeWorldMusic(WorldRig& world);
// The interstitial shown before a mission is done with.
void ClearMissionLoading();

}  // namespace mission_steps
}  // namespace varn

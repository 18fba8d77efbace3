#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

namespace varn {

class Text;

// What every screen of the front end does the same way: show and hide scene objects that may
// be missing from a scene, write labels, and reach the advertising and analytics wrappers,
// which a scene may lack too.
namespace screen {

void Show(const ObjectRef& object, bool active);
void ShowAll(const std::vector<ObjectRef>& objects, bool active);
// Entry `index` of a list; an index past the list logs an error naming the list and the index.
void ShowEntry(const std::vector<ObjectRef>& objects, int index, bool active, std::string_view listName);
void SetLabel(const Ref<Text>& label, std::string_view text);
// The two currency balances, as decimal integers.
void ShowBalances(const Ref<Text>& dimond, const Ref<Text>& gold);

// An interstitial is shown only when the ad wrapper is alive and ads are not disabled.
bool AdsAllowed();
void ShowInterstitial();
void LogEvent(const std::string& event);
// Chooses what the next rewarded video grants.
void RewardPrefSet(int rewardNo);

}  // namespace screen
}  // namespace varn

namespace varn::screen {

// A scene-object field, or an entry of a list field, of the open world's manager (reached by
// name: the world stands on this library). Empty when the manager or the field is missing.
ObjectRef WorldObject(std::string_view field);
ObjectRef WorldListEntry(std::string_view field, int index);
void ShowWorldObject(std::string_view field, bool active);

}  // namespace varn::screen

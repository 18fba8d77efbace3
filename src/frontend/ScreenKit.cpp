/*
 * Gives screens null-tolerant helpers for showing objects, writing labels and reaching the ad and
 * analytics services. Most helpers resolve a reference on each call and do nothing when it is
 * empty, so callers need no checks of their own. The second half reads fields of the world manager
 * by name through the type registry and hands back plain object references, which feed the same
 * Show helper.
 */
#include "frontend/ScreenKit.h"

#include "keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/FirebaseHandler.h"

namespace varn::screen {
namespace {
// Only this value of the RemoveAds key turns ads off; any other, 0 included, leaves them allowed.
constexpr int kAdsDisabled = 1;
}

void Show(const ObjectRef& object, bool active) {
    if (SceneObject* shown = object.Get()) shown->SetActive(active);
}

void ShowAll(const std::vector<ObjectRef>& objects, bool active) {
    for (const ObjectRef& object : objects) Show(object, active);
}

// The index is checked before the cast to size_t, where a negative number would become a huge one.
void ShowEntry(const std::vector<ObjectRef>& objects, int index, bool active, std::string_view listName) {
    if (index < 0 || index >= static_cast<int>(objects.size())) {
        Log::Error(std::string(listName) + ": no entry " + std::to_string(index) + " (the list has " +
                   std::to_string(objects.size()) + ")");
        return;
    }
    Show(objects[static_cast<std::size_t>(index)], active);
}

void SetLabel(const Ref<Text>& label, std::string_view text) {
    // Assigned in place: a label rewritten every frame keeps its buffer.
    if (Text* shown = label.Get()) shown->text.assign(text.data(), text.size());
}

void ShowBalances(const Ref<Text>& dimond, const Ref<Text>& gold) {
    // Both balances are read from the store on each call, so call this again after a balance
    // changes.
    SetLabel(dimond, std::to_string(keys::Read(keys::dimond)));
    SetLabel(gold, std::to_string(keys::Read(keys::gold)));
}

bool AdsAllowed() {
    // The instance test comes first, and ShowInterstitial relies on it before it dereferences the
    // instance.
    return AdsManager::instance && keys::Read(keys::RemoveAds) != kAdsDisabled;
}

void ShowInterstitial() {
    if (AdsAllowed()) AdsManager::instance->ShowInterstitial();
}

void LogEvent(const std::string& event) {
    if (FirebaseHandler* analytics = FirebaseHandler::instance.Get()) analytics->LogEvent(event);
}

void RewardPrefSet(int rewardNo) {
    // The reward number lives in the store: writing it here is what the gift setter does, and
    // it works in screens that carry no gift setter.
    keys::Write(keys::RewardNo, rewardNo);
}

}  // namespace varn::screen

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "services/GameHooks.h"

namespace varn::screen {
namespace {

// Looks the field up in the manager's registered type and returns its value. A missing manager,
// unknown field or field without a getter gives a default Value, which the callers turn into an
// empty reference.
Value WorldField(std::string_view field) {
    Component* world = GameHooks::Instance("VarnManager");
    if (world == nullptr) return {};
    const FieldInfo* info = world->Type().FindField(field);
    if (info == nullptr || !info->get) return {};
    return info->get(*world);
}

}  // namespace

ObjectRef WorldObject(std::string_view field) {
    Value value = WorldField(field);
    // A field of another type than a single object also ends in an empty reference.
    if (const ObjectRef* object = std::get_if<ObjectRef>(&value)) return *object;
    return {};
}

// Unlike ShowEntry, this logs nothing for a bad index: a missing field, a field that is not a list
// and an index out of range all give an empty reference.
ObjectRef WorldListEntry(std::string_view field, int index) {
    Value value = WorldField(field);
    const auto* list = std::get_if<std::vector<ObjectRef>>(&value);
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return {};
    // Returned as a copy, since the list belongs to the local value and ends with this call.
    return (*list)[static_cast<std::size_t>(index)];
}

void ShowWorldObject(std::string_view field, bool active) {
    Show(WorldObject(field), active);
}

}  // namespace varn::screen

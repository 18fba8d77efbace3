#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// The creature selection: pick one of five creatures (saved "MyPlayer"), unlock a locked one
// through the ad wrapper, continue to the loading scene or go back to the menu.
class MorvaPlayerSelection : public Component {
    VARN_COMPONENT(MorvaPlayerSelection)

    static constexpr int kCreatureCount = 5;
    static constexpr int kFirstVisitCreature = 3;
    static constexpr int kLoadingScene = 3;
    static constexpr int kMenuScene = 1;
    static constexpr float kLoadingSeconds = 5.0f;

    std::vector<ObjectRef> SelectedPlayer;
    std::vector<ObjectRef> Players;
    std::vector<ObjectRef> RewardButtons;
    ObjectRef NextBtn;
    ObjectRef RewardedBtn;
    ObjectRef loadingSelection;
    ObjectRef characterSelection;
    std::vector<ObjectRef> ButtonPos;

    void OnEnable() override;

    void CharacterSelection(int PlayerNo);
    void PlayerSelectionNext();
    void PlayerUnlockByVideo();
    void PlayerSelectionNextRewarded();
    void PlayerSelectionBack();

    int PlayerInfo() const { return playerInfo_; }
    static bool Unlocked(int creature);

private:
    void Attach(const ObjectRef& button, int creature);
    void ShowOnly(int creature);
    void OfferContinue(int creature);
    void OfferUnlock(int creature);
    Sequence LoadLater();

    int playerInfo_ = 0;
};

}  // namespace varn

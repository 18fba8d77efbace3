#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AdsManager;
namespace keys {
struct IntKey;
}
class Text;

// The main menu: the balances, the free-coin video, the store links, the exit dialog and the
// animal-mode creature unlocks. Its first start on a fresh install writes the first-run
// defaults (quality and the three volumes).
class Varn_MMenu : public Component {
    VARN_COMPONENT(Varn_MMenu)

    static constexpr int kFirstRunQuality = 3;
    static constexpr int kFreeCoinReward = 10;
    static constexpr int kFreeCoinAmount = 100;

    static Ref<Varn_MMenu> ins;

    ObjectRef MainMenuPanel;
    ObjectRef SettingPanel;
    Ref<Text> EarnDimond;
    Ref<Text> EarnGold;
    ObjectRef Diamond;
    ObjectRef Gold;
    Ref<AudioSource> source;
    std::vector<AudioClipRef> clip;  // entry 0: the menu music
    Ref<AdsManager> mediation;
    ObjectRef RewardLoading;
    // The loading panel's visual; a scene that leaves it empty has it as the panel's child 0.
    ObjectRef RewardLoadingVisual;

    void OnEnable() override;
    void OnStart() override;

    void AddMoney();
    void ShowAds();
    void AdInter();
    void Rateus();
    void MoreGames();
    void ExistYes();
    void Drive();
    void LanguageFlagSelect(int index);
    void FreeCoinClick();
    void FreeCoinReward();

    void PlayerSelectionRewarded();
    void PlayerSelectionNextRewarded();
    void PlayerSelectionRewarded1();
    void PlayerSelectionRewarded2();
    void PlayerUnlock();
    void PlayerUnlockByVideo();
    void PlayerUnlock1();
    void PlayerUnlock2();

private:
    void ShowRewardLoading();
    void Unlock(const keys::IntKey& key);
};

}  // namespace varn

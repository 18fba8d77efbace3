#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AdsManager;
class Material;
class Text;
class Texture;

// The hero-selection screen: the current hero form on a turntable, its six skins (skin 0
// free, 1 to 5 bought with both currencies or unlocked by a video) and, for forms 0 to 2, one
// accessory of six at a time. Choices go to the saved store; the skin goes on the form's shared
// body material, which the hero in the city wears too.
class Varn_SquirrelSelection : public Component {
    VARN_COMPONENT(Varn_SquirrelSelection)

    static constexpr int kForms = 5;
    static constexpr int kSlots = 6;
    static constexpr int kHeroTextureReward = 8;
    static constexpr int kFreeCoinReward = 9;
    static constexpr int kFreeCoinAmount = 100;

    static Ref<Varn_SquirrelSelection> ins;

    ObjectRef Env;
    std::vector<ObjectRef> HeroAccessories, YetiHeroAccessories, BullHeroAccessories;
    std::vector<std::shared_ptr<Texture>> HeroBodyTexture, YetiHeroBodyTexture, BullHeroBodyTexture, TigerbodyTexture,
        Tiger2bodyTexture;
    std::vector<std::shared_ptr<Material>> HeroMaterial, YetiHeroMaterial, BullHeroMaterial, TigerMaterial,
        Tiger2Material;
    std::vector<ObjectRef> herotick, Yetiherotick, Bullherotick, Tigertick, Tiger2tick;
    std::vector<ObjectRef> AccessoriesTick, YetiAccessoriesTick, BullAccessoriesTick;
    int herono = 0;
    // Accessory flags in slot order: round hat, evil hat, face mask, cool hat, shark hat, shoes.
    bool RoundHat = false, EvilHat = false, FaceMask = false, CoolHat = false, Sharkhat = false, EvilShoe = false;
    bool YetiRoundHat = false, YetiEvilHat = false, YetiFaceMask = false, YetiCoolHat = false, YetiSharkhat = false,
         YetiEvilShoe = false;
    bool BullRoundHat = false, BullEvilHat = false, BullFaceMask = false, BullCoolHat = false, BullSharkhat = false,
         BullEvilShoe = false;
    std::vector<int> dimondrequired, goldrequired;
    Ref<Text> EarnDimond, EarnGold;
    ObjectRef Gold, Diamond;
    ObjectRef FreeCoinBtn;
    std::vector<ObjectRef> TextureWatchbtn, TextureClaimBtn, Applybtn;
    ObjectRef LowCashPanel;
    ObjectRef RewardConvas;
    // The claim overlay's visual; a scene that leaves it empty has it as the overlay's child 0.
    ObjectRef RewardConvasVisual;
    ObjectRef RewardLoading;
    ObjectRef PanelMorva, PanelYeti, PanelBull, PanelTiger, PanelTiger2;
    ObjectRef PlayerMorva, PlayerYeti, PlayerBull, PlayerTiger, PlayerTiger2;
    Ref<AdsManager> mediation;
    std::vector<std::shared_ptr<Texture>> BoatTextue;  // 0 plain shoes, 1 evil shoes

    void OnCreate() override;
    void OnEnable() override;

    void SelectPlayer();
    void HeroTextureApply(int herovalue);
    void HeroTextureApplyYeti(int herovalue);
    void HeroTextureApplyBull(int herovalue);
    void HeroTextureApplyTiger(int herovalue);
    void HeroTextureApplyTiger2(int herovalue);
    void HeroCheck();
    void HeroCheckYeti();
    void HeroCheckBull();
    void Checktiger();
    void Checktiger2();
    void buyhero();
    void buyheroYeti();
    void buyheroBull();
    void buyheroTiger();
    void buyheroTiger2();
    void GetAccessories(int no);
    void GetAccessoriesYeti(int no);
    void GetAccessoriesBull(int no);
    void LockingSystem();
    void ClaimPlayer();
    void RewardTexture();
    void RewardGiveHeroTexture();
    void CoinRewardClick();
    void FreeCoinReward();
    // Dialled by the screen's price labels: both prices of the shown skin.
    // Texture 0, textures above 5 and unlocked skins are owned.
    bool Owned(int form, int texture) const;
    int ShownDimondPrice() const;
    int ShownGoldPrice() const;

private:
    struct Form {
        std::vector<std::shared_ptr<Texture>>* textures;
        std::vector<std::shared_ptr<Material>>* materials;
        std::vector<ObjectRef>* ticks;
        std::vector<ObjectRef>* previews;        // forms 0..2 only
        std::vector<ObjectRef>* accessoryTicks;  // forms 0..2 only
        std::array<bool*, kSlots> flags;
    };
    Form FormOf(int form);
    void ApplyTexture(int form, int herovalue);
    void Wear(int form, int texture);
    void Check(int form);
    void Buy(int form);
    void ToggleAccessory(int form, int no);
    void ShowButtons(int form, bool locked);
};

}  // namespace varn

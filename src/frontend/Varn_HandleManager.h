#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Material;
class Texture;

// The open world's on-screen control hub: every control set of each hero form and activity and
// the swaps between them; the four pickers reached from the open world (hero accessories, wolf
// colour, helicopter livery, car and bike paint), each confirmed through a rewarded video or
// declined with the previous look put back; and the worn accessories restored at creation.
class Varn_HandleManager : public Component {
    VARN_COMPONENT(Varn_HandleManager)

    static constexpr int kAccessorySlots = 6;
    static constexpr int kHeroAccessoryReward = 4;
    static constexpr int kWolfColourReward = 5;
    static constexpr int kPaintReward = 6;
    static constexpr int kHeliLiveryReward = 7;
    static constexpr int kPaintingCar = 1;
    static constexpr int kPaintingBike = 2;

    static Ref<Varn_HandleManager> ins;

    // Boarding prompts, on-foot controls and rope controls, per hero form.
    std::vector<ObjectRef> EnterButtons, EnterButtonsYeti, EnterButtonsBull, EnterButtonsTiger, EnterButtonsReal;
    std::vector<ObjectRef> GenericControl, GenericControlYeti, GenericControlBull, GenericControlTiger,
        GenericControlReal;
    std::vector<ObjectRef> RopeControls, RopeControlsYeti, RopeControlsBull, RopeControlsTiger, RopeControlsReal;
    // Per activity.
    std::vector<ObjectRef> SwimControls, SleepControl, SitControl, ShowerControl, PissingControl;
    std::vector<ObjectRef> CarControl, WolfControl, HeliControl, BikeControl;
    // Car controls a mission car does without (hidden when a car mission places its car).
    std::vector<ObjectRef> MissionCarControl;
    ObjectRef WeaponsControl;

    // The looks.
    ObjectRef Wolf;
    std::vector<std::shared_ptr<Material>> WolfMaterial, CarMaterial, BikeMaterial;
    std::vector<ObjectRef> Heroaccessories, YetiHeroaccessories, BullHeroaccessories;
    std::vector<ObjectRef> acctick, Yetiacctick, Bullacctick;
    std::shared_ptr<Material> HeliMaterial1, HeliMaterial2;
    std::vector<std::shared_ptr<Texture>> HeliTexture1, HeliTexture2;
    ObjectRef Heli1Mesh, Heli2Mesh;
    std::vector<ObjectRef> CarMesh, BikeMesh;
    ObjectRef CarColorPicker, WolfColorPicker;
    std::vector<ObjectRef> HeroColorPicker, HeliColorPicker;
    std::vector<ObjectRef> HeroNoThanksBtn;
    ObjectRef WolfNoThanksBtn, HeliNoThanksBtn1, HeliNoThanksBtn2;
    ObjectRef RewardLoading;

    // What a decline puts back, captured when a picker opens.
    std::shared_ptr<Texture> HeliTextureStore;
    std::shared_ptr<Material> CarMaterialStore, WolfMaterialStore, BikeMaterialStore;

    // Accessory flags in the picker's slot order: evil hat, round hat, face mask, cool hat,
    // shark hat, evil shoes.
    bool EvilHat = false, RoundHat = false, FaceMask = false, CoolHat = false, Sharkhat = false, EvilShoe = false;
    bool YetiEvilHat = false, YetiRoundHat = false, YetiFaceMask = false, YetiCoolHat = false, YetiSharkhat = false,
         YetiEvilShoe = false;
    bool BullEvilHat = false, BullRoundHat = false, BulFaceMask = false, BullCoolHat = false, BullSharkhat = false,
         BullEvilShoe = false;

    void OnCreate() override;
    // Shows the worn accessory of forms 0 to 2 from the saved keys (done at creation; a scene
    // that fills the lists afterwards calls it again).
    void RestoreWornAccessories();

    // The lists of hero form 0..4 (null for another form).
    std::vector<ObjectRef>* EnterButtonsOf(int form);
    std::vector<ObjectRef>* GenericControlOf(int form);
    std::vector<ObjectRef>* RopeControlsOf(int form);

    void A_RopeControlShow();
    void A_RopeControlHide();
    void A_SwimControlShow();
    void A_SwimControlHide();
    void A_SleepControlShow();
    void A_SleepControlHide();
    void A_SitControlShow();
    void A_SitControlHide();
    void A_ShowerControlShow();
    void A_ShowerControlHide();
    void A_PissingControlShow();
    void A_PissingControlHide();

    void A_HeroControlHide();
    void HeroAccessories(int no);
    void YetiHeroAccessories(int no);
    void BullHeroAccessories(int no);
    void A_HeroControlShow();
    void HeroNoThanks();

    void A_WolfControlHide();
    void WolfColor(int color);
    void A_WolfControlShow();
    void WolfNoThanks();
    void WolfWifioff();

    void A_HeliControlHide();
    void HeliColor(int texture);
    void A_HeliControlShow();
    void HeliNoThanks();
    void HeliColorWifiOff();

    void ColorPickerOn();
    void BikeColorPickerOn();
    void CarColor(Color color);
    void ColorPickerOff();
    void CarNoThanks();
    void CarWifioff();
    void BikeWifioff();

private:
    struct FormLooks;
    FormLooks LooksOf(int form);
    void RestoreAccessories(int form);
    void ToggleAccessory(int form, int no);
    void SaveWornAccessories(int form);
    void ShowCurrentGeneric(bool active);
    void StartReward(int rewardNo);
    void SetCarFrozen(bool frozen);
    void SetBikeFrozen(bool frozen);
};

}  // namespace varn

#include "scenes/HeroSelectionScene.h"

#include <memory>
#include <string>

#include "frontend/Varn_SquirrelSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "scenes/FrontEndSceneKit.h"
#include "scenes/MainMenuScene.h"
#include "services/FirebaseHandler.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"

namespace varn {
namespace {

const Color kBackground(0.12f, 0.1f, 0.16f, 1.0f);
const Color kDialog(0.05f, 0.05f, 0.1f, 0.95f);
constexpr const char* kForms[Varn_SquirrelSelection::kForms] = {"Morva", "Yeti", "Bull", "Tiger", "Tiger2"};
constexpr const char* kApplyOps[] = {"HeroTextureApply", "HeroTextureApplyYeti", "HeroTextureApplyBull",
                                     "HeroTextureApplyTiger", "HeroTextureApplyTiger2"};
constexpr const char* kBuyOps[] = {"buyhero", "buyheroYeti", "buyheroBull", "buyheroTiger", "buyheroTiger2"};
constexpr const char* kAccessoryOps[] = {"GetAccessories", "GetAccessoriesYeti", "GetAccessoriesBull"};
constexpr const char* kAccessoryCaptions[] = {"Round hat", "Evil hat", "Mask", "Cool hat", "Shark hat", "Shoes"};
// Prices of skins 0 to 5 in each currency; skin 0 is free.
const std::vector<int> kDimondPrices = {0, 100, 200, 300, 400, 500};
const std::vector<int> kGoldPrices = {0, 150, 250, 350, 450, 550};

std::vector<ObjectRef>* TicksOf(Varn_SquirrelSelection& screen, int form) {
    std::vector<ObjectRef>* lists[] = {&screen.herotick, &screen.Yetiherotick, &screen.Bullherotick, &screen.Tigertick,
                                       &screen.Tiger2tick};
    return lists[form];
}

void FillLooks(Varn_SquirrelSelection& screen, int form) {
    std::vector<std::shared_ptr<Texture>>* textures[] = {&screen.HeroBodyTexture, &screen.YetiHeroBodyTexture,
                                                         &screen.BullHeroBodyTexture, &screen.TigerbodyTexture,
                                                         &screen.Tiger2bodyTexture};
    std::vector<std::shared_ptr<Material>>* materials[] = {&screen.HeroMaterial, &screen.YetiHeroMaterial,
                                                           &screen.BullHeroMaterial, &screen.TigerMaterial,
                                                           &screen.Tiger2Material};
    for (int skin = 0; skin < HeroSelectionScene::kSkins; ++skin) {
        textures[form]->push_back(
            std::make_shared<Texture>(std::string(kForms[form]) + "Skin" + std::to_string(skin), 4, 4));
    }
    materials[form]->push_back(Material::Create(std::string(kForms[form]) + "Body"));
}

void BuildFormPanel(FrontEndSceneKit& kit, SceneObject& root, Varn_SquirrelSelection& screen, int form) {
    const std::string name = std::string("Panel") + kForms[form];
    SceneObject& panel = kit.Panel(name.c_str(), root, kBackground, false);
    ObjectRef* panels[] = {&screen.PanelMorva, &screen.PanelYeti, &screen.PanelBull, &screen.PanelTiger,
                           &screen.PanelTiger2};
    *panels[form] = ObjectRef(panel);
    kit.Label("Title", panel, kForms[form], {0, 330}, {600, 70}, 44);
    for (int skin = 0; skin < HeroSelectionScene::kSkins; ++skin) {
        const std::string skinName = "Skin" + std::to_string(skin);
        SceneObject& button = kit.Button(skinName.c_str(), panel, "Skin " + std::to_string(skin),
                                         {-500.0f + 200.0f * skin, 200}, screen.Self(), kApplyOps[form], skin);
        SceneObject& tick = kit.Box("Tick", button, {0, -50}, {40, 14}, Color(0.3f, 1.0f, 0.4f, 1.0f));
        tick.SetActive(false);
        TicksOf(screen, form)->push_back(ObjectRef(tick));
    }
    screen.Applybtn.push_back(
        ObjectRef(kit.Button("ApplyBtn", panel, "Wear it", {-340, -60}, screen.Self(), "ClaimPlayer")));
    screen.TextureClaimBtn.push_back(
        ObjectRef(kit.Button("BuyBtn", panel, "Buy", {0, -60}, screen.Self(), kBuyOps[form])));
    screen.TextureWatchbtn.push_back(
        ObjectRef(kit.Button("WatchBtn", panel, "Watch a video", {340, -60}, screen.Self(), "RewardTexture")));
    if (form >= 3) return;
    std::vector<ObjectRef>* previews[] = {&screen.HeroAccessories, &screen.YetiHeroAccessories,
                                          &screen.BullHeroAccessories};
    std::vector<ObjectRef>* ticks[] = {&screen.AccessoriesTick, &screen.YetiAccessoriesTick,
                                       &screen.BullAccessoriesTick};
    for (int slot = 0; slot < Varn_SquirrelSelection::kSlots; ++slot) {
        const std::string slotName = "Accessory" + std::to_string(slot);
        SceneObject& button = kit.Button(slotName.c_str(), panel, kAccessoryCaptions[slot],
                                         {-500.0f + 200.0f * slot, -200}, screen.Self(), kAccessoryOps[form], slot);
        SceneObject& tick = kit.Box("Tick", button, {0, -50}, {40, 14}, Color(0.3f, 1.0f, 0.4f, 1.0f));
        tick.SetActive(false);
        ticks[form]->push_back(ObjectRef(tick));
        const std::string previewName = "Preview" + std::to_string(slot);
        SceneObject& preview =
            kit.Box(previewName.c_str(), panel, {-500.0f + 200.0f * slot, 60}, {60, 60}, Color(0.9f, 0.6f, 0.2f, 1.0f));
        preview.SetActive(false);
        previews[form]->push_back(ObjectRef(preview));
    }
}

}  // namespace

void HeroSelectionScene::Build(Engine& engine) {
    engine.CreateObject("Analytics").AddComponent<FirebaseHandler>();
    engine.CreateObject("RewardedAds").AddComponent<RewardedVideoAdz>();
    FrontEndSceneKit kit(engine);
    SceneObject& canvas = kit.Canvas();
    SceneObject& selection = engine.CreateObject("HeroSelection");
    selection.SetActive(false);
    auto& screen = selection.AddComponent<Varn_SquirrelSelection>();
    screen.Env = ObjectRef(engine.CreateObject("Env"));
    screen.dimondrequired = kDimondPrices;
    screen.goldrequired = kGoldPrices;
    screen.BoatTextue = {std::make_shared<Texture>("PlainShoes", 4, 4), std::make_shared<Texture>("EvilShoes", 4, 4)};

    SceneObject& root = kit.Panel("Screen", canvas, kBackground);
    const FrontEndSceneKit::Purses purses = kit.PurseLabels(root);
    screen.EarnDimond = Ref<Text>(purses.diamonds);
    screen.EarnGold = Ref<Text>(purses.gold);
    screen.Diamond = ObjectRef(purses.diamondBurst);
    screen.Gold = ObjectRef(purses.goldBurst);

    ObjectRef* models[] = {&screen.PlayerMorva, &screen.PlayerYeti, &screen.PlayerBull, &screen.PlayerTiger,
                           &screen.PlayerTiger2};
    SceneObject& turntable = engine.CreateObject("Turntable", &*screen.Env);
    for (int form = 0; form < Varn_SquirrelSelection::kForms; ++form) {
        FillLooks(screen, form);
        *models[form] = ObjectRef(engine.CreateObject(std::string("Player") + kForms[form], &turntable));
        BuildFormPanel(kit, root, screen, form);
    }
    screen.FreeCoinBtn =
        ObjectRef(kit.Button("FreeCoinBtn", root, "Free Cash + Gold", {-340, -330}, screen.Self(), "CoinRewardClick"));
    kit.ActionButton("BackBtn", root, "Back", {340, -330}, [] { Engine::Current().LoadScene(MainMenuScene::kName); });

    SceneObject& lowCash = kit.Panel("LowCashPanel", canvas, kDialog, false);
    kit.Label("Text", lowCash, "Not enough Cash", {0, 60}, {800, 80}, 40);
    ObjectRef lowCashRef(lowCash);
    kit.ActionButton("OkBtn", lowCash, "OK", {0, -80}, [lowCashRef] {
        if (lowCashRef) lowCashRef->SetActive(false);
    });
    screen.LowCashPanel = lowCashRef;
    SceneObject& claim = kit.Panel("RewardConvas", canvas, kDialog, false);
    SceneObject& claimVisual = kit.Panel("Visual", claim, kDialog);
    kit.Label("Text", claimVisual, "Your hero wears it now", {0, 60}, {800, 80}, 40);
    ObjectRef claimRef(claim);
    kit.ActionButton("OkBtn", claimVisual, "OK", {0, -80}, [claimRef] {
        if (claimRef) claimRef->SetActive(false);
    });
    screen.RewardConvas = claimRef;
    screen.RewardLoading = ObjectRef(RewardedLoadingAds::CreatePanel(&canvas, /*game=*/false).Object());
    selection.SetActive(true);
}

}  // namespace varn

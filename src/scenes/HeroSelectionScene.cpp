#include "scenes/HeroSelectionScene.h"
#include "platform/render/ModelTag.h"

#include <memory>
#include <string>

#include "frontend/Varn_SquirrelSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FrontEndSceneKit.h"
#include "scenes/GamePlaySceneKit.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/HeroSelectionPriceTag.h"
#include "scenes/HeroSelectionTurntable.h"
#include "scenes/MainMenuScene.h"
#include "services/FirebaseHandler.h"
#include "services/RewardedLoadingAds.h"
#include "services/RewardedVideoAdz.h"

namespace varn {
namespace {

const Color kBackground(0.12f, 0.1f, 0.16f, 1.0f);
// The screen's own panels let the model stand show through; the dialogs over them do not.
const Color kSeeThrough(0.0f, 0.0f, 0.0f, 0.0f);
const Color kDialog(0.05f, 0.05f, 0.1f, 1.0f);
// The panels' object names, and the names the player reads.
constexpr const char* kForms[Varn_SquirrelSelection::kForms] = {"Morva", "Yeti", "Bull", "Tiger", "Tiger2"};
constexpr const char* kFormTitles[Varn_SquirrelSelection::kForms] = {"Zomba", "Yeti", "Bull", "Tiger", "Real"};
// The skins down the left edge, the accessories down the right, the model between them.
constexpr float kColumnX = 480.0f;
constexpr float kRowTop = 170.0f;
constexpr float kRowStep = 62.0f;
const Vec2 kRowButton{220, 54};
const Vec2 kActionButton{240, 56};
constexpr float kActionY = -262.0f;
constexpr float kBottomY = -325.0f;

float RowY(int row) {
    return kRowTop - kRowStep * static_cast<float>(row);
}
constexpr const char* kApplyOps[] = {"HeroTextureApply", "HeroTextureApplyYeti", "HeroTextureApplyBull",
                                     "HeroTextureApplyTiger", "HeroTextureApplyTiger2"};
constexpr const char* kBuyOps[] = {"buyhero", "buyheroYeti", "buyheroBull", "buyheroTiger", "buyheroTiger2"};
constexpr const char* kAccessoryOps[] = {"GetAccessories", "GetAccessoriesYeti", "GetAccessoriesBull"};
constexpr const char* kAccessoryCaptions[] = {"Round hat", "Evil hat", "Mask", "Cool hat", "Shark hat", "Shoes"};
// Prices of skins 0 to 5; skin 0 is free, the others sell for one currency each.
const std::vector<int> kDimondPrices = {0, 100, 0, 300, 0, 500};
const std::vector<int> kGoldPrices = {0, 0, 150, 0, 350, 0};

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
    SceneObject& panel = kit.Panel(name.c_str(), root, kSeeThrough, false);
    ObjectRef* panels[] = {&screen.PanelMorva, &screen.PanelYeti, &screen.PanelBull, &screen.PanelTiger,
                           &screen.PanelTiger2};
    *panels[form] = ObjectRef(panel);
    kit.Label("Title", panel, kFormTitles[form], {0, 320}, {600, 70}, 44);
    kit.Label("SkinsCaption", panel, "Skins", {-kColumnX, 220}, {220, 40}, 26);
    for (int skin = 0; skin < HeroSelectionScene::kSkins; ++skin) {
        const std::string skinName = "Skin" + std::to_string(skin);
        SceneObject& button =
            kit.SizedButton(skinName.c_str(), panel, "Skin " + std::to_string(skin), {-kColumnX, RowY(skin)},
                            kRowButton, screen.Self(), kApplyOps[form], skin);
        SceneObject& tick = kit.Box("Tick", button, {-96, 0}, {14, 34}, Color(0.3f, 1.0f, 0.4f, 1.0f));
        tick.SetActive(false);
        TicksOf(screen, form)->push_back(ObjectRef(tick));
    }
    screen.Applybtn.push_back(ObjectRef(
        kit.SizedButton("ApplyBtn", panel, "Wear it", {-260, kActionY}, kActionButton, screen.Self(), "ClaimPlayer")));
    screen.TextureClaimBtn.push_back(
        ObjectRef(kit.SizedButton("BuyBtn", panel, "Buy", {0, kActionY}, kActionButton, screen.Self(), kBuyOps[form])));
    screen.TextureWatchbtn.push_back(ObjectRef(kit.SizedButton("WatchBtn", panel, "Watch a video", {260, kActionY},
                                                               kActionButton, screen.Self(), "RewardTexture")));
    if (form >= 3) return;
    kit.Label("AccessoriesCaption", panel, "Accessories", {kColumnX, 220}, {220, 40}, 26);
    std::vector<ObjectRef>* previews[] = {&screen.HeroAccessories, &screen.YetiHeroAccessories,
                                          &screen.BullHeroAccessories};
    std::vector<ObjectRef>* ticks[] = {&screen.AccessoriesTick, &screen.YetiAccessoriesTick,
                                       &screen.BullAccessoriesTick};
    for (int slot = 0; slot < Varn_SquirrelSelection::kSlots; ++slot) {
        const std::string slotName = "Accessory" + std::to_string(slot);
        SceneObject& button = kit.SizedButton(slotName.c_str(), panel, kAccessoryCaptions[slot], {kColumnX, RowY(slot)},
                                              kRowButton, screen.Self(), kAccessoryOps[form], slot);
        SceneObject& tick = kit.Box("Tick", button, {-96, 0}, {14, 34}, Color(0.3f, 1.0f, 0.4f, 1.0f));
        tick.SetActive(false);
        ticks[form]->push_back(ObjectRef(tick));
        const std::string previewName = "Preview" + std::to_string(slot);
        SceneObject& preview = kit.Box(previewName.c_str(), panel, {kColumnX - 150.0f, RowY(slot)}, {36, 36},
                                       Color(0.9f, 0.6f, 0.2f, 1.0f));
        preview.SetActive(false);
        previews[form]->push_back(ObjectRef(preview));
    }
}

// The model stand: each form's figure (the client draws the form's own model, skin and
// accessory on it), turning slowly in front of the camera, under a light of its own.
void BuildStand(Engine& engine, Varn_SquirrelSelection& screen, SceneObject& env) {
    GamePlaySceneKit kit(engine);
    SceneObject& cameraObject = kit.Group("MainCamera", &env, {0.0f, 1.2f, -4.3f});
    cameraObject.SetTag(Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = kBackground;
    SceneObject& sun = kit.Group("Light", &env);
    sun.GetTransform().SetLocalRotation(Quat::Euler(40.0f, 20.0f, 0.0f));
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 1.1f;

    SceneObject& turntable = kit.Group("Turntable", &env);
    turntable.AddComponent<HeroSelectionTurntable>();
    ObjectRef* models[] = {&screen.PlayerMorva, &screen.PlayerYeti, &screen.PlayerBull, &screen.PlayerTiger,
                           &screen.PlayerTiger2};
    for (int form = 0; form < Varn_SquirrelSelection::kForms; ++form) {
        const auto f = static_cast<std::size_t>(form);
        SceneObject& model = kit.Group(gameplay_layout::kFormNames[f], &turntable, {}, 180.0f, false);
        SceneObject& look = kit.Group("Model", &model);
        const Color paint = gameplay_layout::kFormColors[f];
        kit.Shape("Torso", &look, PrimitiveMesh::Capsule, {0.0f, 0.95f, 0.0f}, {0.8f, 0.85f, 0.8f}, paint);
        kit.Shape("Head", &look, PrimitiveMesh::Sphere, {0.0f, 1.85f, 0.05f}, {0.55f, 0.55f, 0.55f}, paint);
        kit.Shape("Eyes", &look, PrimitiveMesh::Cube, {0.0f, 1.9f, 0.3f}, {0.4f, 0.1f, 0.05f}, Color::Black());
        ModelTag::Set(model, "Hero", gameplay_layout::kFormNames[f], {"Torso", "Head", "Eyes"});
        *models[form] = ObjectRef(model);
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

    SceneObject& root = kit.Panel("Screen", canvas, kSeeThrough);
    const FrontEndSceneKit::Purses purses = kit.PurseLabels(root);
    screen.EarnDimond = Ref<Text>(purses.diamonds);
    screen.EarnGold = Ref<Text>(purses.gold);
    screen.Diamond = ObjectRef(purses.diamondBurst);
    screen.Gold = ObjectRef(purses.goldBurst);

    BuildStand(engine, screen, *screen.Env);
    for (int form = 0; form < Varn_SquirrelSelection::kForms; ++form) {
        BuildFormPanel(kit, root, screen, form);
    }
    auto& price = root.AddComponent<HeroSelectionPriceTag>();
    price.label = Ref<Text>(kit.Label("Price", root, "", {0, -205}, {1000, 44}, 28));
    screen.FreeCoinBtn = ObjectRef(kit.SizedButton("FreeCoinBtn", root, "Free Cash + Gold", {-260, kBottomY},
                                                   kActionButton, screen.Self(), "CoinRewardClick"));
    const ObjectRef menuLoading(
        kit.SceneLoading("MenuLoading", canvas, "Back to the menu", MainMenuScene::kName, /*back=*/true));
    SceneObject& back = kit.ActionButton("BackBtn", root, "Back", {260, kBottomY}, {menuLoading});
    back.GetComponent<RectTransform>()->SetCentered({260, kBottomY}, kActionButton);
    if (SceneObject* caption = back.FindChild("Label")) {
        caption->GetComponent<RectTransform>()->SetCentered({0, 0}, kActionButton);
    }

    SceneObject& lowCash = kit.Panel("LowCashPanel", canvas, kDialog, false);
    kit.Label("Text", lowCash, "Not enough Cash", {0, 60}, {800, 80}, 40);
    ObjectRef lowCashRef(lowCash);
    kit.ActionButton("OkBtn", lowCash, "OK", {0, -80}, {}, {lowCashRef});
    screen.LowCashPanel = lowCashRef;
    SceneObject& claim = kit.Panel("RewardConvas", canvas, kDialog, false);
    SceneObject& claimVisual = kit.Panel("Visual", claim, kDialog);
    kit.Label("Text", claimVisual, "Your hero wears it now", {0, 60}, {800, 80}, 40);
    ObjectRef claimRef(claim);
    kit.ActionButton("OkBtn", claimVisual, "OK", {0, -80}, {}, {claimRef});
    screen.RewardConvas = claimRef;
    screen.RewardConvasVisual = claimVisual.Self();
    screen.RewardLoading = ObjectRef(RewardedLoadingAds::CreatePanel(&canvas, /*game=*/false).Object());
    FillKit(engine);
    selection.SetActive(true);
}

void HeroSelectionScene::FillKit(Engine& engine) {
    auto* screen = engine.FindObjectOfType<Varn_SquirrelSelection>(true);
    if (screen == nullptr) return;
    screen->dimondrequired = kDimondPrices;
    screen->goldrequired = kGoldPrices;
    screen->BoatTextue = {std::make_shared<Texture>("PlainShoes", 4, 4), std::make_shared<Texture>("EvilShoes", 4, 4)};
    for (int form = 0; form < Varn_SquirrelSelection::kForms; ++form) FillLooks(*screen, form);
    // The city's weather lasts across scenes; the stand has its own light.
    RenderSettings::SetSun(engine.FindObjectOfType<Light>(true));
    RenderSettings::SetSkybox(nullptr);
    RenderSettings::SetFog(false);
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.55f, 1.0f));
}

}  // namespace varn

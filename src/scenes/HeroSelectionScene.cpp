/*
 * Completes the hero selection once its scene file's objects stand. FillKit finds the screen
 * component, hands it the price lists and shoe textures, lets FillLooks add each form's skins and
 * body material, and then sets the render settings. Without that component it returns at once and
 * leaves the render settings as they were.
 */
#include "scenes/HeroSelectionScene.h"

#include <memory>
#include <string>
#include <vector>

#include "frontend/Varn_SquirrelSelection.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

namespace varn {
namespace {

// The forms' names as their looks are named.
constexpr const char* kForms[Varn_SquirrelSelection::kForms] = {"Morva", "Yeti", "Bull", "Tiger", "Tiger2"};
// Prices of skins 0 to 5; skin 0 is free, the others sell for one currency each.
const std::vector<int> kDimondPrices = {0, 100, 0, 300, 0, 500};
// Both lists are indexed by skin number, so they must stay equally long: skin 4 costs 0 diamonds
// and 350 gold.
const std::vector<int> kGoldPrices = {0, 0, 150, 0, 350, 0};

// Appends to the screen's lists, so a second call for the same form would double them. The two
// tables of lists must follow the order of kForms, or a form would get another's looks.
void FillLooks(Varn_SquirrelSelection& screen, int form) {
    std::vector<std::shared_ptr<Texture>>* textures[] = {&screen.HeroBodyTexture, &screen.YetiHeroBodyTexture,
                                                         &screen.BullHeroBodyTexture, &screen.TigerbodyTexture,
                                                         &screen.Tiger2bodyTexture};
    std::vector<std::shared_ptr<Material>>* materials[] = {&screen.HeroMaterial, &screen.YetiHeroMaterial,
                                                           &screen.BullHeroMaterial, &screen.TigerMaterial,
                                                           &screen.Tiger2Material};
    for (int skin = 0; skin < HeroSelectionScene::kSkins; ++skin) {
        // Form 1 gets "YetiSkin0" to "YetiSkin5", in skin order.
        textures[form]->push_back(
            std::make_shared<Texture>(std::string(kForms[form]) + "Skin" + std::to_string(skin), 4, 4));
    }
    materials[form]->push_back(Material::Create(std::string(kForms[form]) + "Body"));
}

}  // namespace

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

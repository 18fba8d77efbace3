// The open world's front-end pieces: the property buy buttons with their congratulation and
// not-enough panels, the home activities and their control sets, and the dial pad on the
// phone's dial section with the cheat codes the spawning operations know.
#include <string>

#include "frontend/CutsceneHandle.h"
#include "frontend/HomeActivityGate.h"
#include "frontend/MusicPlayer.h"
#include "frontend/SceneVolumes.h"
#include "frontend/SoundManager.h"
#include "frontend/Varn_AssetsManager.h"
#include "frontend/Varn_Code.h"
#include "frontend/Varn_HandleManager.h"
#include "frontend/Varn_ImplementTexture.h"
#include "frontend/Varn_MblPad.h"
#include "frontend/Varn_PSystem.h"
#include "frontend/Varn_off.h"
#include "keys/PrefKeys.h"
#include "packages/colorpicker/ColorPalette.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonEffect.h"
#include "scenes/FrontEndSceneKit.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlayScenePanel.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

using Kit = GamePlaySceneKit;
using Place = GamePlaySceneKit::UiPlace;
// The backing shared by the purchase panels and the pickers. Its alpha of 0.9 lets a little of the
// city show through.
constexpr Color kPanel{0.08f, 0.1f, 0.14f, 0.9f};
// One price for every row of the purchase table. It goes into the caption, "Buy for 500", and into
// PurchasingAmount as its single entry, so changing it here keeps what the player reads and what
// the assets manager is given in step.
constexpr int kPropertyPrice = 500;
// The magic effect is the effect list's first entry, started at each form's first anchor;
// stopping it lowers the laser pose too.
constexpr int kMagicFire = 0;
constexpr int kMagicFireStop = 1;

// BuildDialPad turns each row into a child object with a Varn_Code record on the pad's list. The
// digits are kept as text and serve twice, as the object's name and as the record's cheatcodenum.
struct CheatCode {
    const char* digits;
    const char* category;
};
// The numbers the world manager's spawning operations recognise.
constexpr CheatCode kCheatCodes[] = {
    {"111", "Car"},  {"222", "Car"},  {"333", "Car"},   {"444", "Car"},   {"555", "Car"}, {"666", "Car"},
    {"121", "Bike"}, {"212", "Bike"}, {"1122", "Heli"}, {"1133", "Heli"}, {"420", "Jet"}, {"789", "Cycle"},
};

// The list field is a pointer to a member of the hub, so one loop can fill a different hub list
// for each activity. The name also becomes the name of the activity's group, by which
// BuildActivityGate finds it again. A row's position is the number its buttons send to Housefn, so
// reordering the rows changes what they ask for.
struct Activity {
    const char* name;
    const char* start;
    const char* stop;
    std::vector<ObjectRef> Varn_HandleManager::*list;
};
// Entry 2 starts the activity (shown while it is not running), entry 0 ends it, entry 1 says
// what is going on.
constexpr Activity kActivities[] = {
    {"Sleep", "Sleep", "Wake up", &Varn_HandleManager::SleepControl},
    {"Sit", "Sit", "Stand up", &Varn_HandleManager::SitControl},
    {"Shower", "Shower", "Done", &Varn_HandleManager::ShowerControl},
    {"Pee", "Toilet", "Done", &Varn_HandleManager::PissingControl},
};

}  // namespace

// The HUD is the pause button's parent, so that button has to exist first. BuildActivityGate looks
// up HomeActivities, StyleBtn and MagicFire by name and therefore has to follow the three builders
// that make them. Several builders also read the world's hero and vehicle lists, which must be
// filled beforehand: a form missing from HeroModel gets no magic anchor and no accessories.
void GamePlayScene::BuildFrontEnd() {
    SceneObject& hud = *pauseButton_->Object().Parent();
    BuildPropertyPurchases(hud);
    BuildHomeActivities(hud);
    BuildDialPad();
    BuildPaintPicker(hud);
    BuildAccessoryPicker(hud);
    BuildLiveryPicker(hud);
    BuildSurvivalApp();
    BuildMagicFire(hud);
    BuildActivityGate(hud);
    BuildCitySound();
    ApplyWeather();
    UseLoadingOverlay();
}

// The city's start-up overlay is the timed loading overlay: it counts up while the city
// settles and hides itself.
void GamePlayScene::UseLoadingOverlay() {
    SceneObject* overlay = world_->AssetsLoading.Get();
    if (overlay == nullptr) return;
    // The fallback length. A panel with hideAfter at 3 gives 3 seconds, while 0, a negative value
    // or no panel at all leaves 2.
    float seconds = 2.0f;
    if (auto* panel = overlay->GetComponent<GamePlayScenePanel>()) {
        seconds = panel->hideAfter > 0.0f ? panel->hideAfter : seconds;
        // The delay now belongs to Varn_off. Clearing it here keeps the panel from holding a
        // second delay for the same overlay.
        panel->hideAfter = 0.0f;
    }
    // The component is added while the overlay is off, so its time and text are set before the
    // overlay comes back on. The earlier state is restored, not forced on, so an overlay that was
    // hidden stays hidden.
    const bool shown = overlay->ActiveSelf();
    overlay->SetActive(false);
    auto& off = overlay->AddComponent<Varn_off>();
    off.time = seconds;
    off.percentageText =
        Ref<Text>(&kit_.Label("Percentage", *overlay, {Kit::kCenter, {0.0f, -70.0f}, {300.0f, 60.0f}}, "0%", 30));
    overlay->SetActive(shown);
}

// The phone's way into the survival mode: the effect component's jump to the creature
// selection, on the app grid after the other apps.
void GamePlayScene::BuildSurvivalApp() {
    // The button needs both the component that handles the jump and the AppIcons grid on the
    // phone. If either is absent, the phone goes without this app.
    Varn_PSystem* system = kit_.GetEngine().FindObjectOfType<Varn_PSystem>(true);
    SceneObject* apps = world_->MyMobilApps.Get();
    SceneObject* icons = apps != nullptr ? apps->FindChild("AppIcons") : nullptr;
    if (system == nullptr || icons == nullptr) return;
    Kit::Bind(kit_.UiButton("SurvivalApp", *icons, {Kit::kTopLeft, {6.0f, -286.0f}, {90.0f, 80.0f}}, "Survival"),
              *system, "Morva");
}

// Magic fire: an effect from the hero's hand, started and stopped on a control of its own.
// Every form has the anchor the effect starts at.
void GamePlayScene::BuildMagicFire(SceneObject& hud) {
    // Without the effect component no MagicFire group is made. BuildActivityGate allows for that,
    // since it adds only the controls it finds.
    Varn_PSystem* system = kit_.GetEngine().FindObjectOfType<Varn_PSystem>(true);
    if (system == nullptr) return;
    // The position in this table is the form's number, so it has to follow the order in which
    // HeroModel was filled: form 0 gets its anchor in MorvaAnchors, form 3 in TigerAnchors. The
    // loop stops at the shorter of the two lists, so a sixth model would get no anchor instead of
    // reading past the table.
    std::vector<ObjectRef>* anchors[] = {&system->MorvaAnchors, &system->YetiAnchors, &system->BullAnchors,
                                         &system->TigerAnchors, &system->RealAnchors};
    for (std::size_t form = 0; form < world_->HeroModel.size() && form < std::size(anchors); ++form) {
        SceneObject* body = world_->HeroModel[form].Get();
        if (body == nullptr) continue;
        // The anchor is a child of the body, so the effect's starting point moves and turns with
        // the hero.
        anchors[form]->push_back(kit_.Group("MagicAnchor", body, {0.0f, 1.3f, 0.9f}).Self());
    }
    SceneObject& magic = kit_.UiGroup("MagicFire", hud, {Kit::kTopRight, {-350.0f, -180.0f}, {90.0f, 44.0f}});
    Button& start = kit_.UiButton("StartBtn", magic, {Kit::kCenter, {}, {90.0f, 44.0f}}, "Magic");
    Kit::Bind(start, *system, "MagicFireStart", kMagicFire);
    Button& stop = kit_.UiButton("StopBtn", magic, {Kit::kCenter, {}, {90.0f, 44.0f}}, "Stop");
    Kit::Bind(stop, *system, "MagicFireStop", kMagicFireStop);
    // Both buttons lie on the same spot, so only one may be visible at a time. Stop begins hidden
    // because no effect is running yet.
    stop.Object().SetActive(false);
    // Each button hides itself and shows the other one.
    ButtonEffect& startEffect = FrontEndSceneKit::Effect(start.Object());
    startEffect.show = {stop.Object().Self()};
    startEffect.hide = {start.Object().Self()};
    ButtonEffect& stopEffect = FrontEndSceneKit::Effect(stop.Object());
    stopEffect.show = {start.Object().Self()};
    stopEffect.hide = {stop.Object().Self()};
}

// Collects the controls the gate works on, finding them by name among the HUD's children. If
// BuildHomeActivities made nothing, there is no object to carry the gate and nothing is set up.
void GamePlayScene::BuildActivityGate(SceneObject& hud) {
    SceneObject* home = hud.FindChild("HomeActivities");
    if (home == nullptr) return;
    auto& gate = home->AddComponent<HomeActivityGate>();
    for (const Activity& activity : kActivities) {
        SceneObject* group = home->FindChild(activity.name);
        // A missing group still adds an empty reference, so positions in Activities keep matching
        // the rows of kActivities. Without it, a missing Sit group would move Shower from 2 to 1.
        gate.Activities.push_back(group != nullptr ? group->Self() : ObjectRef());
        if (group != nullptr) group->SetActive(false);
    }
    for (const char* name : {"StyleBtn", "MagicFire"}) {
        if (SceneObject* control = hud.FindChild(name)) gate.OnFootOnly.push_back(control->Self());
    }
    // StyleBtn goes into both lists and MagicFire only into the first. Accessories are built for
    // forms 0 to 2 alone, so the style picker has nothing to offer the other forms.
    if (SceneObject* style = hud.FindChild("StyleBtn")) gate.AccessoryFormsOnly.push_back(style->Self());
}

// The saved volumes in the city: the sound manager sets the music and the effects; the music
// player keeps the city's music going on the music source; every other source (the street
// ambience, vehicles, the hero bodies' sleep sound) plays at the sound volume.
void GamePlayScene::SetMusicTracks(MusicPlayer& player) {
    player.musicTracks = {AudioClip::Create("music_gameplay", 120.0f)};
}

// The music player goes on the object that holds the music source and is left out when there is no
// such source. The sound manager is built either way.
void GamePlayScene::BuildCitySound() {
    AudioSource* music = world_->GamePlaysource.Get();
    if (music != nullptr) {
        auto& player = music->Object().AddComponent<MusicPlayer>();
        SetMusicTracks(player);
    }
    // Created switched off and turned on at the end, so both components have their sources before
    // they become active. Turning it on earlier would let them start with empty references.
    SceneObject& soundObject = kit_.Group("SoundManager", nullptr, {}, 0.0f, false);
    auto& sound = soundObject.AddComponent<SoundManager>();
    sound.Volume = world_->GamePlaysource;
    sound.Sound = world_->Audiosource;
    auto& volumes = soundObject.AddComponent<SceneVolumes>();
    // These are the two sources the sound manager sets itself. Listing them lets SceneVolumes tell
    // them from the city's other sources.
    volumes.managed = {sound.Volume, sound.Sound};
    soundObject.SetActive(true);
}

// The weather chosen on the mode screen: the sky, the sun, the ambient light and the fog.
void GamePlayScene::ApplyWeather() {
    // One complete look. The fog distances are for linear fog: with 40 and 260 there is none up to
    // 40, half strength at 150 and full fog from 260 on.
    struct Weather {
        Color sky;
        float exposure;
        float sun;
        Color sunColor;
        Color ambient;
        bool fog;
        Color fogColor;
        float fogStart;
        float fogEnd;
    };
    // The saved weather number is the index into this table, so reordering the rows would change
    // what an existing save shows. The range check uses the table's size, so it accepts a new row
    // without being edited.
    static constexpr Weather kWeathers[] = {
        {{0.35f, 0.6f, 0.95f, 1.0f},
         1.0f,
         1.1f,
         {1.0f, 0.96f, 0.88f, 1.0f},
         {0.45f, 0.5f, 0.58f, 1.0f},
         false,
         {},
         0,
         0},
        {{0.42f, 0.45f, 0.5f, 1.0f},
         0.8f,
         0.55f,
         {0.85f, 0.88f, 0.92f, 1.0f},
         {0.38f, 0.4f, 0.44f, 1.0f},
         true,
         {0.5f, 0.52f, 0.56f, 1.0f},
         40.0f,
         260.0f},
        {{0.02f, 0.03f, 0.09f, 1.0f},
         0.35f,
         0.12f,
         {0.6f, 0.7f, 1.0f, 1.0f},
         {0.09f, 0.1f, 0.18f, 1.0f},
         true,
         {0.03f, 0.04f, 0.09f, 1.0f},
         50.0f,
         320.0f},
    };
    // A saved number outside the table falls back to row 0. With three rows, 2 is the last one
    // accepted, and both -1 and 3 give the sunny look.
    const int chosen = keys::Read(keys::weather);
    // The sky and fog last across scenes: sunny puts the city's own back.
    const int index = chosen >= 0 && chosen < static_cast<int>(std::size(kWeathers)) ? chosen : 0;
    const Weather& weather = kWeathers[index];
    if (index == 0) {
        RenderSettings::SetSkybox(nullptr);
    } else {
        // A fresh material is made for the chosen weather, so its tint and exposure do not alter
        // the city's own sky.
        auto sky = Material::Create("WeatherSky");
        sky->SetColor("_Tint", weather.sky);
        sky->SetFloat("_Exposure", weather.exposure);
        RenderSettings::SetSkybox(sky);
    }
    // A scene without a sun light still gets the sky, the ambient light and the fog.
    if (Light* sun = RenderSettings::Sun()) {
        sun->intensity = weather.sun;
        sun->color = weather.sunColor;
    }
    RenderSettings::SetAmbientLight(weather.ambient);
    // The colour and distances below are written even when the fog is off, so sunny weather also
    // replaces the values a foggy visit left behind.
    RenderSettings::SetFog(weather.fog);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(weather.fogColor);
    RenderSettings::SetFogStartDistance(weather.fogStart);
    RenderSettings::SetFogEndDistance(weather.fogEnd);
    // Comes last so the environment lighting is worked out from the new sky and ambient light, not
    // from the previous ones.
    RenderSettings::UpdateEnvironmentLighting();
}

// The helicopters' liveries: three per helicopter, picked over the flying controls.
void GamePlayScene::BuildLiveryPicker(SceneObject& hud) {
    // The pointer tables below have one entry per helicopter, so this count may not grow without
    // them. The loop also stops at the number of models the world really has.
    constexpr int kHelis = 2;
    constexpr int kLiveries = 3;
    static constexpr const char* kCaptions[] = {"Stripes", "Camo", "Flames"};
    ObjectRef* meshes[] = {&hub_->Heli1Mesh, &hub_->Heli2Mesh};
    std::shared_ptr<Material>* materials[] = {&hub_->HeliMaterial1, &hub_->HeliMaterial2};
    std::vector<std::shared_ptr<Texture>>* textures[] = {&hub_->HeliTexture1, &hub_->HeliTexture2};
    ObjectRef* declines[] = {&hub_->HeliNoThanksBtn1, &hub_->HeliNoThanksBtn2};
    hub_->HeliControl = {world_->HeliControl};
    for (int heli = 0; heli < kHelis && heli < static_cast<int>(world_->HeliModel.size()); ++heli) {
        SceneObject* model = world_->HeliModel[static_cast<std::size_t>(heli)].Get();
        MeshRenderer* body = model != nullptr ? model->GetComponentInChildren<MeshRenderer>(true) : nullptr;
        if (body == nullptr) continue;
        *meshes[heli] = body->Object().Self();
        // The hub gets a copy of the material, so changing the livery leaves the original, and
        // anything else that wears it, alone. The body itself still wears the original at this
        // point. A body without a material gets a new one.
        std::shared_ptr<Material> worn = body->GetMaterial();
        *materials[heli] = worn ? std::make_shared<Material>(*worn) : Material::Create("HeliLivery");
        for (int livery = 0; livery < kLiveries; ++livery) {
            // The textures are added in caption order, so the number a button sends to HeliColor
            // matches the texture's position: 1 is Camo in both.
            textures[heli]->push_back(
                std::make_shared<Texture>(std::string("HeliLivery") + std::to_string(heli) + kCaptions[livery], 4, 4));
        }
        // Each helicopter has a hidden picker of its own, all at the same place on the HUD. The
        // three livery buttons start at 20, 150 and 280 and are 120 wide, so the last ends at 400
        // within the 420 of the panel.
        SceneObject& picker = kit_.Panel("HeliColorPicker" + std::to_string(heli), hud,
                                         {Kit::kTop, {0.0f, -80.0f}, {420.0f, 170.0f}}, kPanel, false)
                                  .Object();
        for (int livery = 0; livery < kLiveries; ++livery) {
            Kit::Bind(
                kit_.UiButton("Livery" + std::to_string(livery), picker,
                              {Kit::kTopLeft, {20.0f + 130.0f * static_cast<float>(livery), -16.0f}, {120.0f, 60.0f}},
                              kCaptions[livery]),
                *hub_, "HeliColor", livery);
        }
        Kit::Bind(kit_.UiButton("ConfirmBtn", picker, {Kit::kBottom, {-90.0f, 14.0f}, {160.0f, 48.0f}}, "Keep it"),
                  *hub_, "A_HeliControlShow");
        Button& decline =
            kit_.UiButton("NoThanksBtn", picker, {Kit::kBottom, {90.0f, 14.0f}, {160.0f, 48.0f}}, "No thanks");
        Kit::Bind(decline, *hub_, "HeliNoThanks");
        *declines[heli] = decline.Object().Self();
        hub_->HeliColorPicker.push_back(picker.Self());
    }
    // The opening button hangs under the flying controls, so it can be seen only while they are
    // shown. It calls A_HeliControlHide, and the picker's "Keep it" button calls the matching
    // A_HeliControlShow.
    if (SceneObject* controls = world_->HeliControl.Get()) {
        Kit::Bind(kit_.UiButton("LiveryBtn", *controls, {Kit::kTopRight, {-20.0f, -352.0f}, {120.0f, 44.0f}}, "Livery"),
                  *hub_, "A_HeliControlHide");
    }
}

// The hero's hats, mask and shoes on the models of forms 0 to 2, the dressing from the saved
// keys, and the style picker with its ticks, keep-it and no-thanks buttons.
void GamePlayScene::BuildAccessoryPicker(SceneObject& hud) {
    // The centre and size are relative to the hero's body, so one table serves all three forms.
    struct Look {
        const char* name;
        PrimitiveMesh mesh;
        Vec3 center;
        Vec3 size;
        Color color;
    };
    // In the order of the objects the hub shows: round hat, evil hat, face mask, cool hat,
    // shark hat, evil shoes.
    const Look kLooks[] = {
        {"RoundHat", PrimitiveMesh::Sphere, {0.0f, 1.95f, 0.0f}, {0.35f, 0.2f, 0.35f}, {0.7f, 0.2f, 0.2f, 1.0f}},
        {"EvilHat", PrimitiveMesh::Cylinder, {0.0f, 2.0f, 0.0f}, {0.3f, 0.3f, 0.3f}, {0.1f, 0.1f, 0.1f, 1.0f}},
        {"FaceMask", PrimitiveMesh::Cube, {0.0f, 1.7f, 0.18f}, {0.3f, 0.15f, 0.05f}, {0.9f, 0.9f, 0.9f, 1.0f}},
        {"CoolHat", PrimitiveMesh::Cylinder, {0.0f, 1.98f, 0.0f}, {0.45f, 0.1f, 0.45f}, {0.2f, 0.5f, 0.9f, 1.0f}},
        {"SharkHat", PrimitiveMesh::Cube, {0.0f, 2.05f, 0.0f}, {0.1f, 0.3f, 0.3f}, {0.5f, 0.55f, 0.6f, 1.0f}},
        {"EvilShoes", PrimitiveMesh::Cube, {0.0f, 0.05f, 0.05f}, {0.35f, 0.1f, 0.3f}, {0.4f, 0.0f, 0.0f, 1.0f}},
    };
    // Each slot shows the object of its own number.
    static constexpr const char* kSlotCaptions[] = {"Round hat", "Evil hat", "Mask", "Cool hat", "Shark hat", "Shoes"};
    // One toggle handler per form, each called with the slot number. This table and the two below
    // are indexed by form, so all three have to keep the same order.
    static constexpr const char* kToggle[] = {"HeroAccessories", "YetiHeroAccessories", "BullHeroAccessories"};
    std::vector<ObjectRef>* objects[] = {&hub_->Heroaccessories, &hub_->YetiHeroaccessories,
                                         &hub_->BullHeroaccessories};
    std::vector<ObjectRef>* ticks[] = {&hub_->acctick, &hub_->Yetiacctick, &hub_->Bullacctick};
    // Sized for every form and filled with empty references first, so the index stays the form's
    // number. With five heroes, entries 3 and 4 remain empty because the loop below covers only
    // the first three.
    hub_->HeroColorPicker.assign(world_->HeroModel.size(), ObjectRef());
    hub_->HeroNoThanksBtn.assign(world_->HeroModel.size(), ObjectRef());
    for (int form = 0; form < 3 && form < static_cast<int>(world_->HeroModel.size()); ++form) {
        SceneObject* hero = world_->HeroModel[static_cast<std::size_t>(form)].Get();
        if (hero == nullptr) continue;
        // The group is built switched off and turned on at the end of the pass, once
        // Varn_ImplementTexture has its list. The pieces are also hidden one by one, so turning
        // the group on does not by itself show any of them.
        SceneObject& worn = kit_.Group("Accessories", hero, {}, 0.0f, false);
        for (const Look& look : kLooks) {
            SceneObject& piece = kit_.Shape(look.name, &worn, look.mesh, look.center, look.size, look.color);
            piece.SetActive(false);
            objects[form]->push_back(piece.Self());
        }
        // The pieces follow kLooks: 0 round hat, 1 evil hat, 2 face mask, 3 cool hat. The dressing
        // wants the mask before the evil hat, which gives 0, 2, 1, 3. Since the pieces are
        // appended, these indexes hold only if the hub's list was empty before this pass.
        const std::vector<ObjectRef>& made = *objects[form];
        // The city's dressing: round hat, face mask, evil hat, cool hat.
        worn.AddComponent<Varn_ImplementTexture>().Heroaccessories = {made[0], made[2], made[1], made[3]};

        SceneObject& picker = kit_.Panel("HeroColorPicker" + std::to_string(form), hud,
                                         {Kit::kTop, {0.0f, -80.0f}, {540.0f, 170.0f}}, kPanel, false)
                                  .Object();
        // The slot number picks the caption, goes to the toggle handler and is the tick's position
        // in its list, so the three agree. kAccessorySlots may not exceed the six captions. The
        // last of six buttons starts at 14 + 86 * 5 = 444 and ends at 524, inside the 540 of the
        // panel.
        for (int slot = 0; slot < Varn_HandleManager::kAccessorySlots; ++slot) {
            Button& button =
                kit_.UiButton("Slot" + std::to_string(slot), picker,
                              {Kit::kTopLeft, {14.0f + 86.0f * static_cast<float>(slot), -16.0f}, {80.0f, 60.0f}},
                              kSlotCaptions[slot]);
            Kit::Bind(button, *hub_, kToggle[form], slot);
            SceneObject& tick = kit_.Panel("Tick", button.Object(), {Kit::kBottom, {0.0f, -10.0f}, {40.0f, 8.0f}},
                                           {0.3f, 1.0f, 0.4f, 1.0f}, false)
                                    .Object();
            ticks[form]->push_back(tick.Self());
        }
        Kit::Bind(kit_.UiButton("ConfirmBtn", picker, {Kit::kBottom, {-90.0f, 14.0f}, {160.0f, 48.0f}}, "Keep it"),
                  *hub_, "A_HeroControlShow");
        Button& decline =
            kit_.UiButton("NoThanksBtn", picker, {Kit::kBottom, {90.0f, 14.0f}, {160.0f, 48.0f}}, "No thanks");
        Kit::Bind(decline, *hub_, "HeroNoThanks");
        hub_->HeroColorPicker[static_cast<std::size_t>(form)] = picker.Self();
        hub_->HeroNoThanksBtn[static_cast<std::size_t>(form)] = decline.Object().Self();
        worn.SetActive(true);
    }
    // Under the on-foot view button, clear of it and of the quick-spawn bar.
    Kit::Bind(kit_.UiButton("StyleBtn", hud, {Kit::kTopRight, {-240.0f, -180.0f}, {100.0f, 44.0f}}, "Style"), *hub_,
              "A_HeroControlHide");
    // Has to wait for the loop, which makes the pieces and ticks that the saved choices refer to.
    hub_->RestoreWornAccessories();
    // The style button waits for the welcome cutscene to end, which also brings back the
    // on-foot camera button.
    if (SceneObject* cutscene = world_->CutScene.Get()) {
        // The cutscene is switched off while its component is added and given the style button,
        // then put back as it was. A running cutscene is active again afterwards, and one that was
        // off is not started.
        const bool playing = cutscene->ActiveSelf();
        cutscene->SetActive(false);
        SceneObject* style = hud.FindChild("StyleBtn");
        cutscene->AddComponent<CutsceneHandle>().newBtn = style != nullptr ? style->Self() : ObjectRef();
        cutscene->SetActive(playing);
    }
}

// The paint shop: a palette over the car (or bike) being painted, with confirm (through a
// rewarded video) and decline (the old colour back). Each car and bike gets a paint material of
// its own, a copy of what its body wears.
void GamePlayScene::BuildPaintPicker(SceneObject& hud) {
    // Adds exactly one mesh and one paint for each model, even when the model or its body is
    // missing, so both lists keep the numbering of the model list they were built from. The paint
    // is a copy, so recolouring one car does not recolour others that share its material.
    auto paintOf = [](const ObjectRef& model, std::vector<ObjectRef>& meshes,
                      std::vector<std::shared_ptr<Material>>& paints) {
        MeshRenderer* body = model ? model->GetComponentInChildren<MeshRenderer>(true) : nullptr;
        meshes.push_back(body != nullptr ? body->Object().Self() : ObjectRef());
        std::shared_ptr<Material> worn = body != nullptr ? body->GetMaterial() : nullptr;
        paints.push_back(worn ? std::make_shared<Material>(*worn) : Material::Create("Paint"));
    };
    for (const ObjectRef& car : world_->CarModel) paintOf(car, hub_->CarMesh, hub_->CarMaterial);
    for (const ObjectRef& bike : world_->BikeModelOrg) paintOf(bike, hub_->BikeMesh, hub_->BikeMaterial);

    SceneObject& picker =
        kit_.Panel("CarColorPicker", hud, {Kit::kTop, {0.0f, -80.0f}, {520.0f, 170.0f}}, kPanel, false).Object();
    auto& palette = picker.AddComponent<ColorPalette>();
    palette.swatches = {{0.85f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.4f, 0.9f, 1.0f}, {0.1f, 0.7f, 0.2f, 1.0f},
                        {0.95f, 0.8f, 0.1f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}};
    // The listener captures the hub pointer and not the scene, so the hub has to live as long as
    // the palette. A swatch button calls Pick on the palette, and the listener passes the colour
    // on to CarColor.
    Varn_HandleManager* hub = hub_;
    palette.AddListener([hub](Color color) { hub->CarColor(color); });
    // The position in swatches is the number Pick receives. The sixth button starts at 20 + 82 * 5
    // = 430 and ends at 500 in a panel 520 wide. A seventh would start at 512 and run over the
    // edge.
    for (int swatch = 0; swatch < static_cast<int>(palette.swatches.size()); ++swatch) {
        Button& button =
            kit_.UiButton("Swatch" + std::to_string(swatch), picker,
                          {Kit::kTopLeft, {20.0f + 82.0f * static_cast<float>(swatch), -20.0f}, {70.0f, 60.0f}}, "",
                          palette.swatches[static_cast<std::size_t>(swatch)]);
        Kit::Bind(button, palette, "Pick", swatch);
    }
    Kit::Bind(kit_.UiButton("ConfirmBtn", picker, {Kit::kBottom, {-90.0f, 14.0f}, {160.0f, 48.0f}}, "Keep it"), *hub_,
              "ColorPickerOff");
    Kit::Bind(kit_.UiButton("NoThanksBtn", picker, {Kit::kBottom, {90.0f, 14.0f}, {160.0f, 48.0f}}, "No thanks"), *hub_,
              "CarNoThanks");
    hub_->CarColorPicker = picker.Self();
    hub_->RewardLoading = world_->RewardedLoading;
    // Cars and bikes share the one picker with its confirm and decline buttons. Only the handler
    // that opens it differs, chosen by which set of controls the button hangs under.
    for (const ObjectRef& control : {world_->CarControl, world_->BikeControl}) {
        if (SceneObject* controls = control.Get()) {
            const bool car = control == world_->CarControl;
            Kit::Bind(
                kit_.UiButton("PaintBtn", *controls, {Kit::kTopRight, {-20.0f, -352.0f}, {120.0f, 44.0f}}, "Paint"),
                *hub_, car ? "ColorPickerOn" : "BikeColorPickerOn");
        }
    }
}

// Adds a buy button to each property offer, builds the two result panels and gives the assets
// manager references to all of them. manager_ must already carry a Varn_AssetsManager.
void GamePlayScene::BuildPropertyPurchases(SceneObject& hud) {
    auto& assets = *manager_->GetComponent<Varn_AssetsManager>();
    // The property text is what the button passes to Purchasing. The other two fields are pointers
    // to members, so one loop can read each offer panel and store the new button in the field that
    // belongs to it.
    struct Buy {
        const char* property;
        ObjectRef Varn_AssetsManager::*statement;
        ObjectRef Varn_AssetsManager::*buy;
    };
    constexpr Buy kBuys[] = {
        {"house", &Varn_AssetsManager::HouseBuyStatement, &Varn_AssetsManager::HouseBuy},
        {"bedroom", &Varn_AssetsManager::BedRoomState, &Varn_AssetsManager::BedRoomBuy},
        {"tvlaunch", &Varn_AssetsManager::TvLaunchState, &Varn_AssetsManager::TvLaunchBuy},
        {"bathroom", &Varn_AssetsManager::BathRoomState, &Varn_AssetsManager::BathRoomBuy},
        {"gymroom", &Varn_AssetsManager::GymState, &Varn_AssetsManager::GymBuy},
        {"showroom", &Varn_AssetsManager::ShowRoomState, &Varn_AssetsManager::ShowRoomBuy},
    };
    for (const Buy& buy : kBuys) {
        SceneObject* offer = (assets.*buy.statement).Get();
        // A property whose offer panel is not in the scene gets no button, and its buy reference
        // is left untouched.
        if (offer == nullptr) continue;
        Button& button = kit_.UiButton("BuyBtn", *offer, {Kit::kBottom, {-90.0f, 10.0f}, {160.0f, 44.0f}},
                                       "Buy for " + std::to_string(kPropertyPrice));
        Kit::Bind(button, assets, "Purchasing", std::string(buy.property));
        assets.*buy.buy = button.Object().Self();
    }
    SceneObject& cong =
        kit_.Panel("CongratulationPanel", hud, {Kit::kCenter, {}, {460.0f, 160.0f}}, kPanel, false).Object();
    // The panel carries its own closer, so the OK button needs nothing from the assets manager.
    // The not-enough panel works the same way.
    auto& congCloser = cong.AddComponent<GamePlayScenePanel>();
    assets.CongText = Ref<Text>(kit_.Label("Text", cong, {Kit::kTop, {0.0f, -20.0f}, {440.0f, 60.0f}}, "", 26));
    Kit::Bind(kit_.UiButton("OkBtn", cong, {Kit::kBottom, {0.0f, 10.0f}, {140.0f, 44.0f}}, "OK"), congCloser, "Close");
    assets.CongratulationStement = cong.Self();
    assets.congstatment = {"Congratulations, it is yours!"};
    SceneObject& notCash =
        kit_.Panel("NotCashPanel", hud, {Kit::kCenter, {}, {460.0f, 160.0f}}, kPanel, false).Object();
    auto& cashCloser = notCash.AddComponent<GamePlayScenePanel>();
    kit_.Label("Text", notCash, {Kit::kTop, {0.0f, -20.0f}, {440.0f, 60.0f}}, "Not enough Cash", 26);
    Kit::Bind(kit_.UiButton("OkBtn", notCash, {Kit::kBottom, {0.0f, 10.0f}, {140.0f, 44.0f}}, "OK"), cashCloser,
              "Close");
    assets.NotCash = notCash.Self();
    assets.PurchasingAmount = {kPropertyPrice};
    // Comes last because the buttons, both panels and the price have to be in place before the
    // assets manager checks the purchases.
    assets.CheckItemPurchasing();
}

// Gives the effect component the hero lists, then builds one group of start, stop and caption for
// each activity. Without that component nothing is built, and BuildActivityGate then finds no
// group to work on.
void GamePlayScene::BuildHomeActivities(SceneObject& hud) {
    Varn_PSystem* system = kit_.GetEngine().FindObjectOfType<Varn_PSystem>(true);
    if (system == nullptr) return;
    for (const ObjectRef& model : world_->HeroModel) {
        // PlayerModel and Player grow together, with an empty reference for a body that has no
        // animator, so one form number is valid in both.
        system->PlayerModel.push_back(model);
        Animator* animator = model ? model->GetComponent<Animator>() : nullptr;
        system->Player.push_back(animator != nullptr ? Ref<Animator>(*animator) : Ref<Animator>());
    }
    SceneObject& home = kit_.UiGroup("HomeActivities", hud, {Kit::kLeft, {20.0f, 0.0f}, {180.0f, 260.0f}});
    for (int activity = 0; activity < 4; ++activity) {
        const Activity& entry = kActivities[activity];
        // The rows step down by 60 from 100, giving 100, 40, -20 and -80. Each group is 50 high,
        // which leaves a gap of 10 between them.
        const float y = 100.0f - 60.0f * static_cast<float>(activity);
        SceneObject& group = kit_.UiGroup(entry.name, home, {Kit::kLeft, {0.0f, y}, {180.0f, 50.0f}});
        Button& stop = kit_.UiButton("Stop", group, {Kit::kLeft, {0.0f, 0.0f}, {160.0f, 48.0f}}, entry.stop);
        // Stop and start send the same number to the same handler, so the call itself does not
        // tell Housefn which of the two was pressed.
        Kit::Bind(stop, *system, "Housefn", activity);
        Text& caption = kit_.Label("Caption", group, {Kit::kLeft, {170.0f, 0.0f}, {200.0f, 48.0f}}, entry.name, 18);
        Button& start = kit_.UiButton("Start", group, {Kit::kLeft, {0.0f, 0.0f}, {160.0f, 48.0f}}, entry.start);
        Kit::Bind(start, *system, "Housefn", activity);
        // Stop and start share one place, so only the start button is visible at first, in line
        // with no activity running.
        stop.Object().SetActive(false);
        caption.Object().SetActive(false);
        (hub_->*entry.list) = {stop.Object().Self(), caption.Object().Self(), start.Object().Self()};
    }
    // Sitting has two entries: the stand-up button and the sit button.
    hub_->SitControl = {hub_->SitControl[0], hub_->SitControl[2]};
}

// Puts the number display, the code records and the keys on the phone's dial section. The pad
// component comes first because the buttons bind to it and the records go into its list.
void GamePlayScene::BuildDialPad() {
    SceneObject* dial = world_->MyDialSection.Get();
    if (dial == nullptr) return;
    auto& pad = dial->AddComponent<Varn_MblPad>();
    pad.PhonenumberText =
        Ref<Text>(kit_.Label("Number", *dial, {Kit::kTop, {0.0f, -110.0f}, {280.0f, 36.0f}}, Varn_MblPad::kPrompt, 22));
    // The records sit on child objects of their own under one parent, which keeps them apart from
    // the visible keys.
    SceneObject& codes = kit_.GetEngine().CreateObject("CheatCodes", dial);
    for (const CheatCode& code : kCheatCodes) {
        auto& record = kit_.GetEngine().CreateObject(code.digits, &codes).AddComponent<Varn_Code>();
        record.cheatcodenum = code.digits;
        record.category = code.category;
        pad.cheatcodelist.push_back(Ref<Varn_Code>(record));
    }
    static constexpr int kKeyOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int slot = 0; slot < 10; ++slot) {
        const int digit = kKeyOrder[slot];
        // Three keys to a row: slot 4, the digit 5, lands in column 1 of row 1, at x 0 and y -198.
        // By the same sum slot 9, the digit 0, would land at the left, x -80 and y -294, so it
        // gets a place of its own in the middle of that row.
        const Place place{
            Kit::kTop,
            {-80.0f + 80.0f * static_cast<float>(slot % 3), -150.0f - 48.0f * static_cast<float>(slot / 3)},
            {70.0f, 44.0f}};
        Button& key =
            kit_.UiButton("Key" + std::to_string(digit), *dial,
                          slot == 9 ? Place{Kit::kTop, {0.0f, -294.0f}, {70.0f, 44.0f}} : place, std::to_string(digit));
        Kit::Bind(key, pad, "DialNumber", digit);
    }
    Kit::Bind(kit_.UiButton("CallBtn", *dial, {Kit::kTop, {-95.0f, -350.0f}, {90.0f, 44.0f}}, "Call"), pad,
              "AdsLoadingfn");
    Kit::Bind(kit_.UiButton("ClearBtn", *dial, {Kit::kTop, {0.0f, -350.0f}, {90.0f, 44.0f}}, "Clear"), pad, "Clear");
    // A surprise vehicle, paid for with a rewarded video (its grant is the pad's random call).
    Button& surprise = kit_.UiButton("SurpriseBtn", *dial, {Kit::kTop, {95.0f, -350.0f}, {90.0f, 44.0f}}, "Surprise");
    // The button carries no handler of the pad. Its effect writes the random call's reward number
    // under the reward key and shows the rewarded loading panel, and the saved number is what
    // marks which reward was asked for.
    ButtonEffect& effect = FrontEndSceneKit::Effect(surprise.Object());
    effect.writeKey = keys::RewardNo.name;
    effect.writeValue = Varn_MblPad::kRandomCallReward;
    effect.show = {world_->RewardedLoading};
}

}  // namespace varn

/*
 * Fills one scene with small stand-alone setups for the front end's components, each with the
 * references and lists it works on. The canvas is made first because the loaders, settings, dial
 * pad and helpers hang their panels on it, while the hub, home and property objects live outside
 * it. The builders pass nothing to one another beyond the kit, the engine and that canvas. Several
 * setups begin switched off, so their components can be filled in before they are first shown.
 */
#include "scenes/FrontEndTestScene.h"

#include <string>

#include "frontend/CoinsAnimation.h"
#include "frontend/MobileButtonHandler.h"
#include "frontend/MusicPlayer.h"
#include "frontend/NewButtonsActive.h"
#include "frontend/ObjectVisibilityToggle.h"
#include "frontend/PanelHandler.h"
#include "frontend/PlayerActivator.h"
#include "frontend/PlayerPrefabs.h"
#include "frontend/Varn_AssetsManager.h"
#include "frontend/Varn_Code.h"
#include "frontend/Varn_HandleManager.h"
#include "frontend/Varn_ImplementTexture.h"
#include "frontend/Varn_LoadingScene.h"
#include "frontend/Varn_MblPad.h"
#include "frontend/Varn_PSystem.h"
#include "frontend/Varn_SettingManager.h"
#include "frontend/Varn_off.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/FrontEndSceneKit.h"
#include "scenes/MainMenuScene.h"
#include "vehicles/IKHandlersBike.h"

namespace varn {
namespace {

const Color kPanel(0.1f, 0.1f, 0.15f, 1.0f);

// Makes a root object `name` with `count` children called "0", "1" and so on, and returns only the
// children, so a child's name is its index in the list. Callers that want the objects hidden must
// switch them off themselves.
std::vector<ObjectRef> Group(Engine& engine, const std::string& name, int count) {
    SceneObject& parent = engine.CreateObject(name);
    std::vector<ObjectRef> list;
    for (int i = 0; i < count; ++i) list.push_back(ObjectRef(engine.CreateObject(std::to_string(i), &parent)));
    return list;
}

void BuildLoaders(FrontEndSceneKit& kit, SceneObject& canvas) {
    // Both panels are created hidden, so their components get their bar and labels before they are
    // shown. Unlike a loader from the kit's SceneLoading, this one has both scene names set and
    // keeps the default of `back`.
    SceneObject& loading = kit.Panel("LoadingScene", canvas, kPanel, false);
    auto& loader = loading.AddComponent<Varn_LoadingScene>();
    loader.GameScene = MainMenuScene::kName;
    loader.BackScene = "ConsentSplash";
    loader.loadingBar = ObjectRef(kit.Bar("Bar", loading, {0, 0}, {600, 30}));
    loader.percentageText = Ref<Text>(kit.Label("Percent", loading, "", {0, -60}, {300, 60}));

    SceneObject& overlay = kit.Panel("Overlay", canvas, kPanel, false);
    auto& off = overlay.AddComponent<Varn_off>();
    off.time = 3.0f;
    off.percentageText = Ref<Text>(kit.Label("Percent", overlay, "", {0, 0}, {300, 60}));
}

void BuildSettings(FrontEndSceneKit& kit, Engine& engine, SceneObject& canvas) {
    SceneObject& panel = kit.Panel("Settings", canvas, kPanel, false);
    auto& settings = panel.AddComponent<Varn_SettingManager>();
    // The two audio sources sit on objects of their own outside the panel, so hiding the settings
    // does not switch them off.
    settings.BGSound = Ref<AudioSource>(engine.CreateObject("Music").AddComponent<AudioSource>());
    settings.ClickSound = Ref<AudioSource>(engine.CreateObject("Click").AddComponent<AudioSource>());
    // A Box already has its rectangle and image; the Slider joins them on the same object, and the
    // reference is to the Slider, not the object.
    settings.SliderM_Volume =
        Ref<Slider>(kit.Box("MusicSlider", panel, {0, 100}, {400, 40}, kPanel).AddComponent<Slider>());
    settings.SliderClick_Volume =
        Ref<Slider>(kit.Box("SoundSlider", panel, {0, 0}, {400, 40}, kPanel).AddComponent<Slider>());
    settings.MVT = Ref<Text>(kit.Label("MVT", panel, "", {300, 100}, {100, 40}));
    settings.ClickVT = Ref<Text>(kit.Label("ClickVT", panel, "", {300, 0}, {100, 40}));
    const Ref<Component> self = settings.Self();
    // kit.Button returns the scene object, so the Button component is fetched from it for the
    // reference. The operation names here must match those Varn_SettingManager registers.
    settings.MusicOnBtn =
        Ref<Button>(*kit.Button("MusicOn", panel, "On", {-150, -100}, self, "MusicOnClick").GetComponent<Button>());
    settings.MusicOffBtn =
        Ref<Button>(*kit.Button("MusicOff", panel, "Off", {150, -100}, self, "MusicOffClick").GetComponent<Button>());
    settings.SoundOnBtn =
        Ref<Button>(*kit.Button("SoundOn", panel, "On", {-150, -200}, self, "SoundOnClick").GetComponent<Button>());
    settings.SoundOffBtn =
        Ref<Button>(*kit.Button("SoundOff", panel, "Off", {150, -200}, self, "SoundOffClick").GetComponent<Button>());
}

void BuildDialPad(FrontEndSceneKit& kit, Engine& engine, SceneObject& canvas) {
    SceneObject& panel = kit.Panel("DialPad", canvas, kPanel, false);
    auto& pad = panel.AddComponent<Varn_MblPad>();
    pad.PhonenumberText = Ref<Text>(kit.Label("Number", panel, "", {0, 300}, {600, 60}));
    // Digits and categories the city's spawning knows, plus a doubled code and a dinosaur.
    struct Code {
        const char* digits;
        const char* category;
    };
    // 555 appears twice, as Car and then as Bike. Table order carries over to `cheatcodelist`, so
    // a search from the front meets the Car record first.
    static constexpr Code kCodes[] = {{"222", "Car"},   {"121", "Bike"}, {"420", "Jet"}, {"1133", "Heli"},
                                      {"789", "Cycle"}, {"999", "Dino"}, {"555", "Car"}, {"555", "Bike"}};
    SceneObject& codes = engine.CreateObject("Codes", &panel);
    for (const Code& code : kCodes) {
        auto& record = engine.CreateObject(code.digits, &codes).AddComponent<Varn_Code>();
        record.cheatcodenum = code.digits;
        record.category = code.category;
        pad.cheatcodelist.push_back(Ref<Varn_Code>(record));
    }
    // The keys form two rows of five: the column is digit % 5 and the row is digit / 5 in whole
    // numbers. Digit 7 has column 2 and row 1, so it lands at x -200 + 200 = 0 and y 150 - 100 =
    // 50. The digit also travels as the argument of DialNumber, so all ten keys share one
    // operation.
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string name = "Key" + std::to_string(digit);
        kit.Button(name.c_str(), panel, std::to_string(digit),
                   {-200.0f + 100.0f * (digit % 5), 150.0f - 100.0f * (digit / 5)}, pad.Self(), "DialNumber", digit);
    }
    kit.Button("Call", panel, "Call", {-150, -100}, pad.Self(), "AdsLoadingfn");
    kit.Button("Clear", panel, "Clear", {150, -100}, pad.Self(), "Clear");
}

// Fills the hub's lists with empty objects, whose active state is enough to show what the hub
// switches. Lists of one kind have equal lengths, 14 generic controls and one rope control in each
// of five sets, so an index valid in one set is valid in the others.
void BuildHub(Engine& engine) {
    SceneObject& object = engine.CreateObject("Hub");
    auto& hub = object.AddComponent<Varn_HandleManager>();
    hub.GenericControl = Group(engine, "Generic0", 14);
    hub.GenericControlYeti = Group(engine, "Generic1", 14);
    hub.GenericControlBull = Group(engine, "Generic2", 14);
    hub.GenericControlTiger = Group(engine, "Generic3", 14);
    hub.GenericControlReal = Group(engine, "Generic4", 14);
    hub.RopeControls = Group(engine, "Rope0", 1);
    hub.RopeControlsYeti = Group(engine, "Rope1", 1);
    hub.RopeControlsBull = Group(engine, "Rope2", 1);
    hub.RopeControlsTiger = Group(engine, "Rope3", 1);
    hub.RopeControlsReal = Group(engine, "Rope4", 1);
    hub.SwimControls = Group(engine, "Swim", 3);
    hub.SleepControl = Group(engine, "Sleep", 3);
    hub.SitControl = Group(engine, "Sit", 2);
    hub.ShowerControl = Group(engine, "Shower", 3);
    hub.PissingControl = Group(engine, "Pee", 3);
    hub.WolfControl = Group(engine, "WolfControls", 2);
    // Accessories and ticks have matching lengths, six of each in three sets, so a piece and its
    // tick can share an index.
    hub.Heroaccessories = Group(engine, "Accessories0", 6);
    hub.YetiHeroaccessories = Group(engine, "Accessories1", 6);
    hub.BullHeroaccessories = Group(engine, "Accessories2", 6);
    hub.acctick = Group(engine, "Ticks0", 6);
    hub.Yetiacctick = Group(engine, "Ticks1", 6);
    hub.Bullacctick = Group(engine, "Ticks2", 6);
    hub.HeroColorPicker = Group(engine, "HeroPicker", 5);
    hub.HeroNoThanksBtn = Group(engine, "HeroNoThanks", 5);
    for (const ObjectRef& picker : hub.HeroColorPicker) picker->SetActive(false);
    SceneObject& wolf = engine.CreateObject("Wolf");
    // The wolf starts in WolfGrey, which is not in `WolfMaterial`: that list holds only the
    // alternatives, brown at index 0 and white at index 1. A change of coat can therefore be told
    // from the starting state.
    auto original = std::make_shared<Material>();
    original->name = "WolfGrey";
    wolf.AddComponent<MeshRenderer>().SetMaterial(original);
    hub.Wolf = ObjectRef(wolf);
    for (const char* name : {"WolfBrown", "WolfWhite"}) {
        auto material = std::make_shared<Material>();
        material->name = name;
        hub.WolfMaterial.push_back(material);
    }
    hub.WolfColorPicker = ObjectRef(engine.CreateObject("WolfPicker"));
    hub.WolfColorPicker->SetActive(false);
    hub.WolfNoThanksBtn = ObjectRef(engine.CreateObject("WolfNoThanks"));
    hub.RewardLoading = ObjectRef(engine.CreateObject("RewardLoading"));
    hub.RewardLoading->SetActive(false);
}

// Hero form 0's model with the four home-activity flags and a sleep sound; the poses are the
// world manager's, which this scene has none of.
void BuildHome(Engine& engine) {
    // Static, so it is built on the first call and shared by later builds of the scene. Parameters
    // are known by name, so these must match the names used by the code that drives the Animator.
    static const auto controller = AnimatorControllerBuilder("HomeHero")
                                       .Bool("sleeping")
                                       .Bool("insit")
                                       .Bool("shower")
                                       .Bool("pissing")
                                       .Bool("Laser")
                                       .Layer("Base Layer")
                                       .State("Idle", 1.0f, true)
                                       .Build();
    SceneObject& effects = engine.CreateObject("Effects");
    auto& system = effects.AddComponent<Varn_PSystem>();
    SceneObject& hero = engine.CreateObject("Hero");
    hero.AddComponent<Animator>().SetController(controller);
    auto& snore = hero.AddComponent<AudioSource>();
    snore.loop = true;
    snore.clip = AudioClip::Create("snore", 3.0f);
    // `PlayerModel` and `Player` run in parallel: index 0 of both is the same hero, once as an
    // object and once as its Animator. A further hero has to be added to both.
    system.PlayerModel.push_back(ObjectRef(hero));
    system.Player.push_back(Ref<Animator>(*hero.GetComponent<Animator>()));
}

void BuildProperties(Engine& engine) {
    SceneObject& object = engine.CreateObject("Properties");
    // Switched off before the manager is added, so its references, texts and amounts are all
    // filled in before the object is first shown.
    object.SetActive(false);
    auto& assets = object.AddComponent<Varn_AssetsManager>();
    static constexpr const char* kNames[] = {"House", "BedRoom", "TvLaunch", "BathRoom", "Gym", "ShowRoom"};
    // Pointers to members let one loop fill twelve separate fields. Both arrays and `kNames` must
    // keep the same order: at i = 1, BedRoomState gets the object BedRoomStatement and BedRoomBuy
    // gets the object BedRoomBuy, which starts hidden.
    ObjectRef Varn_AssetsManager::*statements[] = {
        &Varn_AssetsManager::HouseBuyStatement, &Varn_AssetsManager::BedRoomState, &Varn_AssetsManager::TvLaunchState,
        &Varn_AssetsManager::BathRoomState,     &Varn_AssetsManager::GymState,     &Varn_AssetsManager::ShowRoomState};
    ObjectRef Varn_AssetsManager::*buys[] = {&Varn_AssetsManager::HouseBuy,    &Varn_AssetsManager::BedRoomBuy,
                                             &Varn_AssetsManager::TvLaunchBuy, &Varn_AssetsManager::BathRoomBuy,
                                             &Varn_AssetsManager::GymBuy,      &Varn_AssetsManager::ShowRoomBuy};
    for (int i = 0; i < 6; ++i) {
        assets.*statements[i] = ObjectRef(engine.CreateObject(std::string(kNames[i]) + "Statement", &object));
        assets.*buys[i] = ObjectRef(engine.CreateObject(std::string(kNames[i]) + "Buy", &object));
        (assets.*buys[i])->SetActive(false);
    }
    SceneObject& cong = engine.CreateObject("Congratulation", &object);
    cong.SetActive(false);
    assets.CongratulationStement = ObjectRef(cong);
    assets.CongText = Ref<Text>(engine.CreateObject("CongText", &object).AddComponent<Text>());
    assets.congstatment = {"The place is yours!", "unused"};
    SceneObject& notCash = engine.CreateObject("NotCash", &object);
    notCash.SetActive(false);
    assets.NotCash = ObjectRef(notCash);
    assets.PurchasingAmount = {500, 9999};
}

void BuildHelpers(FrontEndSceneKit& kit, Engine& engine, SceneObject& canvas) {
    SceneObject& popup = kit.Panel("Popup", canvas, kPanel, false);
    auto& handler = popup.AddComponent<PanelHandler>();
    // PanelA and PanelB are children of the canvas, not of the popup, and start shown, so their
    // visibility does not simply follow the popup's.
    for (const char* name : {"PanelA", "PanelB"}) handler.Panels.push_back(ObjectRef(kit.Panel(name, canvas, kPanel)));
    SceneObject& badgeHolder = engine.CreateObject("BadgeHolder");
    badgeHolder.SetActive(false);
    badgeHolder.AddComponent<NewButtonsActive>().newBtn = ObjectRef(engine.CreateObject("Badge"));

    SceneObject& toggle = engine.CreateObject("Toggle");
    auto& visibility = toggle.AddComponent<ObjectVisibilityToggle>();
    visibility.object1 = ObjectRef(engine.CreateObject("First"));
    visibility.object2 = ObjectRef(engine.CreateObject("Second"));

    SceneObject& player = engine.CreateObject("Jukebox");
    player.AddComponent<AudioSource>();
    auto& music = player.AddComponent<MusicPlayer>();
    for (int track = 0; track < 3; ++track)
        music.musicTracks.push_back(AudioClip::Create("track" + std::to_string(track), 2.0f));

    // Ten coins, each turned a little and scaled 0, that burst to the counter at (300, 400).
    SceneObject& burst = engine.CreateObject("CoinBurst");
    burst.SetActive(false);
    // The coins hang under a hidden panel of their own, apart from the burst that carries the
    // animation, so switching the burst on does not by itself switch their panel on.
    SceneObject& coins = kit.Panel("Coins", canvas, kPanel, false);
    for (int coin = 0; coin < 10; ++coin) {
        // Coin 0 sits at x -200 and coin 9 at 160, 40 apart. The temporary name string lives to
        // the end of the statement, so its c_str() stays valid for the call.
        SceneObject& image = kit.Box(("Coin" + std::to_string(coin)).c_str(), coins, {-200.0f + 40.0f * coin, 0},
                                     {30, 30}, Color(1.0f, 0.8f, 0.2f, 1.0f));
        image.GetTransform().SetLocalScale({0, 0, 0});
        image.GetTransform().SetLocalEulerAngles({0, 0, 45});
    }
    auto& animation = burst.AddComponent<CoinsAnimation>();
    animation.CoinParent = ObjectRef(coins);
    animation.x = 300;
    animation.y = 400;

    // The city's dressing of a hero model, the cool-hat gift and a seat with five riders.
    SceneObject& dressed = engine.CreateObject("DressedHero");
    // The hero, gift and seat are switched off before their components are added, which leaves
    // time to fill the lists. Group makes its objects at the root, so the worn pieces and riders
    // are not children of the hero or seat and keep an active state of their own; the pieces are
    // therefore hidden one by one.
    dressed.SetActive(false);
    dressed.AddComponent<Varn_ImplementTexture>().Heroaccessories = Group(engine, "Worn", 4);
    for (const ObjectRef& worn : dressed.GetComponent<Varn_ImplementTexture>()->Heroaccessories) worn->SetActive(false);
    SceneObject& gift = engine.CreateObject("CoolHatGift");
    gift.SetActive(false);
    gift.AddComponent<PlayerActivator>();
    SceneObject& seat = engine.CreateObject("Seat");
    seat.SetActive(false);
    seat.AddComponent<PlayerPrefabs>().player = Group(engine, "Riders", 5);
    for (const ObjectRef& rider : seat.GetComponent<PlayerPrefabs>()->player) rider->AddComponent<Animator>();
    seat.AddComponent<IKHandlersBike>();

    SceneObject& held = kit.Box("HeldButton", canvas, {0, -400}, {100, 100}, kPanel);
    held.AddComponent<MobileButtonHandler>().direction = -1;
}

}  // namespace

void FrontEndTestScene::Build(Engine& engine) {
    FrontEndSceneKit kit(engine);
    SceneObject& canvas = kit.Canvas();
    BuildLoaders(kit, canvas);
    BuildSettings(kit, engine, canvas);
    BuildDialPad(kit, engine, canvas);
    BuildHub(engine);
    BuildHome(engine);
    BuildProperties(engine);
    BuildHelpers(kit, engine, canvas);
}

}  // namespace varn

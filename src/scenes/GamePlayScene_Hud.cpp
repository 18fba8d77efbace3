/*
 * Builds the gameplay screen's controls in code: the on-foot HUD, a set of controls for each hero
 * form, and a group of controls for each kind of vehicle. BuildHud is the entry point; it creates
 * the canvases and calls the other builders, which make widgets through kit_ and tie them to
 * operations given as strings. Handles to the results are stored in world_, hub_, enter_ and the
 * assets manager, and many groups start hidden. The heroes, their camera rigs, the cars and the
 * train camera must already be in world_, because the builders look components up on them.
 */
#include <string>

#include "frontend/Varn_AssetsManager.h"
#include "frontend/Varn_HandleManager.h"
#include "packages/car/CarDashboard.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchStick.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneAdBreaks.h"
#include "scenes/GamePlaySceneHeldAid.h"
#include "scenes/GamePlaySceneKeyPrompt.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/GamePlayScenePanel.h"
#include "scenes/GamePlaySceneTrainKeys.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvScreenCrosshair.h"
#include "traversal/gvThirdPersonCamera.h"
#include "vehicles/Varn_BrakeFuncationality.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_CarRotation.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"

namespace varn {

using namespace gameplay_layout;
using Place = GamePlaySceneKit::UiPlace;
using Kit = GamePlaySceneKit;

namespace {

// Size of the full-screen groups. A centred group of this size covers the layout area, so controls
// inside it can anchor to corners as if they sat directly on the canvas.
constexpr Vec2 kScreen{1280.0f, 720.0f};
// Shared by the boarding prompts and the door-lock button, the actions offered beside a vehicle.
constexpr Color kPrompt{0.95f, 0.6f, 0.1f, 0.95f};
constexpr Color kPanel{0.08f, 0.1f, 0.14f, 0.9f};
constexpr Color kExit{0.75f, 0.15f, 0.15f, 0.9f};

// A control that is held rather than clicked. The touch string is what HoldButton receives as the
// input name, and it may repeat between pads: only the object name and the place tell two such
// buttons apart.
struct HoldControl {
    const char* name;
    const char* caption;
    const char* touch;
    Place place;
};

// A form's on-foot controls by list entry; entry 0 (the move pad) stays up while the hero
// glides under the parachute, and tapping it asks for the rest back after the landing.
constexpr HoldControl kFootControls[] = {
    {"JumpBtn", "Jump", "Jump", {Kit::kBottomRight, {-40.0f, 40.0f}, {110.0f, 110.0f}}},
    {"AttackBtn", "Attack", "Attack", {Kit::kBottomRight, {-170.0f, 40.0f}, {100.0f, 100.0f}}},
    {"SprintBtn", "Sprint", "Sprint", {Kit::kBottomRight, {-40.0f, 170.0f}, {90.0f, 90.0f}}},
    {"CrouchBtn", "Crouch", "Crouch", {Kit::kBottomRight, {-150.0f, 170.0f}, {90.0f, 90.0f}}},
    {"RollBtn", "Roll", "Roll", {Kit::kBottomRight, {-280.0f, 40.0f}, {90.0f, 90.0f}}},
    {"RopeAimBtn", "Aim rope", "RopeAim", {Kit::kBottomRight, {-40.0f, 280.0f}, {100.0f, 70.0f}}},
    {"RopeThrowBtn", "Throw", "RopeThrow", {Kit::kBottomRight, {-150.0f, 280.0f}, {100.0f, 70.0f}}},
    {"RopeCancelBtn", "Let go", "RopeCancel", {Kit::kBottomRight, {-260.0f, 280.0f}, {100.0f, 70.0f}}},
    {"StrafeBtn", "Strafe", "Strafe", {Kit::kBottomRight, {-260.0f, 170.0f}, {90.0f, 90.0f}}},
};

// A click button bound to a string operation. The key stays null where the table leaves it out, as
// the form switches do; they take their keys from a separate array.
struct ButtonEntry {
    const char* name;
    const char* caption;
    const char* operation;
    const char* key = nullptr;
};

// The boarding prompts, in the order of the enter-button lists. E gets in and out of what is
// driven or ridden, F boards what flies or runs on rails; the take-over has its own key, since
// a traffic car may stop beside a parked one.
constexpr ButtonEntry kEnterPrompts[] = {
    {"CarEnter", "Get in", "CheckCarAds", "E"},
    {"BikeEnter", "Ride bike", "CheckBikeAds", "E"},
    {"HeliEnter", "Fly", "RewardHeli", "F"},
    {"JetEnter", "Fly jet", "RewardJet", "F"},
    {"DinoEnter", "Ride dino", "DinoEnter", "E"},
    {"TrainEnter", "Board train", "TrainEnter", "F"},
    {"CycleEnter", "Ride bicycle", "RewardCycle", "E"},
    {"CarSnatch", "Take car", "CarSnatchfn", "G"},
    {"DummyCarEnter", "Get in", "CheckCarAds", "E"},
};

// Leaving what is driven: E, as getting in; aircraft use Q and E to turn, so X leaves them.
constexpr const char* kLeaveKey = "E";
constexpr const char* kLeaveAircraftKey = "X";

// Attaches a keyboard key to a button that already exists. The form switches, the special-car
// button and the view button pass false for prompt; the other callers keep the default of true.
void AddKey(SceneObject& button, const char* key, bool prompt = true) {
    auto& keyed = button.AddComponent<GamePlaySceneKeyPrompt>();
    keyed.key = key;
    keyed.prompt = prompt;
}

// The order matters: the position in this table also picks the number key in BuildNewButtons, so
// Zomba gets Alpha1 and Real gets Alpha5. A sixth entry needs a sixth key there.
constexpr ButtonEntry kFormButtons[] = {
    {"ZombaBtn", "Zomba", "Zomba"},     {"YetiBtn", "Yeti", "Yeti"},      {"BullBtn", "Bull", "Bull"},
    {"TigerBtn", "Tiger", "MainTiger"}, {"RealBtn", "Real", "RealTiger"},
};

// A drawer button that calls a vehicle. Operations with and without an argument share one table,
// so the argument field also says which kind of binding to make.
struct QuickSpawn {
    const char* name;
    const char* caption;
    const char* operation;
    int argument;  // -1: the operation takes none
};

// The quick-spawn bar: a called vehicle appears in front of the hero without the phone.
constexpr QuickSpawn kQuickSpawns[] = {
    {"QuickCar", "Car", "DummyInstantiate", 0},      {"QuickBike", "Bike", "BikeInstantiate", 0},
    {"QuickHeli", "Heli", "HeliInstantiate", 0},     {"QuickJet", "Jet", "JetInstantiate", 420},
    {"QuickTrain", "Train", "TrainInstantiate", -1},
};

// Shared by the helicopter and the jet. The left-hand buttons form a cross: Forward and Back stand
// at heights 170 and 40, and Left and Right at 105, halfway between them.
constexpr HoldControl kFlightPad[] = {
    {"Up", "Up", "FlightUp", {Kit::kBottomRight, {-40.0f, 170.0f}, {90.0f, 90.0f}}},
    {"Down", "Down", "FlightDown", {Kit::kBottomRight, {-40.0f, 40.0f}, {90.0f, 90.0f}}},
    {"YawLeft", "Turn L", "FlightYawLeft", {Kit::kBottomRight, {-250.0f, 40.0f}, {90.0f, 90.0f}}},
    {"YawRight", "Turn R", "FlightYawRight", {Kit::kBottomRight, {-145.0f, 40.0f}, {90.0f, 90.0f}}},
    {"Forward", "Fwd", "FlightForward", {Kit::kBottomLeft, {130.0f, 170.0f}, {90.0f, 90.0f}}},
    {"Back", "Back", "FlightBack", {Kit::kBottomLeft, {130.0f, 40.0f}, {90.0f, 90.0f}}},
    {"Left", "Left", "FlightLeft", {Kit::kBottomLeft, {30.0f, 105.0f}, {90.0f, 90.0f}}},
    {"Right", "Right", "FlightRight", {Kit::kBottomLeft, {230.0f, 105.0f}, {90.0f, 90.0f}}},
};

// Shared by cars, bikes, the bicycle and the dino, so all of these report through the same Car
// touch names. Renaming one here changes the input of every one of them.
constexpr HoldControl kDrivingPad[] = {
    {"Left", "Left", "CarLeft", {Kit::kBottomLeft, {30.0f, 40.0f}, {110.0f, 110.0f}}},
    {"Right", "Right", "CarRight", {Kit::kBottomLeft, {160.0f, 40.0f}, {110.0f, 110.0f}}},
    {"Gas", "Gas", "CarGas", {Kit::kBottomRight, {-40.0f, 40.0f}, {110.0f, 140.0f}}},
    {"Brake", "Brake", "CarBrake", {Kit::kBottomRight, {-170.0f, 40.0f}, {110.0f, 110.0f}}},
    {"Handbrake", "Handbrake", "CarHandbrake", {Kit::kBottomRight, {-300.0f, 40.0f}, {110.0f, 70.0f}}},
};

// A vertical stack of buttons down from the top of a parent.
Place Stacked(Vec2 anchor, Vec2 origin, int slot, Vec2 size, float gap = 8.0f) {
    // Slots count from 0 and y falls as they grow. With height 48 and the default gap of 8 the
    // step is 56, so slot 4 starts at -224 and ends at -272, which is exactly the height of the
    // form panel.
    return {anchor, {origin.x, origin.y - (size.y + gap) * static_cast<float>(slot)}, size};
}

}  // namespace

// Runs once the world's objects exist. The per-form pass reads HeroCamera and HeroModel at every
// index below kForms, and the car and train builders read CarModel and TrainCamera, so those must
// be filled first.
void GamePlayScene::BuildHud() {
    manager_->AddComponent<GamePlaySceneAdBreaks>();
    SceneObject& hud = kit_.UiCanvas("HUD", 0);
    BuildHudButtons(hud);
    // Pause stays on the HUD itself, outside the groups that go away under the parachute or
    // in a vehicle: there is always a way to stop the game.
    pauseButton_ = &WorldButton("PauseBtn", hud, {Kit::kTopLeft, {330.0f, -20.0f}, {90.0f, 50.0f}}, "Pause", "pauseon");
    BuildMoney(hud);
    BuildMapScreen(hud);
    BuildNewButtons(hud);
    BuildIndicator(hud);
    BuildRopeHud(hud);
    BuildPropertyPanels(hud);
    for (int form = 0; form < kForms; ++form) BuildFormControls(form);

    // Vehicle controls get their own canvas with order 1, against 0 for the HUD. The train is left
    // out of it because BuildTrainControls makes a separate canvas that is switched as a whole.
    SceneObject& vehicles = kit_.UiCanvas("VehicleHUD", 1);
    BuildCarControls(vehicles);
    BuildBikeControls(vehicles);
    BuildAirControls(vehicles);
    BuildRideControls(vehicles);
    BuildTrainControls();
}

// The phone button shows while the hero is on foot; its first child is the "phone down" icon.
void GamePlayScene::BuildHudButtons(SceneObject& hud) {
    // Made with BareButton because the icon has to be the first child. Adding another child before
    // the label would break that.
    Button& phone =
        kit_.BareButton("MobileBtn", hud, {Kit::kTopRight, {-330.0f, -20.0f}, {90.0f, 90.0f}}, Color::White());
    world_->MobileBtnChild =
        kit_.Label("PhoneIcon", phone.Object(), {Kit::kCenter, {}, {90.0f, 90.0f}}, "Phone", 18, Color::Black())
            .Object()
            .Self();
    // One tap carries two operations, HeroMobile added first and MobileOn second.
    BindWorld(phone, "HeroMobile");
    BindWorld(phone, "MobileOn");
    phone.Object().SetActive(false);
    world_->MobileBtn = phone.Object().Self();

    // The whole group starts hidden and is handed to world_ as one object, so fire, reload and
    // hand swap appear and go together. Fire and reload are held inputs, while the hand swap is a
    // click.
    SceneObject& shoot =
        kit_.UiGroup("HeroControlShoot", hud, {Kit::kBottomLeft, {260.0f, 40.0f}, {110.0f, 250.0f}}, false);
    kit_.HoldButton("FireBtn", shoot, {Kit::kBottom, {0.0f, 0.0f}, {100.0f, 90.0f}}, "Fire", "Fire");
    kit_.HoldButton("ReloadBtn", shoot, {Kit::kBottom, {0.0f, 100.0f}, {100.0f, 60.0f}}, "Reload", "Reload");
    WorldButton("HandSwapBtn", shoot, {Kit::kTop, {0.0f, 0.0f}, {100.0f, 60.0f}}, "Gun hand", "shottinglevelhand");
    world_->HeroControlShoot = shoot.Self();

    // Only the panel is stored in world_; the text label is its child under the name Objective, so
    // renaming it would affect a lookup by that name.
    SceneObject& objective =
        kit_.Panel("ObjectivePanel", hud, {Kit::kTop, {0.0f, -100.0f}, {520.0f, 44.0f}}, kPanel, false).Object();
    kit_.Label("Objective", objective, {Kit::kCenter, {}, {500.0f, 40.0f}}, "Explore the city", 18);
    world_->ObjectivePanel = objective.Self();
}

// The small map keeps the top right corner (the client draws it there in every activity);
// under it the key to the map screen, which pauses the game while it is up. The client draws
// the places into the screen's "MapArea"; the legend names what the marks are.
void GamePlayScene::BuildMapScreen(SceneObject& hud) {
    SceneObject& screen =
        kit_.Panel("MapPanel", hud, {Kit::kCenter, {}, {900.0f, 640.0f}}, {0.05f, 0.07f, 0.1f, 1.0f}, false).Object();
    // The panel component does the opening and closing, so the map button and the close button
    // both bind to it and not to the scene object. With pausesGame set, showing the screen also
    // stops play.
    auto& panel = screen.AddComponent<GamePlayScenePanel>();
    panel.pausesGame = true;
    kit_.Label("Title", screen, {Kit::kTop, {0.0f, -10.0f}, {400.0f, 40.0f}}, "City map (paused)", 24);
    kit_.Panel("MapArea", screen, {Kit::kTopLeft, {20.0f, -60.0f}, {640.0f, 560.0f}}, {0.12f, 0.22f, 0.15f, 1.0f});
    struct LegendEntry {
        const char* name;
        const char* text;
        Color color;
    };
    constexpr LegendEntry kLegend[] = {
        {"LegendHero", "You", Color::White()},
        {"LegendVehicle", "Vehicles", {0.35f, 0.67f, 1.0f, 1.0f}},
        {"LegendMission", "Missions", {1.0f, 0.82f, 0.16f, 1.0f}},
        {"LegendProperty", "Properties", {0.35f, 0.9f, 0.47f, 1.0f}},
    };
    SceneObject& legend = kit_.UiGroup("Legend", screen, {Kit::kTopRight, {-20.0f, -60.0f}, {200.0f, 200.0f}});
    int row = 0;
    for (const LegendEntry& entry : kLegend) {
        // Rows step down by 44: -8, -52, -96, -140. The last text, 36 high, ends at -176 and so
        // fits the legend's 200. A fifth row would start at -184 and run past the bottom edge.
        const float y = -8.0f - 44.0f * static_cast<float>(row++);
        // The mark sits 8 below the top of its text, half the difference between the heights 36
        // and 20, which lines up their middles.
        kit_.Panel(std::string(entry.name) + "Mark", legend, {Kit::kTopLeft, {8.0f, y - 8.0f}, {20.0f, 20.0f}},
                   entry.color);
        kit_.Label(entry.name, legend, {Kit::kTopLeft, {40.0f, y}, {150.0f, 36.0f}}, entry.text, 20);
    }
    Button& close =
        kit_.UiButton("CloseBtn", screen, {Kit::kBottomRight, {-20.0f, 20.0f}, {180.0f, 56.0f}}, "Back to the game");
    GamePlaySceneKit::Bind(close, panel, "Close");

    // Bound to Toggle rather than Open, so the same button, or M, also takes the map down again.
    // The close button on the screen itself can only close.
    Button& open = kit_.UiButton("MapBtn", hud, {Kit::kTopRight, {-20.0f, -252.0f}, {180.0f, 40.0f}}, "Map");
    GamePlaySceneKit::Bind(open, panel, "Toggle");
    AddKey(open.Object(), "M");
}

void GamePlayScene::BuildMoney(SceneObject& hud) {
    // Both rows use the same layout: an icon 28 high set 2 lower than its 32-high label, with the
    // second row 38 further down. world_ keeps pointers to the two labels, so these text
    // components must live as long as world_ writes to them.
    SceneObject& money = kit_.Panel("Money", hud, {Kit::kTopLeft, {20.0f, -20.0f}, {300.0f, 80.0f}}, kPanel).Object();
    kit_.Panel("DimondIcon", money, {Kit::kTopLeft, {10.0f, -8.0f}, {28.0f, 28.0f}}, {0.3f, 0.8f, 1.0f, 1.0f});
    // The values are named after what they are ("dimond" is the game's Cash): the client
    // writes the name beside each plain icon.
    world_->dollar = &kit_.Label("Cash", money, {Kit::kTopLeft, {48.0f, -6.0f}, {240.0f, 32.0f}}, "0", 22);
    kit_.Panel("GoldIcon", money, {Kit::kTopLeft, {10.0f, -46.0f}, {28.0f, 28.0f}}, {1.0f, 0.8f, 0.1f, 1.0f});
    world_->gold = &kit_.Label("Gold", money, {Kit::kTopLeft, {48.0f, -44.0f}, {240.0f, 32.0f}}, "0", 22);
}

// HUD buttons that go away while the hero glides under the parachute: the form switches and
// the "More" drawer. The drawer keeps the quick-spawn bar, free coins and the ad button out of
// the way until the player asks for them: a first city frame with all of them up is a wall of
// buttons.
void GamePlayScene::BuildNewButtons(SceneObject& hud) {
    // Everything in this group disappears with one switch on world_->NewButtons, including an open
    // drawer, since the drawer is a child of the group and not of the HUD.
    SceneObject& buttons = kit_.UiGroup("NewButtons", hud, {Kit::kCenter, {}, kScreen});
    world_->NewButtons = buttons.Self();

    SceneObject& forms = kit_.UiGroup("FormPanel", buttons, {Kit::kLeft, {20.0f, 60.0f}, {110.0f, 272.0f}});
    // The forms by number keys: their chips may give way on a crowded screen, the keys stay.
    constexpr const char* kFormKeys[] = {"Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5"};
    // Indexes both the vertical position and kFormKeys, so the two stay in step with kFormButtons.
    // It is reset to 0 below and used again for the columns of the drawer.
    int slot = 0;
    for (const ButtonEntry& entry : kFormButtons) {
        Button& button = WorldButton(entry.name, forms, Stacked(Kit::kTopLeft, {}, slot, {110.0f, 48.0f}),
                                     entry.caption, entry.operation);
        AddKey(button.Object(), kFormKeys[slot], false);
        ++slot;
    }

    SceneObject& drawer =
        kit_.Panel("UpperPanel", buttons, {Kit::kTop, {0.0f, -20.0f}, {600.0f, 150.0f}}, kPanel, false).Object();
    // This component opens and closes the drawer. Every button inside the drawer binds Close on
    // it, so any choice made there also puts the drawer away.
    auto& drawerPanel = drawer.AddComponent<GamePlayScenePanel>();
    slot = 0;
    // Columns step by 116, a width of 104 plus a gap of 12: x is 12, 128, 244, 360 and 476. The
    // last one ends at 580 in a drawer 600 wide, so a sixth vehicle would need a wider drawer or a
    // second row.
    for (const QuickSpawn& spawn : kQuickSpawns) {
        Button& button = kit_.UiButton(
            spawn.name, drawer, {Kit::kTopLeft, {12.0f + 116.0f * static_cast<float>(slot++), -12.0f}, {104.0f, 56.0f}},
            spawn.caption);
        // Three bindings are added in order: UpperPanelInstantiate with true, the spawn itself,
        // then closing the drawer.
        BindWorld(button, "UpperPanelInstantiate", true);
        // Zero is a real argument and is passed on, as for QuickCar; only a negative value picks
        // the form without one. QuickJet binds JetInstantiate with 420, and QuickTrain binds
        // TrainInstantiate with nothing.
        if (spawn.argument >= 0) {
            BindWorld(button, spawn.operation, spawn.argument);
        } else {
            BindWorld(button, spawn.operation);
        }
        GamePlaySceneKit::Bind(button, drawerPanel, "Close");
    }
    Button& coins = WorldButton("FreeCoinsBtn", drawer, {Kit::kBottomLeft, {12.0f, 12.0f}, {220.0f, 50.0f}},
                                "Free Cash + Gold", "FreeCoinReward");
    GamePlaySceneKit::Bind(coins, drawerPanel, "Close");
    Button& bonus =
        WorldButton("AdBtn", drawer, {Kit::kBottomLeft, {244.0f, 12.0f}, {120.0f, 50.0f}}, "Bonus", "Adshow");
    GamePlaySceneKit::Bind(bonus, drawerPanel, "Close");
    Button& close = kit_.UiButton("CloseBtn", drawer, {Kit::kBottomRight, {-12.0f, 12.0f}, {120.0f, 50.0f}}, "Close");
    GamePlaySceneKit::Bind(close, drawerPanel, "Close");

    // Sits in the outer group, not in the drawer, so it can be reached while the drawer is hidden.
    // It binds Open, so a second tap does not close the drawer.
    Button& more = kit_.UiButton("MoreBtn", buttons, {Kit::kTopLeft, {20.0f, -110.0f}, {110.0f, 44.0f}}, "More");
    GamePlaySceneKit::Bind(more, drawerPanel, "Open");
}

// Prepares one hidden arrow per mission. The arrows are pushed in counting order, so the position
// in arrowImages matches the number in the object's name: Arrow3 is entry 3.
void GamePlayScene::BuildIndicator(SceneObject& hud) {
    SceneObject& display = kit_.UiGroup("TargetIndicate", hud, {Kit::kCenter, {}, kScreen}, false);
    auto& indicator = display.AddComponent<OffscreenIndicator>();
    indicator_ = &indicator;
    // Starts with the first form's rig. HeroCamera must hold at least one entry here, since
    // front() on an empty vector is undefined.
    indicator.targetCamera = world_->HeroCamera.front();
    for (int i = 0; i < kMissions; ++i) {
        Image& arrow = kit_.Panel("Arrow" + std::to_string(i), display, {Kit::kCenter, {}, {36.0f, 18.0f}},
                                  {1.0f, 0.85f, 0.1f, 0.9f}, false);
        indicator.arrowImages.push_back(arrow.Object().Self());
    }
    world_->TargetIndicate = display.Self();
}

// The rope counter and the aim crosshair the hero's grappling rope reports to.
void GamePlayScene::BuildRopeHud(SceneObject& hud) {
    // The amount label hangs under the background, so hiding the background hides the number with
    // it.
    SceneObject& counter = kit_.UiGroup("RopeCounter", hud, {Kit::kTopLeft, {570.0f, -168.0f}, {140.0f, 40.0f}});
    auto& ropeUi = counter.AddComponent<gvGrapplingRopeUI>();
    SceneObject& background = kit_.Panel("Background", counter, {Kit::kCenter, {}, {140.0f, 40.0f}}, kPanel).Object();
    ropeUi.background = background.Self();
    ropeUi.amountText = &kit_.Label("Amount", background, {Kit::kCenter, {}, {130.0f, 36.0f}}, "", 18);

    // The marks show only while the rope aims; the target mark is green on a valid target and
    // red otherwise (the crosshair's events switch them).
    SceneObject& crosshair = kit_.UiGroup("Crosshair", hud, {Kit::kCenter, {}, kScreen});
    auto& aim = crosshair.AddComponent<gvScreenCrosshair>();
    SceneObject& marks = kit_.UiGroup("AimMarks", crosshair, {Kit::kCenter, {}, kScreen}, false);
    auto& marksPanel = marks.AddComponent<GamePlayScenePanel>();
    Image& centre = kit_.Panel("AimCenter", marks, {Kit::kCenter, {}, {12.0f, 12.0f}}, {1.0f, 1.0f, 1.0f, 0.8f});
    SceneObject& target = kit_.UiGroup("AimTarget", marks, {Kit::kCenter, {}, {40.0f, 40.0f}});
    Image& valid = kit_.Panel("ValidTarget", target, {Kit::kCenter, {}, {40.0f, 40.0f}}, {0.2f, 1.0f, 0.3f, 0.5f});
    Image& invalid =
        kit_.Panel("InvalidTarget", target, {Kit::kCenter, {}, {40.0f, 40.0f}}, {1.0f, 0.2f, 0.2f, 0.5f}, false);
    // Each of the two marks gets its own panel component, so the events can open one and close the
    // other without touching the group around them.
    auto& validPanel = valid.Object().AddComponent<GamePlayScenePanel>();
    auto& invalidPanel = invalid.Object().AddComponent<GamePlayScenePanel>();
    aim.aimCenter = centre.Object().GetComponent<RectTransform>();
    aim.aimTarget = target.GetComponent<RectTransform>();
    aim.canvas = crosshair.GetComponent<RectTransform>();
    aim.validTarget = valid.Object().Self();
    aim.invalidTarget = invalid.Object().Self();
    // Starting to aim also resets the mark to valid. If the last aim ended on a bad target, the
    // red mark is still the open one, because ending an aim closes only the group; these bindings
    // put the green one back before the next check.
    aim.onEnableAim.AddBinding(aim, marksPanel.Self(), "Open");
    aim.onEnableAim.AddBinding(aim, validPanel.Self(), "Open");
    aim.onEnableAim.AddBinding(aim, invalidPanel.Self(), "Close");
    aim.onDisableAim.AddBinding(aim, marksPanel.Self(), "Close");
    // The two check events mirror each other, so exactly one of the marks is open after either of
    // them. A change to one pair needs the same change in the other.
    aim.onCheckvalidAim.AddBinding(aim, validPanel.Self(), "Open");
    aim.onCheckvalidAim.AddBinding(aim, invalidPanel.Self(), "Close");
    aim.onCheckInvalidAim.AddBinding(aim, validPanel.Self(), "Close");
    aim.onCheckInvalidAim.AddBinding(aim, invalidPanel.Self(), "Open");
}

// The offers of the properties, shown by the trigger volumes of the home, the gym and the
// showroom while the hero stands in them.
void GamePlayScene::BuildPropertyPanels(SceneObject& hud) {
    // The manager must already carry this component; the pointer is used below without a test.
    auto* assets = manager_->GetComponent<Varn_AssetsManager>();
    struct Offer {
        const char* name;
        const char* text;
        ObjectRef Varn_AssetsManager::*field;
    };
    // Each row names the field that receives its panel through a pointer to member, so a new offer
    // needs one row here and one ObjectRef field in the assets manager, and no change to the loop.
    constexpr Offer kOffers[] = {
        {"HouseBuyStatement", "Buy this house", &Varn_AssetsManager::HouseBuyStatement},
        {"BedRoomState", "Buy the bedroom", &Varn_AssetsManager::BedRoomState},
        {"TvLaunchState", "Buy the TV lounge", &Varn_AssetsManager::TvLaunchState},
        {"BathRoomState", "Buy the bathroom", &Varn_AssetsManager::BathRoomState},
        {"GymState", "Join the gym", &Varn_AssetsManager::GymState},
        {"ShowRoomState", "Welcome to the showroom", &Varn_AssetsManager::ShowRoomState},
    };
    for (const Offer& offer : kOffers) {
        // All the offers share the same place at the bottom of the screen and start hidden, so two
        // shown at once would cover each other.
        SceneObject& panel =
            kit_.Panel(offer.name, hud, {Kit::kBottom, {0.0f, 150.0f}, {440.0f, 110.0f}}, kPanel, false).Object();
        kit_.Label("Title", panel, {Kit::kTop, {0.0f, -8.0f}, {420.0f, 40.0f}}, offer.text, 22);
        auto& closer = panel.AddComponent<GamePlayScenePanel>();
        Button& close = kit_.UiButton("CloseBtn", panel, {Kit::kBottom, {0.0f, 10.0f}, {140.0f, 44.0f}}, "Close");
        GamePlaySceneKit::Bind(close, closer, "Close");
        // Writes the panel into the field the row selects: for the GymState row this is the same
        // as assets->GymState = panel.Self().
        assets->*offer.field = panel.Self();
    }
}

// ---- a form's own controls ------------------------------------------------------------------

void GamePlayScene::BuildFormControls(int form) {
    // The canvas is made under the form's own camera rig, so each form has a complete separate set
    // of controls that belongs to its rig.
    SceneObject& rig = *world_->HeroCamera[static_cast<std::size_t>(form)].Get();
    SceneObject& canvas = kit_.UiCanvas("Controls", 1, &rig);
    BuildGenericControls(form, canvas);
    BuildEnterButtons(form, canvas);
}

void GamePlayScene::BuildGenericControls(int form, SceneObject& canvas) {
    // Fills the hub's list for this form by position, so the order of the push_back calls below is
    // a contract: 0 is the move pad, 1 to 9 the foot controls, 10 the special car, 11 kick, 12
    // block and 13 the view button. Add new controls at the end, because inserting one shifts
    // every later index.
    std::vector<ObjectRef>& list = *hub_->GenericControlOf(form);
    SceneObject& body = *world_->HeroModel[static_cast<std::size_t>(form)].Get();
    // Must be present on the hero's body: the move pad and the special-car button both bind to it
    // without a null test.
    auto* triggers = body.GetComponent<Varn_TrigerManager>();

    Button& pad = kit_.UiButton("MovePad", canvas, {Kit::kBottomLeft, {40.0f, 40.0f}, {200.0f, 200.0f}}, "Move");
    // A tap still asks for the foot controls back; a drag walks the hero.
    GamePlaySceneKit::Bind(pad, *triggers, "boolon");
    pad.Object().AddComponent<TouchStick>();
    list.push_back(pad.Object().Self());  // 0
    // Row i of kFootControls becomes list entry i + 1, because the pad is already there: JumpBtn
    // is 1 and StrafeBtn, the ninth row, is 9. Reordering the table therefore changes what an
    // index means.
    for (const HoldControl& control : kFootControls) {
        list.push_back(
            kit_.HoldButton(control.name, canvas, control.place, control.caption, control.touch).Self());  // 1..9
    }
    Button& special =
        kit_.UiButton("SpecialCarBtn", canvas, {Kit::kTopLeft, {290.0f, -110.0f}, {140.0f, 44.0f}}, "Special car");
    GamePlaySceneKit::Bind(special, *triggers, "booldrive");
    AddKey(special.Object(), "K", false);
    list.push_back(special.Object().Self());  // 10
    list.push_back(
        kit_.HoldButton("KickBtn", canvas, {Kit::kBottomRight, {-390.0f, 40.0f}, {100.0f, 100.0f}}, "Kick", "Kick")
            .Self());  // 11
    list.push_back(
        kit_.HoldButton("BlockBtn", canvas, {Kit::kBottomRight, {-390.0f, 150.0f}, {100.0f, 70.0f}}, "Block", "Block")
            .Self());  // 12
    SceneObject& rig = *world_->HeroCamera[static_cast<std::size_t>(form)].Get();
    // The camera must be the rig's first child. It still is at this point, because the Controls
    // canvas joins the rig after it; something placed in front of it would make this lookup miss.
    auto* camera = rig.Child(0)->GetComponent<gvThirdPersonCamera>();
    Button& view = kit_.UiButton("CameraBtn", canvas, {Kit::kTopRight, {-420.0f, -20.0f}, {100.0f, 50.0f}}, "View");
    GamePlaySceneKit::Bind(view, *camera, "SwitchSide");
    AddKey(view.Object(), "V", false);
    list.push_back(view.Object().Self());  // 13
}

// The boarding prompts of the form, one per vehicle kind, hidden until the hero stands at
// a vehicle; the same objects fill the control hub's enter-button list of the form.
void GamePlayScene::BuildEnterButtons(int form, SceneObject& canvas) {
    // Every prompt goes into two lists: the hub's list for this form, indexed by kind, and the
    // enter_ list of its kind, which gains one entry per form. BuildHud goes through the forms in
    // ascending order, so the entries for form 2 follow those for form 1.
    std::vector<ObjectRef>& hubList = *hub_->EnterButtonsOf(form);
    // Paired with kEnterPrompts by position alone: slot 6 is CycleEnter and &enter_.cycle. Both
    // have nine entries, and a prompt added to one without the other would index past this array
    // or land in the wrong list.
    std::vector<ObjectRef>* kinds[] = {&enter_.car,   &enter_.bike,  &enter_.heli,   &enter_.jet,     &enter_.dino,
                                       &enter_.train, &enter_.cycle, &enter_.snatch, &enter_.dummyCar};
    int slot = 0;
    for (const ButtonEntry& entry : kEnterPrompts) {
        // One vehicle's volume is under the hero at a time, so the prompts share a place; the
        // take-over sits beside it (a traffic car may pass a parked one).
        const bool takeOver = entry.operation == std::string_view("CarSnatchfn");
        // takeOver compares through std::string_view so that the characters are compared; == on
        // two plain const char* values would compare addresses. For CarSnatch the offset of -64 is
        // the button height of 52 plus a gap of 12, and the other prompts stay at 0.
        Button& button =
            kit_.UiButton(entry.name, canvas, {Kit::kRight, {-220.0f, takeOver ? -64.0f : 0.0f}, {170.0f, 52.0f}},
                          entry.caption, kPrompt);
        BindWorld(button, entry.operation);
        AddKey(button.Object(), entry.key);
        button.Object().SetActive(false);
        kinds[slot]->push_back(button.Object().Self());
        hubList.push_back(button.Object().Self());
        ++slot;
    }
}

// ---- vehicle controls -------------------------------------------------------------------

SceneObject& GamePlayScene::DrivingPad(SceneObject& parent, const char* exitOperation) {
    // Adds the shared pad and an exit button whose operation the caller chooses, then returns the
    // exit object. The car builder keeps that object; the bike, bicycle and dino builders ignore
    // it.
    for (const HoldControl& control : kDrivingPad)
        kit_.HoldButton(control.name, parent, control.place, control.caption, control.touch);
    Button& exit =
        kit_.UiButton("ExitBtn", parent, {Kit::kTopRight, {-220.0f, -130.0f}, {120.0f, 50.0f}}, "Exit", kExit);
    BindWorld(exit, exitOperation);
    AddKey(exit.Object(), kLeaveKey);
    return exit.Object();
}

// Order matters inside: the brake component has to be on the group before BuildCarAids fetches it,
// and carexit has to be set before the stunt components receive it.
void GamePlayScene::BuildCarControls(SceneObject& hud) {
    SceneObject& controls = kit_.UiGroup("CarControl", hud, {Kit::kCenter, {}, kScreen}, false);
    controls.AddComponent<Varn_BrakeFuncationality>();
    world_->carexit = DrivingPad(controls, "ExitCarFuncation").Self();
    // Each car's stunt component shows its exit button only at walking pace.
    for (const ObjectRef& car : world_->CarModel) {
        // Cars without a stunt component are skipped. Those that have one all point at the same
        // exit button, because there is a single pad for all cars.
        if (auto* stunt = car->GetComponent<Varn_CarRotation>()) stunt->ExitButton = world_->carexit;
    }
    // Continues the column under the exit button with gaps of 10: exit spans -130 to -180, reset
    // -190 to -234, door repair -244 to -288, and the radio starts at -298.
    WorldButton("ResetBtn", controls, {Kit::kTopRight, {-220.0f, -190.0f}, {120.0f, 44.0f}}, "Reset", "resetcar");
    WorldButton("DoorRepairBtn", controls, {Kit::kTopRight, {-220.0f, -244.0f}, {120.0f, 44.0f}}, "Fix doors",
                "DoorRepair");
    WorldButton("RadioBtn", controls, {Kit::kTopRight, {-220.0f, -298.0f}, {120.0f, 44.0f}}, "Radio", "VehicleRadio");
    Text& speed = kit_.Label("Speed", controls, {Kit::kBottom, {0.0f, 30.0f}, {200.0f, 50.0f}}, "0", 32);
    // The dashboard sits on the label's own object and writes to that label, so both exist for the
    // same time.
    speed.Object().AddComponent<CarDashboard>().speedText = &speed;
    world_->CarControl = controls.Self();
    BuildCarAids(controls);

    // The bound is inclusive, so the list holds kSpecialCar + 1 buttons and the index is the car's
    // number, with the special car last. They share one place and one input name, so only the
    // current car's button should be active.
    for (int car = 0; car <= kSpecialCar; ++car) {
        SceneObject& shoot =
            kit_.HoldButton("CarShoot" + std::to_string(car), hud,
                            {Kit::kBottomRight, {-430.0f, 40.0f}, {100.0f, 100.0f}}, "Shoot", "CarFire");
        shoot.SetActive(false);
        world_->CarShoot.push_back(shoot.Self());
    }
    // Parented to the vehicle canvas and not to the CarControl group, so it can be shown after the
    // driving controls have gone. It calls the same DoorRepair operation as the repair button.
    Button& lock =
        kit_.UiButton("DoorLockBtn", hud, {Kit::kRight, {-20.0f, -120.0f}, {150.0f, 48.0f}}, "Shut door", kPrompt);
    BindWorld(lock, "DoorRepair");
    lock.Object().SetActive(false);
    world_->DoorLockBtn = lock.Object().Self();
}

// The car's own aids, above the pedals: the nitro over the gas, the brake assist (with the
// car's mirror) over the brake. Each is held, on screen or on its key.
void GamePlayScene::BuildCarAids(SceneObject& controls) {
    auto& aids = *controls.GetComponent<Varn_BrakeFuncationality>();
    // Every car needs a child named Mirror, because the result of the search is used without a
    // test. The mirrors follow the order of CarModel, so one index serves both lists.
    for (const ObjectRef& car : world_->CarModel) aids.CarMirror.push_back(car->FindChild("Mirror")->Self());
    struct AidControl {
        const char* name;
        const char* caption;
        const char* touch;
        const char* key;
        GamePlaySceneHeldAid::Aid aid;
        Place place;
    };
    // Placed 10 above the pedals: the gas pedal ends at 40 + 140 = 180 and nitro starts at 190,
    // while the brake ends at 40 + 110 = 150 and the assist starts at 160. Making a pedal taller
    // means moving its aid as well.
    const AidControl controlsOfAids[] = {
        {"NitroBtn",
         "Nitro",
         GamePlaySceneHeldAid::kNitroTouch,
         GamePlaySceneHeldAid::kNitroKey,
         GamePlaySceneHeldAid::Aid::Nitro,
         {Kit::kBottomRight, {-40.0f, 190.0f}, {110.0f, 70.0f}}},
        {"BrakeAssistBtn",
         "Slow down",
         GamePlaySceneHeldAid::kBrakeAssistTouch,
         GamePlaySceneHeldAid::kBrakeAssistKey,
         GamePlaySceneHeldAid::Aid::BrakeAssist,
         {Kit::kBottomRight, {-170.0f, 160.0f}, {110.0f, 70.0f}}},
    };
    for (const AidControl& control : controlsOfAids) {
        SceneObject& button = kit_.HoldButton(control.name, controls, control.place, control.caption, control.touch);
        // The relay gets the same touch name that the hold button was created with, plus a key, so
        // holding either one works the aid. If the two touch names differed, the on-screen button
        // would no longer reach the relay.
        auto& relay = button.AddComponent<GamePlaySceneHeldAid>();
        relay.aid = control.aid;
        relay.touch = control.touch;
        relay.key = control.key;
    }
}

// Follows the car's layout with its own exit and reset operations. The speed label is also stored
// in world_->bikespeed, and the shoot buttons are stored by bike number from 0 to kBikes - 1.
void GamePlayScene::BuildBikeControls(SceneObject& hud) {
    SceneObject& controls = kit_.UiGroup("BikeControl", hud, {Kit::kCenter, {}, kScreen}, false);
    DrivingPad(controls, "BikeExit");
    WorldButton("ResetBtn", controls, {Kit::kTopRight, {-220.0f, -190.0f}, {120.0f, 44.0f}}, "Reset", "resetbike");
    Text& speed = kit_.Label("bikespeed", controls, {Kit::kBottom, {0.0f, 30.0f}, {200.0f, 50.0f}}, "0", 32);
    speed.Object().AddComponent<CarDashboard>().speedText = &speed;
    world_->bikespeed = &speed;
    world_->BikeControl = controls.Self();
    for (int bike = 0; bike < kBikes; ++bike) {
        SceneObject& shoot =
            kit_.HoldButton("BikeShoot" + std::to_string(bike), hud,
                            {Kit::kBottomRight, {-430.0f, 40.0f}, {100.0f, 100.0f}}, "Shoot", "BikeFire");
        shoot.SetActive(false);
        world_->BikeShoot.push_back(shoot.Self());
    }
}

void GamePlayScene::BuildAirControls(SceneObject& hud) {
    // The explicit reference return type is needed: a lambda with a deduced type would return a
    // SceneObject by value instead of the object in the scene. The helicopter and the jet each get
    // their own pad from it, with the same touch names.
    auto flightPad = [&](const char* name) -> SceneObject& {
        SceneObject& pad = kit_.UiGroup(name, hud, {Kit::kCenter, {}, kScreen}, false);
        for (const HoldControl& control : kFlightPad)
            kit_.HoldButton(control.name, pad, control.place, control.caption, control.touch);
        return pad;
    };
    // The exit is a group of its own, apart from the flight pad, so world_ can show or hide one
    // without the other. The inner button fills the group, whose size is the same 120 by 50.
    auto exitButton = [&](const char* name, const char* operation) -> SceneObject& {
        SceneObject& group = kit_.UiGroup(name, hud, {Kit::kTopRight, {-220.0f, -130.0f}, {120.0f, 50.0f}}, false);
        AddKey(WorldButton("ExitBtn", group, {Kit::kCenter, {}, {120.0f, 50.0f}}, "Exit", operation).Object(),
               kLeaveAircraftKey);
        return group;
    };
    world_->HeliControl = flightPad("HeliControl").Self();
    world_->HeliControlbtn = exitButton("HeliControlbtn", "HeliExit").Self();
    // One fire button per helicopter, all in one place and hidden; the position in HeliFireBtn is
    // the helicopter's number.
    for (int heli = 0; heli < kHelicopters; ++heli) {
        SceneObject& fire =
            kit_.HoldButton("HeliFireBtn" + std::to_string(heli), hud,
                            {Kit::kBottomRight, {-380.0f, 170.0f}, {100.0f, 90.0f}}, "Fire", "HeliFire");
        fire.SetActive(false);
        world_->HeliFireBtn.push_back(fire.Self());
    }
    world_->JetControl = flightPad("JetControl").Self();
    world_->JetControlbtn = exitButton("JetControlbtn", "JetExit").Self();
}

// The bicycle and the dino need nothing beyond the shared pad, so they differ only in their exit
// operation and in the world_ field that holds the group.
void GamePlayScene::BuildRideControls(SceneObject& hud) {
    SceneObject& cycle = kit_.UiGroup("CycleControl", hud, {Kit::kCenter, {}, kScreen}, false);
    DrivingPad(cycle, "CycleExit");
    world_->CycleControl = cycle.Self();
    SceneObject& dino = kit_.UiGroup("DinoHub", hud, {Kit::kCenter, {}, kScreen}, false);
    DrivingPad(dino, "DinoExit");
    world_->DinoHub = dino.Self();
}

// The train's cab controls: the start/stop button (first child its start label, second its
// stop label), the throttle shown while the engine runs, and the exit.
void GamePlayScene::BuildTrainControls() {
    // The canvas starts inactive and everything for the cab hangs under it, so switching
    // TrainCanvas governs the whole set. The throttle and the start button have a second switch of
    // their own and stay hidden until that is turned on too.
    SceneObject& canvas = kit_.UiCanvas("TrainCanvas", 1);
    canvas.SetActive(false);
    canvas.AddComponent<AudioSource>().clip = AudioClip::Create("sfx_throttle_down", 0.6f);
    world_->TrainCanvas = canvas.Self();

    SceneObject& throttle =
        kit_.Panel("TrainControl", canvas, {Kit::kBottomRight, {-40.0f, 40.0f}, {120.0f, 360.0f}}, kPanel, false)
            .Object();
    kit_.Label("Title", throttle, {Kit::kTop, {0.0f, -6.0f}, {110.0f, 30.0f}}, "Throttle", 16);
    Image& track = kit_.Panel("TrainRaceSlider", throttle, {Kit::kBottom, {0.0f, 20.0f}, {40.0f, 290.0f}},
                              {0.3f, 0.3f, 0.35f, 1.0f});
    auto& slider = track.Object().AddComponent<Slider>();
    slider.direction = SliderDirection::BottomToTop;
    // The range is not symmetric: 0 lies 5/35, or one seventh, of the way up the track, and values
    // below it go down to -5. Code that reads the slider has to allow for negative values.
    slider.SetMinValue(-5.0f);
    slider.SetMaxValue(30.0f);
    // The starting value is set silently and the TrainRace binding is added only afterwards, so
    // building the slider does not send a throttle change to the world.
    slider.SetValueWithoutNotify(0.0f);
    slider.AddValueChangedBinding(world_->Self(), "TrainRace");
    world_->TrainRaceSlider = &slider;
    world_->TrainControl = throttle.Self();

    // Another BareButton, because the two labels must be its first and second child in that order.
    // They overlap completely, so exactly one should be active; the stop label is hidden to begin
    // with.
    Button& start = kit_.BareButton("TrainStartBtn", canvas, {Kit::kBottomRight, {-180.0f, 40.0f}, {160.0f, 70.0f}});
    Text& startLabel =
        kit_.Label("StartLabel", start.Object(), {Kit::kCenter, {}, {160.0f, 70.0f}}, "Start engine", 18);
    Text& stopLabel = kit_.Label("StopLabel", start.Object(), {Kit::kCenter, {}, {160.0f, 70.0f}}, "Stop engine", 18);
    stopLabel.Object().SetActive(false);
    world_->TrainStartLabel = startLabel.Object().Self();
    world_->TrainStopLabel = stopLabel.Object().Self();
    BindWorld(start, "TrainEngineStart");
    start.Object().SetActive(false);
    world_->TrainStartBtn = start.Object().Self();
    // Added last because it takes references to the slider, the throttle panel and the start
    // button, which have to exist first. Having the two objects as well as the slider lets it tell
    // which controls are currently up.
    auto& keys = canvas.AddComponent<GamePlaySceneTrainKeys>();
    keys.throttle = Ref<Slider>(&slider);
    keys.throttlePanel = throttle.Self();
    keys.startButton = start.Object().Self();

    // The cab is left with E although it is boarded with F; the aircraft key is used only by the
    // helicopter and jet exits.
    AddKey(
        WorldButton("TrainExitBtn", canvas, {Kit::kTopRight, {-220.0f, -130.0f}, {120.0f, 50.0f}}, "Exit", "TrainExit")
            .Object(),
        kLeaveKey);
    Button& view =
        kit_.UiButton("TrainCameraBtn", canvas, {Kit::kTopRight, {-220.0f, -190.0f}, {120.0f, 50.0f}}, "View");
    // The view button is bound only when the train's camera has a follow component. TrainCamera
    // itself must be set, since it is dereferenced before that test.
    if (auto* follow = world_->TrainCamera->GetComponent<Varn_CamFollow>())
        GamePlaySceneKit::Bind(view, *follow, "OnCameraButtonChnageCameraPoint");
}

}  // namespace varn

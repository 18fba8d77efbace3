/*
 * Builds the hero's phone as a tree of UI objects and records its parts on the manager behind
 * world_, which must therefore be set before BuildPhone runs. BuildPhone makes the canvas, body
 * and screen, then passes the screen to one builder per group of pages, and each builder hangs its
 * objects under the screen and stores handles to them in world_. PhonePage gives the dial section
 * and list pages their shared frame, and PageButton lays their entries out in two columns. Most
 * buttons carry only an operation name and perhaps an argument, so those strings are part of the
 * contract with the manager.
 */
#include <memory>
#include <string>

#include "missions/MissionSteps.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneControllers.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/GamePlayScenePanel.h"
#include "world/VarnManager.h"

namespace varn {

using Place = GamePlaySceneKit::UiPlace;
using Kit = GamePlaySceneKit;

namespace {

constexpr Vec2 kPhoneSize{360.0f, 640.0f};
constexpr Vec2 kScreenSize{320.0f, 540.0f};
// Pages sit 40 units below the screen's middle, so they reach 175 above it while the 540-tall
// screen reaches 270. The 95 units left at the top hold the profile strip, 70 tall and 10 from the
// edge; a taller page would run into it.
constexpr Vec2 kPageSize{300.0f, 430.0f};
constexpr Vec2 kAppSize{90.0f, 80.0f};
constexpr Vec2 kEntrySize{142.0f, 52.0f};
constexpr Color kPhoneBody{0.07f, 0.07f, 0.09f, 1.0f};
constexpr Color kPhoneScreen{0.85f, 0.9f, 0.96f, 1.0f};
constexpr Color kAppColor{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color kTitle{0.1f, 0.12f, 0.2f, 1.0f};

struct App {
    const char* name;
    const char* caption;
    const char* command;  // a page command, or null for the free coins
};

// The order here is the order on the grid, three icons to a row, so moving an entry moves its
// icon.
constexpr App kApps[] = {
    {"CarsApp", "Cars", "car"},
    {"BikesApp", "Bikes", "bike"},
    {"AirApp", "Air", "heli"},
    {"PlacesApp", "Places", "property"},
    {"MissionsApp", "Missions", "mission"},
    {"StuntsApp", "Stunts", "megastunt"},
    {"DialApp", "Dial", "dialpad"},
    {"CoinsApp", "Free Cash + Gold", nullptr},
    {"RefreshApp", "Refresh", "appsoff"},
};

// Our own words for the catalogue; the object names the rules read stay as they are.
constexpr const char* kCarCaptions[] = {"Vintage", "Hypercar", "Roadster", "Muscle car", "Limousine", "Saloon"};

// Indexed by mission number, and shared by the mission, stunt and shooting lists. It needs at
// least kMissions entries, and reordering it would put captions on the wrong missions.
constexpr const char* kMissionCaptions[] = {
    "Heli flight",  "Stunt drive", "Showroom run", "Station race",  "Gang fight",
    "Park defence", "Mega ramp",   "Night drive",  "Rooftop shots", "Speed run",
};

}  // namespace

// The phone: a body whose animator raises and lowers it, the home screen (profile and app
// grid), the dial section and the pages the apps open; the buttons below the screen lower the
// phone and go back from a page.
void GamePlayScene::BuildPhone() {
    SceneObject& canvas = kit_.UiCanvas("PhoneCanvas", 3);
    SceneObject& mobile = kit_.UiGroup("Mobile", canvas, {Kit::kRight, {-140.0f, 0.0f}, kPhoneSize});
    mobile.AddComponent<Animator>().SetController(GamePlaySceneControllers::Phone());
    world_->Mobile = mobile.Self();

    SceneObject& body = kit_.Panel("MobileModel", mobile, {Kit::kCenter, {}, kPhoneSize}, kPhoneBody, false).Object();
    world_->MobileModel = body.Self();
    // Raised by 25, the screen leaves 25 units of body above it and 75 below; the lower strip is
    // where Close and Back go.
    SceneObject& screen = kit_.Panel("Screen", body, {Kit::kCenter, {0.0f, 25.0f}, kScreenSize}, kPhoneScreen).Object();
    BuildPhoneHome(screen);
    BuildApps(screen);
    BuildDialSection(screen);
    BuildVehiclePages(screen);
    BuildPlacesPage(screen);
    BuildMissionPages(screen);

    world_->MobileDownBtn =
        WorldButton("MobileDownBtn", body, {Kit::kBottom, {50.0f, 14.0f}, {120.0f, 42.0f}}, "Close", "MobileOn")
            .Object()
            .Self();
    Button& back = WorldButton("BackToApp", body, {Kit::kBottom, {-70.0f, 14.0f}, {120.0f, 42.0f}}, "Back",
                               "MobileClick", std::string("back"));
    // Back starts hidden, as the phone opens on its home screen with no page to leave; the handle
    // stored next lets the manager reach it.
    back.Object().SetActive(false);
    world_->BackToApp = back.Object().Self();
}

void GamePlayScene::BuildPhoneHome(SceneObject& screen) {
    SceneObject& profile = kit_.UiGroup("MyProfile", screen, {Kit::kTop, {0.0f, -10.0f}, {300.0f, 70.0f}});
    kit_.Panel("Avatar", profile, {Kit::kLeft, {6.0f, 0.0f}, {56.0f, 56.0f}}, {0.45f, 0.75f, 0.3f, 1.0f});
    // The manager keeps a plain pointer to this label, not an object handle, so the label must
    // live as long as the manager uses it. Its text starts empty.
    world_->profilename =
        &kit_.Label("profilename", profile, {Kit::kLeft, {72.0f, 0.0f}, {220.0f, 50.0f}}, "", 22, kTitle);
    world_->MyProfile = profile.Self();
}

// The app grid; its first child carries the animator that wiggles the icons while the phone
// is up.
void GamePlayScene::BuildApps(SceneObject& screen) {
    SceneObject& apps = kit_.UiGroup("MyMobilApps", screen, {Kit::kCenter, {0.0f, -40.0f}, kPageSize});
    SceneObject& icons = kit_.UiGroup("AppIcons", apps, {Kit::kCenter, {}, kPageSize});
    auto& wiggle = icons.AddComponent<Animator>();
    wiggle.SetController(GamePlaySceneControllers::AppIcons());
    // Off from the start, so the icons hold still until something enables the animator.
    wiggle.SetEnabled(false);
    int slot = 0;
    for (const App& app : kApps) {
        // Slot 4 is column 1, row 1, at x 6 + 98 = 104 and y -10 - 92 = -102. The last of the nine
        // icons ends 292 across and 274 down, inside the 300 by 430 page.
        const Place place{Kit::kTopLeft,
                          {6.0f + 98.0f * static_cast<float>(slot % 3), -10.0f - 92.0f * static_cast<float>(slot / 3)},
                          kAppSize};
        // Advanced before the branch below, because its continue would otherwise skip the step and
        // put Refresh on top of the free coins icon.
        ++slot;
        // This test must come before the command is made into a std::string, which may not be
        // built from a null pointer.
        if (app.command == nullptr) {
            WorldButton(app.name, icons, place, app.caption, "FreeCoinReward");
            continue;
        }
        Button& button = WorldButton(app.name, icons, place, app.caption, "MobileClick", std::string(app.command));
        // Refreshing the grid wiggles the icons for a while (the stop cancels the manager's
        // pending timed calls, so no everyday control asks for it).
        if (std::string(app.command) == "appsoff") BindWorld(button, "MobileAnim");
    }
    world_->MyMobilApps = apps.Self();
    world_->MyMobilAppsChild = icons.Self();
}

// The dial section's keypad belongs to the dial pad; the section itself leads back to the
// apps.
void GamePlayScene::BuildDialSection(SceneObject& screen) {
    SceneObject& dial = PhonePage("MyDialSection", screen, "Dial a code");
    PageButton(dial, 0, "AppsBtn", "Apps", "MobileClick", std::string("appson"));
    PageButton(dial, 1, "DialBackBtn", "Back", "MobileClick", std::string("dialpadback"));
    world_->MyDialSection = dial.Self();
}

void GamePlayScene::BuildVehiclePages(SceneObject& screen) {
    SceneObject& cars = PhonePage("MyCarPanel", screen, "Call a car");
    for (int car = 0; car < kCars; ++car) {
        // One index picks the object name, the caption and the argument, so all three follow the
        // same car order; 4 is the limousine here as it is where the cars are built. kCarCaptions
        // must have at least kCars entries.
        PageButton(cars, car, gameplay_layout::kParkedCarNames[static_cast<std::size_t>(car)], kCarCaptions[car],
                   "DummyInstantiate", car);
    }
    world_->MyCarPanel = cars.Self();

    SceneObject& bikes = PhonePage("MyBikePanel", screen, "Bikes and more");
    PageButton(bikes, 0, "Bike1Btn", "Sports bike", "BikeInstantiate", 0);
    PageButton(bikes, 1, "Bike2Btn", "Cruiser", "BikeInstantiate", 1);
    // The argument counts within its own operation, not along the page: the bicycle is in slot 2
    // but passes 0. Moving a button changes its slot only.
    PageButton(bikes, 2, "BicycleBtn", "Bicycle", "CycleInstantiate", 0);
    PageButton(bikes, 3, "DogBtn", "Call the dog", "DogInstaniate");
    PageButton(bikes, 4, "DogHomeBtn", "Dog home", "offdog");
    world_->MyBikePanel = bikes.Self();

    SceneObject& air = PhonePage("MyHeliPanel", screen, "Aircraft");
    PageButton(air, 0, "Heli1Btn", "Red heli", "HeliInstantiate", 0);
    PageButton(air, 1, "Heli2Btn", "Blue heli", "HeliInstantiate", 1);
    PageButton(air, 2, "JetBtn", "Jet", "JetInstantiate", 0);
    world_->MyHeliPanel = air.Self();
}

void GamePlayScene::BuildPlacesPage(SceneObject& screen) {
    SceneObject& places = PhonePage("MyProperties", screen, "Places");
    PageButton(places, 0, "HomeBtn", "Home", "HomeInstantiate");
    PageButton(places, 1, "PoolBtn", "Pool", "PoolInstantiate");
    PageButton(places, 2, "GymBtn", "Gym", "GymInstantiate");
    PageButton(places, 3, "ShowroomBtn", "Showroom", "ShowRoomInstantiate");
    PageButton(places, 4, "StationBtn", "Station", "TrainInstantiate");
    PageButton(places, 5, "FightBtn", "Fight", "FightingInstantiate");
    world_->MyProperties = places.Self();
}

// The mission list (every mission by index), the stunt list and the shooting list.
void GamePlayScene::BuildMissionPages(SceneObject& screen) {
    SceneObject& missions = PhonePage("MyMission", screen, "Missions");
    for (int mission = 0; mission < kMissions; ++mission) {
        // The joined name is a temporary that lasts until this call ends, so its pointer is good
        // only during the call. Ten missions fill five rows and end 328 units down, leaving 102
        // for the reward line and the shooting button.
        PageButton(missions, mission, ("Mission" + std::to_string(mission)).c_str(), kMissionCaptions[mission],
                   "mblmissioncal", mission);
    }
    // Both amounts come from the one reward constant of the mission rules, so the text follows a
    // change there.
    const std::string pays = "Each pays " + std::to_string(mission_steps::kPassReward) + " Cash + " +
                             std::to_string(mission_steps::kPassReward) + " Gold";
    kit_.Label("Reward", missions, {Kit::kBottom, {0.0f, 48.0f}, {292.0f, 28.0f}}, pays, 14, {1.0f, 0.85f, 0.3f, 1.0f});
    world_->MyMission = missions.Self();

    SceneObject& stunts = PhonePage("MyStunt", screen, "Mega stunts");
    constexpr int kStuntMissions[] = {9, 6, 7};
    int slot = 0;
    for (int mission : kStuntMissions) {
        // The slot only places the button; the mission number picks the caption and goes out as
        // the argument. The second stunt sits in slot 1 but starts mission 6, just as the Mission6
        // button does.
        PageButton(stunts, slot++, ("Stunt" + std::to_string(mission)).c_str(), kMissionCaptions[mission],
                   "mblmissioncal", mission);
    }
    kit_.Label("Reward", stunts, {Kit::kBottom, {0.0f, 48.0f}, {292.0f, 28.0f}}, pays, 14, {1.0f, 0.85f, 0.3f, 1.0f});
    world_->MyStunt = stunts.Self();

    SceneObject& shooting = PhonePage("MyShooting", screen, "Shooting");
    constexpr int kShootingMissions[] = {4, 5, 8};
    // The counter is shared with the stunt list and stands at 3 here; without the reset the first
    // shooting entry would start in the second row.
    slot = 0;
    for (int mission : kShootingMissions) {
        PageButton(shooting, slot++, ("Shooting" + std::to_string(mission)).c_str(), kMissionCaptions[mission],
                   "mblmissioncal", mission);
    }
    world_->MyShooting = shooting.Self();

    // The mission list opens the shooting list in its place.
    Button& toShooting =
        kit_.UiButton("ShootingBtn", missions, {Kit::kBottom, {0.0f, 4.0f}, {200.0f, 40.0f}}, "Shooting missions");
    // Wired last because it needs both pages. The panel pointers are used unchecked, which relies
    // on PhonePage adding a GamePlayScenePanel to each page. One press runs both bindings,
    // straight on the panels rather than through the manager.
    GamePlaySceneKit::Bind(toShooting, *shooting.GetComponent<GamePlayScenePanel>(), "Open");
    GamePlaySceneKit::Bind(toShooting, *missions.GetComponent<GamePlayScenePanel>(), "Close");
}

// Returns the page so that the caller can fill it and store its handle; the 36-tall title takes
// the top, and entries must start below it.
SceneObject& GamePlayScene::PhonePage(const char* name, SceneObject& screen, const char* title) {
    SceneObject& page = kit_.UiGroup(name, screen, {Kit::kCenter, {0.0f, -40.0f}, kPageSize}, false);
    page.AddComponent<GamePlayScenePanel>();
    kit_.Label("Title", page, {Kit::kTop, {0.0f, 0.0f}, {290.0f, 36.0f}}, title, 22, kTitle);
    return page;
}

void GamePlayScene::PageButton(SceneObject& page, int slot, const char* name, const char* caption,
                               const char* operation, Value argument) {
    // Even slots go left and odd ones right, with rows 58 units apart. Slot 3 lands at x 4 + 150 =
    // 154 and y -44 - 58 = -102; the right column ends at 296 of the page's 300, and the first row
    // starts 8 units under the title.
    const Place place{Kit::kTopLeft,
                      {4.0f + (kEntrySize.x + 8.0f) * static_cast<float>(slot % 2),
                       -44.0f - (kEntrySize.y + 6.0f) * static_cast<float>(slot / 2)},
                      kEntrySize};
    WorldButton(name, page, place, caption, operation, std::move(argument));
}

}  // namespace varn

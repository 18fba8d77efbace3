// The open world's weapons and what they show: the heroes' guns with their flash and tracer,
// the shooter's marks on the screen, the guns of the car, the bikes and the helicopters with
// their fire controls, and the metal the rounds scrape on.
#include <string>

#include "missions/Damage.h"
#include "missions/ImpactSurface.h"
#include "missions/WeaponController.h"
#include "missions/WeaponFireInput.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "packages/weapons/DamageBase.h"
#include "packages/weapons/Projectile.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayScene.h"
#include "traversal/gvShooterHud.h"
#include "traversal/gvShooterMeleeInput.h"
#include "traversal/gvShotFeedback.h"
#include "world/VarnManager.h"

namespace varn {

using Kit = GamePlaySceneKit;

namespace {

constexpr Color kFlash{1.0f, 0.85f, 0.35f, 1.0f};
constexpr Color kTracer{1.0f, 0.9f, 0.55f, 0.9f};
constexpr Color kGunMetal{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kMark{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Color kHitMark{1.0f, 0.25f, 0.2f, 0.95f};
constexpr Color kAmmoPanel{0.08f, 0.1f, 0.14f, 0.8f};

// Every kind of thing the vehicles' rounds are meant for (the damage rules decide the rest).
const std::vector<std::string>& VehicleTargets() {
    static const std::vector<std::string> tags{"Enemy", "People", "Traffic", "carsnatch", "EnterPoint", "Animal"};
    return tags;
}

// A vehicle's round: a bright streak (its own tracer) that flies straight and carries the
// damage rules of the game.
PrefabRef VehicleRound(float lifeTime, int damage) {
    return MakePrefab("VehicleRound", [lifeTime, damage](Engine& engine) -> SceneObject& {
        GamePlaySceneKit kit(engine);
        SceneObject& round = kit.Group("VehicleRound");
        kit.Shape("Streak", &round, PrimitiveMesh::Capsule, {}, {0.12f, 0.12f, 0.9f}, kTracer)
            .GetTransform()
            .SetLocalRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
        round.AddComponent<Projectile>().lifeTime = lifeTime;
        static_cast<DamageBase&>(round.AddComponent<Damage>()).Damage = damage;
        return round;
    });
}

}  // namespace

// Each form's pistol: the rounds, the shot hook's Damage, the flash at the muzzle and the
// tracer line the feedback draws.
void GamePlayScene::ArmHeroGuns() {
    for (const ObjectRef& entry : world_->HeroModel) {
        SceneObject* body = entry.Get();
        if (body == nullptr) continue;
        auto& manager = body->AddComponent<ShooterManager>();
        manager.allowHipFire = true;
        SceneObject& gun = kit_.Group("HeroGun", body, {0.35f, 1.35f, 0.5f});
        auto& weapon = gun.AddComponent<ShooterWeapon>();
        weapon.weaponName = "Pistol";
        weapon.automaticWeapon = false;
        weapon.fireRate = 0.25f;
        weapon.minDamage = 10;
        weapon.maxDamage = 20;
        weapon.clipSize = 15;
        weapon.ammo = 15;
        weapon.totalAmmo = 300;
        manager.weapons.emplace_back(&weapon);
        gun.AddComponent<Damage>().Owner = body->Self();

        SceneObject& muzzle = kit_.Group("Muzzle", &gun, {0.0f, 0.0f, 0.45f});
        SceneObject& flash =
            kit_.Shape("MuzzleFlash", &muzzle, PrimitiveMesh::Sphere, {}, {0.35f, 0.35f, 0.5f}, kFlash);
        flash.SetActive(false);
        SceneObject& tracerObject = kit_.Group("Tracer", body);
        auto& tracer = tracerObject.AddComponent<LineRenderer>();
        tracer.SetWidth(0.07f);
        tracer.startColor = kTracer;
        tracer.endColor = {kTracer.r, kTracer.g, kTracer.b, 0.3f};
        tracer.SetPositionCount(2);
        tracerObject.SetActive(false);
        auto& feedback = body->AddComponent<gvShotFeedback>();
        feedback.muzzle = muzzle.Self();
        feedback.muzzleFlash = flash.Self();
        feedback.tracer = &tracer;
    }
}

// The shooter's marks, in one group of the HUD: the crosshair (a centre dot and four ticks),
// the hit marker over it, and the rounds left beside it.
void GamePlayScene::BuildShooterHud() {
    SceneObject* hud = kit_.GetEngine().FindIncludingInactive("HUD");
    if (hud == nullptr) return;
    SceneObject& group = kit_.UiGroup("ShooterHud", *hud, {Kit::kCenter, {}, {1280.0f, 720.0f}});
    auto& marks = group.AddComponent<gvShooterHud>();
    SceneObject& crosshair = kit_.UiGroup("GunCrosshair", group, {Kit::kCenter, {}, {60.0f, 60.0f}}, false);
    kit_.Panel("Dot", crosshair, {Kit::kCenter, {}, {4.0f, 4.0f}}, kMark);
    kit_.Panel("TickUp", crosshair, {Kit::kCenter, {0.0f, 14.0f}, {2.0f, 10.0f}}, kMark);
    kit_.Panel("TickDown", crosshair, {Kit::kCenter, {0.0f, -14.0f}, {2.0f, 10.0f}}, kMark);
    kit_.Panel("TickLeft", crosshair, {Kit::kCenter, {-14.0f, 0.0f}, {10.0f, 2.0f}}, kMark);
    kit_.Panel("TickRight", crosshair, {Kit::kCenter, {14.0f, 0.0f}, {10.0f, 2.0f}}, kMark);
    SceneObject& hit = kit_.UiGroup("HitMarker", crosshair, {Kit::kCenter, {}, {40.0f, 40.0f}}, false);
    for (int corner = 0; corner < 4; ++corner) {
        const float x = corner % 2 == 0 ? -9.0f : 9.0f;
        const float y = corner < 2 ? 9.0f : -9.0f;
        kit_.Panel("Mark" + std::to_string(corner), hit, {Kit::kCenter, {x, y}, {8.0f, 8.0f}}, kHitMark);
    }
    // Low on the left of the crosshair: on its right the hero's "Gun hand" button stands.
    SceneObject& ammo =
        kit_.Panel("AmmoPanel", group, {Kit::kCenter, {-130.0f, -70.0f}, {130.0f, 40.0f}}, kAmmoPanel, false).Object();
    Text& count = kit_.Label("AmmoCount", ammo, {Kit::kCenter, {}, {140.0f, 40.0f}}, "", 24);
    // The marks sit where the player aims and clicks: they must not catch the pointer.
    std::vector<Graphic*> drawn;
    group.GetComponentsInChildren(drawn, true);
    for (Graphic* graphic : drawn) graphic->raycastTarget = false;
    marks.crosshair = crosshair.Self();
    marks.hitMarker = hit.Self();
    marks.ammoPanel = ammo.Self();
    marks.ammoText = &count;
    marks.heroControls = world_->HeroControlShoot;
    for (const ObjectRef& entry : world_->HeroModel) {
        if (SceneObject* body = entry.Get()) marks.inputs.emplace_back(body->GetComponent<gvShooterMeleeInput>());
    }
    shooterHud_ = &marks;
}

// A gun on a vehicle: the launcher (hidden between bursts), the muzzle flash, the weapon
// controller and the fire control that reads the vehicle's fire button and the left mouse
// button while the button shows.
void GamePlayScene::ArmMountedGun(WeaponLauncher& launcher, WeaponController& weapons) {
    launcher.Missile = VehicleRound(2.0f, 25);
    launcher.SoundFire = AudioClip::Create("sfx_vehicle_gun", 0.15f);
    launcher.SoundReloading = AudioClip::Create("sfx_vehicle_gun_reload", 1.0f);
    weapons.TargetTag = VehicleTargets();
}

void GamePlayScene::MountVehicleGun(SceneObject& vehicle, const ObjectRef& control, const char* touch, Vec3 at,
                                    float pitch, float fireRate, int ammo) {
    SceneObject& mount = kit_.Group("Weapons", &vehicle, at);
    mount.GetTransform().SetLocalRotation(Quat::Euler(pitch, 0.0f, 0.0f));
    kit_.Shape("Barrel", &mount, PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.2f}, {0.18f, 0.5f, 0.18f}, kGunMetal)
        .GetTransform()
        .SetLocalRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    SceneObject& barrel = kit_.Group("Launcher", &mount, {0.0f, 0.0f, 0.7f});
    auto& launcher = barrel.AddComponent<WeaponLauncher>();
    launcher.Owner = vehicle.Self();
    launcher.FireRate = fireRate;
    launcher.MissileSpeed = 90.0f;
    launcher.Ammo = ammo;
    launcher.AmmoMax = ammo;
    launcher.ReloadTime = 1.5f;
    launcher.audioSource = &barrel.AddComponent<AudioSource>();
    SceneObject& flash =
        kit_.Shape("MuzzleFlash", &mount, PrimitiveMesh::Sphere, {0.0f, 0.0f, 0.75f}, {0.45f, 0.45f, 0.6f}, kFlash);
    flash.SetActive(false);
    auto& weapons = mount.AddComponent<WeaponController>();
    weapons.WeaponLists = {&launcher};
    ArmMountedGun(launcher, weapons);
    auto& fire = mount.AddComponent<WeaponFireInput>();
    fire.controller = &weapons;
    fire.control = control;
    fire.fireInput.touch = touch;
    fire.muzzleFlash = flash.Self();
    if (shooterHud_ != nullptr) shooterHud_->vehicleWeapons.emplace_back(&fire);
}

void GamePlayScene::ArmVehicleWeapons() {
    auto entry = [](const std::vector<ObjectRef>& list, std::size_t i) {
        return i < list.size() ? list[i] : ObjectRef();
    };
    for (std::size_t c = 0; c < world_->CarModel.size(); ++c) {
        if (SceneObject* car = world_->CarModel[c].Get())
            MountVehicleGun(*car, entry(world_->CarShoot, c), "CarFire", {0.0f, 1.45f, 0.6f}, 0.0f, 0.15f, 30);
    }
    for (std::size_t b = 0; b < world_->BikeModelOrg.size(); ++b) {
        if (SceneObject* bike = world_->BikeModelOrg[b].Get())
            MountVehicleGun(*bike, entry(world_->BikeShoot, b), "BikeFire", {0.3f, 0.7f, 0.9f}, 0.0f, 0.2f, 20);
    }
    for (std::size_t h = 0; h < world_->HeliModel.size(); ++h) {
        if (SceneObject* heli = world_->HeliModel[h].Get())
            MountVehicleGun(*heli, entry(world_->HeliFireBtn, h), "HeliFire", {0.0f, 0.4f, 3.4f}, 12.0f, 0.12f, 40);
    }
}

// Cars, bikes and helicopters carry a tag of their own rules, so they say "metal" with a
// surface; the street lamps' posts are plain metal and say it with their tag.
void GamePlayScene::MarkMetalSurfaces() {
    for (const std::vector<ObjectRef>* list :
         {&world_->CarModel, &world_->DummyCarModel, &world_->BikeModel, &world_->BikeModelOrg, &world_->HeliModel}) {
        for (const ObjectRef& entry : *list) {
            if (SceneObject* vehicle = entry.Get(); vehicle != nullptr && !vehicle->GetComponent<ImpactSurface>())
                vehicle->AddComponent<ImpactSurface>();
        }
    }
    if (SceneObject* lamps = kit_.GetEngine().FindIncludingInactive("StreetLamps")) {
        for (SceneObject* lamp : lamps->Children()) {
            if (SceneObject* post = lamp->FindChild("Post")) post->SetTag("Metal");
        }
    }
}

}  // namespace varn

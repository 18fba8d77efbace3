/*
 * Changes the hero from one form to another by swapping which body and camera rig are active. A
 * form number indexes both HeroModel and HeroCamera and is stored as the saved player. The five
 * form methods go through RunDispatcher, which finds the active body by itself, while the pair
 * methods name the old form outright; both routes end in TransformHero, which carries the pose
 * over.
 */
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"
#include "world/VarnManager.h"
#include "world/VarnManager_Internal.h"

namespace varn {

using namespace world_steps;

namespace {
// The values are positions in HeroModel and HeroCamera and are also written to keys::MyPlayer, so
// reordering them would make a stored number select a different hero.
enum Form { kZomba = 0, kYeti = 1, kBull = 2, kTiger = 3, kReal = 4 };
}  // namespace

// Clears every form, not just the old one, so that one body and one rig at most are active once
// TransformHero has switched on its own.
void VarnManager::AllObjecOFF() {
    SetAllActive(HeroModel, false);
    SetAllActive(HeroCamera, false);
}

// Each body is tested after the transformations before it ran, so a target above the old form
// also passes its own test and runs its same-form transformation in the same call.
void VarnManager::RunDispatcher(int target) {
    // Going from form 0 to 2, source 0 is active and runs 0 to 2; source 2 is by then active and
    // runs 2 to 2. Going from 3 to 0 runs once, because 0 was tested while still hidden. The loop
    // also ends early when HeroModel is shorter than the form count.
    for (int source = 0; source < keys::kFormCount && IndexFits(HeroModel.size(), source); ++source) {
        SceneObject* body = HeroModel[static_cast<std::size_t>(source)].Get();
        if (body != nullptr && body->ActiveInHierarchy()) TransformHero(source, target);
    }
}

// Only the pose passes from the old body to the new one; each form keeps its own state.
void VarnManager::TransformHero(int source, int target) {
    SceneObject* oldBody = ListObject(HeroModel, source, "HeroModel");
    SceneObject* newBody = ListObject(HeroModel, target, "HeroModel");
    SceneObject* newRig = ListObject(HeroCamera, target, "HeroCamera");
    // All three objects are checked before anything is switched off; a missing one would otherwise
    // leave the hero with no body or no camera. The old rig is not needed.
    if (oldBody == nullptr || newBody == nullptr || newRig == nullptr) return;
    ShowInter();
    AllObjecOFF();
    // Stored once the change is certain, since other operations use this key to find the hero's
    // body and rig.
    keys::Write(keys::MyPlayer, target);
    // The old body is inactive by now, but its transform still holds the pose. When source and
    // target are the same form this copies the pose onto itself.
    MoveToPose(*newBody, *oldBody);
    newRig->SetActive(true);
    newBody->SetActive(true);
    PointIndicatorAt(HeroView(*newRig));
    ReanchorTraffic(*newBody);
}

void VarnManager::Zomba() {
    RunDispatcher(kZomba);
}
void VarnManager::Yeti() {
    RunDispatcher(kYeti);
}
void VarnManager::Bull() {
    RunDispatcher(kBull);
}
// Form 3; RealTiger below is form 4.
void VarnManager::MainTiger() {
    RunDispatcher(kTiger);
}
void VarnManager::RealTiger() {
    RunDispatcher(kReal);
}

// The 25 pair methods skip the search for the active body. TransformHero does not test whether the
// source is active, so the hero appears at the pose of the named body even if another form was
// showing.
void VarnManager::ZombaToZomba() {
    TransformHero(kZomba, kZomba);
}
void VarnManager::ZombaToYeti() {
    TransformHero(kZomba, kYeti);
}
void VarnManager::ZombaToBull() {
    TransformHero(kZomba, kBull);
}
void VarnManager::ZombaToTiger() {
    TransformHero(kZomba, kTiger);
}
void VarnManager::ZombaToReal() {
    TransformHero(kZomba, kReal);
}
void VarnManager::YetiToZomba() {
    TransformHero(kYeti, kZomba);
}
// A same-form pair still runs every step: the body goes off and on again, ShowInter is called, and
// the saved form is written with its own number.
void VarnManager::YetiToYeti() {
    TransformHero(kYeti, kYeti);
}
void VarnManager::YetiToBull() {
    TransformHero(kYeti, kBull);
}
void VarnManager::YetiToTiger() {
    TransformHero(kYeti, kTiger);
}
void VarnManager::YetiToReal() {
    TransformHero(kYeti, kReal);
}
void VarnManager::BullToZomba() {
    TransformHero(kBull, kZomba);
}
void VarnManager::BullToYeti() {
    TransformHero(kBull, kYeti);
}
void VarnManager::BullToBull() {
    TransformHero(kBull, kBull);
}
void VarnManager::BullToTiger() {
    TransformHero(kBull, kTiger);
}
void VarnManager::BullToReal() {
    TransformHero(kBull, kReal);
}
void VarnManager::TigerToZomba() {
    TransformHero(kTiger, kZomba);
}
void VarnManager::TigerToYeti() {
    TransformHero(kTiger, kYeti);
}
void VarnManager::TigerToBull() {
    TransformHero(kTiger, kBull);
}
void VarnManager::TigerToTiger() {
    TransformHero(kTiger, kTiger);
}
void VarnManager::TigerToReal() {
    TransformHero(kTiger, kReal);
}
void VarnManager::RealToZomba() {
    TransformHero(kReal, kZomba);
}
void VarnManager::RealToYeti() {
    TransformHero(kReal, kYeti);
}
void VarnManager::RealToBull() {
    TransformHero(kReal, kBull);
}
void VarnManager::RealToTiger() {
    TransformHero(kReal, kTiger);
}
void VarnManager::RealToReal() {
    TransformHero(kReal, kReal);
}

// HeroPos is registered with the forms although its entries are used by the mission clean-up in
// off, which puts the hero at one of the first four.
void VarnManager::RegisterForms(TypeBuilder<VarnManager>& type) {
    type.Field("HeroModel", &VarnManager::HeroModel);
    type.Field("HeroCamera", &VarnManager::HeroCamera);
    type.Field("HeroCameraChild", &VarnManager::HeroCameraChild);
    type.Field("HeroPos", &VarnManager::HeroPos);
    type.Field("Spawnpos", &VarnManager::Spawnpos);

    type.Operation("Zomba", &VarnManager::Zomba);
    type.Operation("Yeti", &VarnManager::Yeti);
    type.Operation("Bull", &VarnManager::Bull);
    type.Operation("MainTiger", &VarnManager::MainTiger);
    type.Operation("RealTiger", &VarnManager::RealTiger);
    type.Operation("ZombaToZomba", &VarnManager::ZombaToZomba);
    type.Operation("ZombaToYeti", &VarnManager::ZombaToYeti);
    type.Operation("ZombaToBull", &VarnManager::ZombaToBull);
    type.Operation("ZombaToTiger", &VarnManager::ZombaToTiger);
    type.Operation("ZombaToReal", &VarnManager::ZombaToReal);
    type.Operation("YetiToZomba", &VarnManager::YetiToZomba);
    type.Operation("YetiToYeti", &VarnManager::YetiToYeti);
    type.Operation("YetiToBull", &VarnManager::YetiToBull);
    type.Operation("YetiToTiger", &VarnManager::YetiToTiger);
    type.Operation("YetiToReal", &VarnManager::YetiToReal);
    type.Operation("BullToZomba", &VarnManager::BullToZomba);
    type.Operation("BullToYeti", &VarnManager::BullToYeti);
    type.Operation("BullToBull", &VarnManager::BullToBull);
    type.Operation("BullToTiger", &VarnManager::BullToTiger);
    type.Operation("BullToReal", &VarnManager::BullToReal);
    type.Operation("TigerToZomba", &VarnManager::TigerToZomba);
    type.Operation("TigerToYeti", &VarnManager::TigerToYeti);
    type.Operation("TigerToBull", &VarnManager::TigerToBull);
    type.Operation("TigerToTiger", &VarnManager::TigerToTiger);
    type.Operation("TigerToReal", &VarnManager::TigerToReal);
    type.Operation("RealToZomba", &VarnManager::RealToZomba);
    type.Operation("RealToYeti", &VarnManager::RealToYeti);
    type.Operation("RealToBull", &VarnManager::RealToBull);
    type.Operation("RealToTiger", &VarnManager::RealToTiger);
    type.Operation("RealToReal", &VarnManager::RealToReal);
}

}  // namespace varn

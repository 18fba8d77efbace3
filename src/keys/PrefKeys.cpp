/*
 * Maps hero forms, skins, accessories, vehicles and creatures to their saved keys, and reads and
 * writes those keys through Prefs. The family helpers check their arguments with InRange and then
 * index a constant table. A bad argument gives kNoKey, which Read and Write accept without
 * reaching the store, so callers need no check of their own.
 */
#include "keys/PrefKeys.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"

namespace varn::keys {
namespace {

constexpr const char* kFormSuffixes[kFormCount] = {"", "Yeti", "Bull", "Tiger", "Tiger2"};

// Rows are forms and columns are skin minus one. Skin 0 has no column, because it is free and
// needs no ownership key.
constexpr IntKey kHeroSkins[kFormCount][kSkinCount] = {
    {hero1, hero2, hero3, hero4, hero5},
    {hero1Yeti, hero2Yeti, hero3Yeti, hero4Yeti, hero5Yeti},
    {hero1Bull, hero2Bull, hero3Bull, hero4Bull, hero5Bull},
    {hero1Tiger, hero2Tiger, hero3Tiger, hero4Tiger, hero5Tiger},
    {hero1Tiger1, hero2Tiger2, hero3Tiger3, hero4Tiger4, hero5Tiger5},
};
constexpr IntKey kHeroTextures[kFormCount] = {HeroTexture, HeroTextureYeti, HeroTextureBull, HeroTextureTiger,
                                              HeroTextureTiger2};
constexpr IntKey kHeroSelects[kFormCount] = {HeroSelect, HeroSelectYeti, HeroSelectBull, HeroSelectTiger,
                                             HeroSelectTiger2};
// The columns must keep the order of the Accessory enum, since AccessoryKey uses the enum value as
// the column index. Reordering one without the other would save one accessory under another's key.
constexpr IntKey kAccessories[kAccessoryFormCount][kAccessoryCount] = {
    {CoolHat, EvilHat, RoundHat, FaceMask, SharkHat, EvilShoe},
    {CoolHatYeti, EvilHatYeti, RoundHatYeti, FaceMaskYeti, SharkHatYeti, EvilShoeYeti},
    {CoolHatBull, EvilHatBull, RoundHatBull, FaceMaskBull, SharkHatBull, EvilShoeBull},
};
// Starts at car 1, so the index is the car number minus one; the bikes below count from 0 and need
// no shift.
constexpr IntKey kCarAdGates[] = {Car1, Car2, Car3, Car4, Car5};
constexpr IntKey kBikeAdGates[] = {Bike0, Bike1};
constexpr IntKey kMyPlayerUnlocked[] = {MyPlayerUnlocked_1, MyPlayerUnlocked_2, MyPlayerUnlocked_3, MyPlayerUnlocked_4};
constexpr int kFreeCreature = 3;
// Indexed by creature, not by the number in the key name: creature 0 uses number 3. The nameless
// entry at kFreeCreature has absent value 1, unlike kNoKey with 0, so the free creature reads as
// unlocked while an out-of-range one does not.
constexpr IntKey kCreatureUnlocks[kFormCount] = {
    MyPlayerUnlocked_3, MyPlayerUnlocked_1, MyPlayerUnlocked_2, {nullptr, 1}, MyPlayerUnlocked_4};

// clang-format off
constexpr IntKey kAllInts[] = {
    MyPlayer, IstPlayer, MyPlayerUnlocked_1, MyPlayerUnlocked_2, MyPlayerUnlocked_3, MyPlayerUnlocked_4,
    hero1, hero2, hero3, hero4, hero5,
    hero1Yeti, hero2Yeti, hero3Yeti, hero4Yeti, hero5Yeti,
    hero1Bull, hero2Bull, hero3Bull, hero4Bull, hero5Bull,
    hero1Tiger, hero2Tiger, hero3Tiger, hero4Tiger, hero5Tiger,
    hero1Tiger1, hero2Tiger2, hero3Tiger3, hero4Tiger4, hero5Tiger5,
    hero6, hero7, hero8,
    HeroTexture, HeroTextureYeti, HeroTextureBull, HeroTextureTiger, HeroTextureTiger2,
    HeroSelect, HeroSelectYeti, HeroSelectBull, HeroSelectTiger, HeroSelectTiger2,
    CoolHat, EvilHat, RoundHat, FaceMask, SharkHat, EvilShoe,
    CoolHatYeti, EvilHatYeti, RoundHatYeti, FaceMaskYeti, SharkHatYeti, EvilShoeYeti,
    CoolHatBull, EvilHatBull, RoundHatBull, FaceMaskBull, SharkHatBull, EvilShoeBull,
    dimond, gold,
    Car, Car1, Car2, Car3, Car4, Car5, DummyCar, Bike, Bike0, Bike1, Heli, Helireward, Jet, Jetreward,
    Cycle, CycleReward, CarPaint,
    Missions, Select_Level, AdsReward, RewardNo, Reward,
    house, bedroom, tvlaunch, bathroom, gymroom, showroom,
    FirstTime, CutScene, Firsttime, Quality, mode, weather,
    RemoveAds, ConsentAd, AdConsentGiven, PlayWithoutAds,
    Coins, TotalCash, Level_1, Level1_Unlocked, EnvNo, ModeNo, Wolfs, ForestStar, DesertStar, SnowStar,
};
// clang-format on
constexpr FloatKey kAllFloats[] = {bgvolume, clickvolume, effectvolume};
constexpr StringKey kAllStrings[] = {UserName};

constexpr IntKey kNoKey{nullptr, 0};

// Both bounds are inclusive. Skin 6 passed to HeroSkinKey logs "keys::HeroSkinKey: skin 6 is
// outside 1..5".
bool InRange(const char* helper, const char* what, int value, int first, int last) {
    if (value >= first && value <= last) return true;
    Log::Error(std::string("keys::") + helper + ": " + what + " " + std::to_string(value) + " is outside " +
               std::to_string(first) + ".." + std::to_string(last));
    return false;
}

}  // namespace

const char* FormSuffix(int form) {
    // A bad form gives the same empty suffix as form 0, so only the log tells the two apart.
    return InRange("FormSuffix", "form", form, 0, kFormCount - 1) ? kFormSuffixes[form] : "";
}

IntKey HeroSkinKey(int form, int skin) {
    if (!InRange("HeroSkinKey", "form", form, 0, kFormCount - 1)) return kNoKey;
    if (!InRange("HeroSkinKey", "skin", skin, 1, kSkinCount)) return kNoKey;
    // Form 1, skin 3 picks row 1, column 2, which is hero3Yeti.
    return kHeroSkins[form][skin - 1];
}

IntKey HeroTextureKey(int form) {
    return InRange("HeroTextureKey", "form", form, 0, kFormCount - 1) ? kHeroTextures[form] : kNoKey;
}

IntKey HeroSelectKey(int form) {
    return InRange("HeroSelectKey", "form", form, 0, kFormCount - 1) ? kHeroSelects[form] : kNoKey;
}

IntKey AccessoryKey(int form, Accessory accessory) {
    const int index = static_cast<int>(accessory);
    if (!InRange("AccessoryKey", "form", form, 0, kAccessoryFormCount - 1)) return kNoKey;
    // An enum can hold a value outside its named ones through a cast, so the index is checked
    // before it reaches the table.
    if (!InRange("AccessoryKey", "accessory", index, 0, kAccessoryCount - 1)) return kNoKey;
    return kAccessories[form][index];
}

IntKey CarAdGateKey(int car) {
    return InRange("CarAdGateKey", "car", car, 1, 5) ? kCarAdGates[car - 1] : kNoKey;
}

IntKey BikeAdGateKey(int bike) {
    return InRange("BikeAdGateKey", "bike", bike, 0, 1) ? kBikeAdGates[bike] : kNoKey;
}

IntKey MyPlayerUnlockedKey(int number) {
    return InRange("MyPlayerUnlockedKey", "number", number, 1, 4) ? kMyPlayerUnlocked[number - 1] : kNoKey;
}

IntKey CreatureUnlockKey(int creature) {
    // Stops the build if the table is reordered so that the free creature's place holds a named
    // key.
    static_assert(kCreatureUnlocks[kFreeCreature].name == nullptr);
    return InRange("CreatureUnlockKey", "creature", creature, 0, kFormCount - 1) ? kCreatureUnlocks[creature] : kNoKey;
}

// The span points at a constant array that lives for the whole run, so callers may keep it. The
// array is filled by hand: a new key constant has to be added there as well.
std::span<const IntKey> AllIntKeys() {
    return kAllInts;
}
std::span<const FloatKey> AllFloatKeys() {
    return kAllFloats;
}
std::span<const StringKey> AllStringKeys() {
    return kAllStrings;
}

int Read(const IntKey& key) {
    // The absent value doubles as the default given to Prefs, so a stored 0 and a missing key
    // differ only where the absent value is not 0.
    return key.name ? Prefs::GetInt(key.name, key.absent) : key.absent;
}
float Read(const FloatKey& key) {
    return key.name ? Prefs::GetFloat(key.name, key.absent) : key.absent;
}
std::string Read(const StringKey& key) {
    // Building a std::string from a null pointer is undefined, so a null absent value becomes
    // empty text.
    const char* absent = key.absent ? key.absent : "";
    return key.name ? Prefs::GetString(key.name, absent) : std::string(absent);
}

bool Write(const IntKey& key, int value) {
    // The name is tested first, so a nameless key returns false before Prefs is called.
    return key.name && Prefs::SetInt(key.name, value);
}
bool Write(const FloatKey& key, float value) {
    return key.name && Prefs::SetFloat(key.name, value);
}
bool Write(const StringKey& key, std::string_view value) {
    return key.name && Prefs::SetString(key.name, value);
}

}  // namespace varn::keys

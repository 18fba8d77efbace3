#pragma once

#include <span>
#include <string>
#include <string_view>

// Every key of the saved progress, with the value a read returns while the key is absent.
// Constants carry the key string as their name wherever that string is a valid identifier, so a
// search for a key finds its one definition here. Keys that nothing reads back still get a
// constant (absent 0) so that every write names a key defined in this file.
namespace varn::keys {

struct IntKey {
    const char* name;
    int absent;
};
struct FloatKey {
    const char* name;
    float absent;
};
struct StringKey {
    const char* name;
    const char* absent;
};

// ---- hero and hero forms --------------------------------------------------------------------

inline constexpr int kFormCount = 5;  // hero form index 0 Zomba, 1 Yeti, 2 Bull, 3 Tiger, 4 Real
inline constexpr int kSkinCount = 5;  // skins 1..5 per form

inline constexpr IntKey MyPlayer{"MyPlayer", 0};
inline constexpr IntKey IstPlayer{"IstPlayer", 0};
inline constexpr IntKey MyPlayerUnlocked_1{"MyPlayerUnlocked_1", 0};
inline constexpr IntKey MyPlayerUnlocked_2{"MyPlayerUnlocked_2", 0};
inline constexpr IntKey MyPlayerUnlocked_3{"MyPlayerUnlocked_3", 0};
inline constexpr IntKey MyPlayerUnlocked_4{"MyPlayerUnlocked_4", 0};

inline constexpr IntKey hero1{"hero1", 0};
inline constexpr IntKey hero2{"hero2", 0};
inline constexpr IntKey hero3{"hero3", 0};
inline constexpr IntKey hero4{"hero4", 0};
inline constexpr IntKey hero5{"hero5", 0};
inline constexpr IntKey hero1Yeti{"hero1Yeti", 0};
inline constexpr IntKey hero2Yeti{"hero2Yeti", 0};
inline constexpr IntKey hero3Yeti{"hero3Yeti", 0};
inline constexpr IntKey hero4Yeti{"hero4Yeti", 0};
inline constexpr IntKey hero5Yeti{"hero5Yeti", 0};
inline constexpr IntKey hero1Bull{"hero1Bull", 0};
inline constexpr IntKey hero2Bull{"hero2Bull", 0};
inline constexpr IntKey hero3Bull{"hero3Bull", 0};
inline constexpr IntKey hero4Bull{"hero4Bull", 0};
inline constexpr IntKey hero5Bull{"hero5Bull", 0};
inline constexpr IntKey hero1Tiger{"hero1Tiger", 0};
inline constexpr IntKey hero2Tiger{"hero2Tiger", 0};
inline constexpr IntKey hero3Tiger{"hero3Tiger", 0};
inline constexpr IntKey hero4Tiger{"hero4Tiger", 0};
inline constexpr IntKey hero5Tiger{"hero5Tiger", 0};
// Form 4 repeats the skin digit instead of using its "Tiger2" suffix.
inline constexpr IntKey hero1Tiger1{"hero1Tiger1", 0};
inline constexpr IntKey hero2Tiger2{"hero2Tiger2", 0};
inline constexpr IntKey hero3Tiger3{"hero3Tiger3", 0};
inline constexpr IntKey hero4Tiger4{"hero4Tiger4", 0};
inline constexpr IntKey hero5Tiger5{"hero5Tiger5", 0};
// Read by the all-skins-owned test of the hero selection; nothing writes them.
inline constexpr IntKey hero6{"hero6", 0};
inline constexpr IntKey hero7{"hero7", 0};
inline constexpr IntKey hero8{"hero8", 0};

inline constexpr IntKey HeroTexture{"HeroTexture", 0};
inline constexpr IntKey HeroTextureYeti{"HeroTextureYeti", 0};
inline constexpr IntKey HeroTextureBull{"HeroTextureBull", 0};
inline constexpr IntKey HeroTextureTiger{"HeroTextureTiger", 0};
inline constexpr IntKey HeroTextureTiger2{"HeroTextureTiger2", 0};
inline constexpr IntKey HeroSelect{"HeroSelect", 0};
inline constexpr IntKey HeroSelectYeti{"HeroSelectYeti", 0};
inline constexpr IntKey HeroSelectBull{"HeroSelectBull", 0};
inline constexpr IntKey HeroSelectTiger{"HeroSelectTiger", 0};
inline constexpr IntKey HeroSelectTiger2{"HeroSelectTiger2", 0};

// Accessories exist for forms 0..2 only.
inline constexpr int kAccessoryFormCount = 3;
enum class Accessory { CoolHat, EvilHat, RoundHat, FaceMask, SharkHat, EvilShoe };
inline constexpr int kAccessoryCount = 6;

inline constexpr IntKey CoolHat{"CoolHat", 0};
inline constexpr IntKey EvilHat{"EvilHat", 0};
inline constexpr IntKey RoundHat{"RoundHat", 0};
inline constexpr IntKey FaceMask{"FaceMask", 0};
inline constexpr IntKey SharkHat{"SharkHat", 0};
inline constexpr IntKey EvilShoe{"EvilShoe", 0};
inline constexpr IntKey CoolHatYeti{"CoolHatYeti", 0};
inline constexpr IntKey EvilHatYeti{"EvilHatYeti", 0};
inline constexpr IntKey RoundHatYeti{"RoundHatYeti", 0};
inline constexpr IntKey FaceMaskYeti{"FaceMaskYeti", 0};
inline constexpr IntKey SharkHatYeti{"SharkHatYeti", 0};
inline constexpr IntKey EvilShoeYeti{"EvilShoeYeti", 0};
inline constexpr IntKey CoolHatBull{"CoolHatBull", 0};
inline constexpr IntKey EvilHatBull{"EvilHatBull", 0};
inline constexpr IntKey RoundHatBull{"RoundHatBull", 0};
inline constexpr IntKey FaceMaskBull{"FaceMaskBull", 0};
inline constexpr IntKey SharkHatBull{"SharkHatBull", 0};
inline constexpr IntKey EvilShoeBull{"EvilShoeBull", 0};

// ---- money ----------------------------------------------------------------------------------

inline constexpr IntKey dimond{"dimond", 0};
inline constexpr IntKey gold{"gold", 0};

// ---- vehicles -------------------------------------------------------------------------------

inline constexpr IntKey Car{"Car", 0};
inline constexpr IntKey Car1{"Car1", 0};
inline constexpr IntKey Car2{"Car2", 0};
inline constexpr IntKey Car3{"Car3", 0};
inline constexpr IntKey Car4{"Car4", 0};
inline constexpr IntKey Car5{"Car5", 0};
inline constexpr IntKey DummyCar{"DummyCar", 0};
inline constexpr IntKey Bike{"Bike", 0};
inline constexpr IntKey Bike0{"Bike0", 0};
inline constexpr IntKey Bike1{"Bike1", 0};
inline constexpr IntKey Heli{"Heli", 0};
inline constexpr IntKey Helireward{"Helireward", 0};
inline constexpr IntKey Jet{"Jet", 0};
inline constexpr IntKey Jetreward{"Jetreward", 0};
inline constexpr IntKey Cycle{"Cycle", 0};
inline constexpr IntKey CycleReward{"CycleReward", 0};
inline constexpr IntKey CarPaint{"CarPaint", 0};

// ---- missions and ad offers -----------------------------------------------------------------

inline constexpr IntKey Missions{"Missions", 0};
inline constexpr IntKey Select_Level{"Select_Level", 0};
inline constexpr IntKey AdsReward{"AdsReward", 0};
inline constexpr IntKey RewardNo{"RewardNo", 0};
inline constexpr IntKey Reward{"Reward", 0};

// ---- properties -----------------------------------------------------------------------------

inline constexpr IntKey house{"house", 0};
inline constexpr IntKey bedroom{"bedroom", 0};
inline constexpr IntKey tvlaunch{"tvlaunch", 0};
inline constexpr IntKey bathroom{"bathroom", 0};
inline constexpr IntKey gymroom{"gymroom", 0};
inline constexpr IntKey showroom{"showroom", 0};

// ---- settings, first run and profile --------------------------------------------------------

// Two different keys: the gameplay's first placement and the menu's first-run settings.
inline constexpr IntKey FirstTime{"FirstTime", 0};
inline constexpr IntKey Firsttime{"Firsttime", 0};
inline constexpr IntKey CutScene{"CutScene", 0};
inline constexpr IntKey Quality{"Quality", 0};

// The settings screen and the sound manager read the music and click volumes with different
// absent values, so each reader has its own constant for the same key.
inline constexpr float kVolumeAbsentInSettings = 1.0f;
inline constexpr float kVolumeAbsentInSoundManager = 0.0f;
inline constexpr FloatKey bgvolume{"bgvolume", kVolumeAbsentInSoundManager};
inline constexpr FloatKey bgvolumeInSettings{"bgvolume", kVolumeAbsentInSettings};
inline constexpr FloatKey clickvolume{"clickvolume", kVolumeAbsentInSoundManager};
inline constexpr FloatKey clickvolumeInSettings{"clickvolume", kVolumeAbsentInSettings};
inline constexpr FloatKey effectvolume{"effectvolume", 0.0f};

inline constexpr IntKey mode{"mode", 0};
inline constexpr IntKey weather{"weather", 0};
inline constexpr StringKey UserName{"UserName", ""};

// ---- ads, consent and remote configuration --------------------------------------------------

inline constexpr IntKey RemoveAds{"RemoveAds", 0};
inline constexpr IntKey ConsentAd{"ConsentAd", 0};
// The player's answer on the consent panel: 1 when the box was ticked, 0 when not (or
// withdrawn). "ConsentAd" only says that the panel was answered; the ad SDK is told this one.
inline constexpr IntKey AdConsentGiven{"AdConsentGiven", 0};
// The player's own setting to play without ads (`varn play --no-ads` writes it): while it is
// 1 the remote switch is overridden and "RemoveAds" stays 1.
inline constexpr IntKey PlayWithoutAds{"PlayWithoutAds", 0};

// ---- animal survival mode -------------------------------------------------------------------

inline constexpr IntKey Coins{"Coins", 0};
inline constexpr IntKey TotalCash{"TotalCash", 0};
inline constexpr IntKey Level_1{"Level_1", 0};
inline constexpr IntKey Level1_Unlocked{"Level1_Unlocked", 0};
inline constexpr IntKey EnvNo{"EnvNo", 0};
inline constexpr IntKey ModeNo{"ModeNo", 0};
inline constexpr IntKey Wolfs{"Wolfs", 0};
inline constexpr IntKey ForestStar{"ForestStar", 1};
inline constexpr IntKey DesertStar{"DesertStar", 1};
inline constexpr IntKey SnowStar{"SnowStar", 1};

// ---- key families ---------------------------------------------------------------------------
// Out-of-range arguments log an error naming the helper and the argument, and return a key with
// no name: reading it gives its absent value, writing it is refused.

// "", "Yeti", "Bull", "Tiger", "Tiger2" for forms 0..4.
const char* FormSuffix(int form);
// Skin 1..5 of form 0..4: "hero3", "hero3Yeti", ... and "hero3Tiger3" for form 4.
IntKey HeroSkinKey(int form, int skin);
IntKey HeroTextureKey(int form);
IntKey HeroSelectKey(int form);
// Accessory of form 0..2: "CoolHat", "CoolHatYeti", "CoolHatBull", ...
IntKey AccessoryKey(int form, Accessory accessory);
// The rewarded-ad gate of car 1..5 ("Car1".."Car5") and of bike 0..1 ("Bike0", "Bike1").
IntKey CarAdGateKey(int car);
IntKey BikeAdGateKey(int bike);
// "MyPlayerUnlocked_1".."MyPlayerUnlocked_4" by number.
IntKey MyPlayerUnlockedKey(int number);
// The unlock key of animal-mode creature 0..4: creature 1 "_1", 2 "_2", 0 "_3", 4 "_4". Creature 3
// is always free: its key has no name and reads as 1.
IntKey CreatureUnlockKey(int creature);

// Every distinct key once (the settings-screen volume constants are the same keys as bgvolume and
// clickvolume and are not repeated).
std::span<const IntKey> AllIntKeys();
std::span<const FloatKey> AllFloatKeys();
std::span<const StringKey> AllStringKeys();

// ---- typed access through Prefs ---------------------------------------------------------------

int Read(const IntKey& key);
float Read(const FloatKey& key);
std::string Read(const StringKey& key);
// True when durable; false when kept in memory for a later retry, or when the key has no name.
bool Write(const IntKey& key, int value);
bool Write(const FloatKey& key, float value);
bool Write(const StringKey& key, std::string_view value);

}  // namespace varn::keys

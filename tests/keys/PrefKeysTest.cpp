/*
 * Pins down the spelling, argument ranges and absent values of the saved-data keys, and checks
 * that the typed Read and Write helpers pass through Prefs under those names. Expected names are
 * written out as literal tables or assembled from plain text here, so a slip in the key functions
 * cannot hide by being repeated. The tests that touch the store close Prefs before and after,
 * which makes their first reads return absent values and keeps their writes from later tests.
 */
#include "keys/PrefKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"

namespace varn {
namespace {

std::string NameOf(const keys::IntKey& key) {
    return key.name ? key.name : "<none>";
}

TEST(PrefKeys, FormFamiliesSpellTheKeysExactly) {
    // Rows are forms and columns are skins. In the last row the skin number is repeated at the
    // end, so form 4 with skin 3 is "hero3Tiger3", whereas the texture and select keys of form 4
    // all end in the fixed "Tiger2". A single suffix rule therefore cannot produce all three
    // families.
    const char* skins[keys::kFormCount][keys::kSkinCount] = {
        {"hero1", "hero2", "hero3", "hero4", "hero5"},
        {"hero1Yeti", "hero2Yeti", "hero3Yeti", "hero4Yeti", "hero5Yeti"},
        {"hero1Bull", "hero2Bull", "hero3Bull", "hero4Bull", "hero5Bull"},
        {"hero1Tiger", "hero2Tiger", "hero3Tiger", "hero4Tiger", "hero5Tiger"},
        {"hero1Tiger1", "hero2Tiger2", "hero3Tiger3", "hero4Tiger4", "hero5Tiger5"},
    };
    const char* suffixes[] = {"", "Yeti", "Bull", "Tiger", "Tiger2"};
    const char* textures[] = {"HeroTexture", "HeroTextureYeti", "HeroTextureBull", "HeroTextureTiger",
                              "HeroTextureTiger2"};
    const char* selects[] = {"HeroSelect", "HeroSelectYeti", "HeroSelectBull", "HeroSelectTiger", "HeroSelectTiger2"};
    for (int form = 0; form < keys::kFormCount; ++form) {
        SCOPED_TRACE("form " + std::to_string(form));
        EXPECT_STREQ(keys::FormSuffix(form), suffixes[form]);
        EXPECT_EQ(NameOf(keys::HeroTextureKey(form)), textures[form]);
        EXPECT_EQ(NameOf(keys::HeroSelectKey(form)), selects[form]);
        // Skins count from 1 and forms from 0, hence the skin - 1 when indexing the table.
        for (int skin = 1; skin <= keys::kSkinCount; ++skin) {
            EXPECT_EQ(NameOf(keys::HeroSkinKey(form, skin)), skins[form][skin - 1]);
        }
    }
}

TEST(PrefKeys, AccessoriesVehiclesAndUnlocksSpellTheKeysExactly) {
    const char* accessories[keys::kAccessoryFormCount][keys::kAccessoryCount] = {
        {"CoolHat", "EvilHat", "RoundHat", "FaceMask", "SharkHat", "EvilShoe"},
        {"CoolHatYeti", "EvilHatYeti", "RoundHatYeti", "FaceMaskYeti", "SharkHatYeti", "EvilShoeYeti"},
        {"CoolHatBull", "EvilHatBull", "RoundHatBull", "FaceMaskBull", "SharkHatBull", "EvilShoeBull"},
    };
    for (int form = 0; form < keys::kAccessoryFormCount; ++form) {
        for (int item = 0; item < keys::kAccessoryCount; ++item) {
            // The cast relies on the Accessory enumerators having the same order as the columns
            // above; reordering the enum makes these comparisons fail.
            EXPECT_EQ(NameOf(keys::AccessoryKey(form, static_cast<keys::Accessory>(item))), accessories[form][item]);
        }
    }
    const char* cars[] = {"Car1", "Car2", "Car3", "Car4", "Car5"};
    // Cars are numbered from 1, while the two bikes below are numbered from 0.
    for (int car = 1; car <= 5; ++car) EXPECT_EQ(NameOf(keys::CarAdGateKey(car)), cars[car - 1]);
    EXPECT_EQ(NameOf(keys::BikeAdGateKey(0)), "Bike0");
    EXPECT_EQ(NameOf(keys::BikeAdGateKey(1)), "Bike1");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(NameOf(keys::MyPlayerUnlockedKey(n)), "MyPlayerUnlocked_" + std::to_string(n));

    // Indexed by creature. The unlock numbers do not follow the creature order: creature 0 uses
    // number 3, creature 1 uses number 1, and creature 3 has no stored key at all.
    const char* creatures[] = {"MyPlayerUnlocked_3", "MyPlayerUnlocked_1", "MyPlayerUnlocked_2", "<none>",
                               "MyPlayerUnlocked_4"};
    for (int creature = 0; creature < keys::kFormCount; ++creature) {
        EXPECT_EQ(NameOf(keys::CreatureUnlockKey(creature)), creatures[creature]) << creature;
    }
}

// The whole table: name, type and absent value of every key, spelled out independently of the header.
TEST(PrefKeys, EveryKeyOfTheTableIsDefinedOnceWithItsAbsentValue) {
    // Names are case sensitive, so "FirstTime" and "Firsttime" are two separate keys and both must
    // stay in the list. The regular families are appended by the loops below.
    std::vector<std::string> ints = {"MyPlayer",
                                     "IstPlayer",
                                     "dimond",
                                     "gold",
                                     "Car",
                                     "DummyCar",
                                     "Bike",
                                     "Heli",
                                     "Helireward",
                                     "Jet",
                                     "Jetreward",
                                     "Cycle",
                                     "CycleReward",
                                     "CarPaint",
                                     "Missions",
                                     "Select_Level",
                                     "AdsReward",
                                     "RewardNo",
                                     "Reward",
                                     "house",
                                     "bedroom",
                                     "tvlaunch",
                                     "bathroom",
                                     "gymroom",
                                     "showroom",
                                     "FirstTime",
                                     "CutScene",
                                     "Firsttime",
                                     "Quality",
                                     "mode",
                                     "weather",
                                     "RemoveAds",
                                     "ConsentAd",
                                     "AdConsentGiven",
                                     "PlayWithoutAds",
                                     "Coins",
                                     "TotalCash",
                                     "Level_1",
                                     "Level1_Unlocked",
                                     "EnvNo",
                                     "ModeNo",
                                     "Wolfs",
                                     "hero6",
                                     "hero7",
                                     "hero8",
                                     "Bike0",
                                     "Bike1"};
    for (int n = 1; n <= 4; ++n) ints.push_back("MyPlayerUnlocked_" + std::to_string(n));
    for (int n = 1; n <= 5; ++n) ints.push_back("Car" + std::to_string(n));
    const std::vector<std::string> suffixes = {"", "Yeti", "Bull", "Tiger"};
    // For n = 2 this adds hero2, hero2Yeti, hero2Bull, hero2Tiger and hero2Tiger2. The last is
    // added apart from the others because its ending depends on n.
    for (int n = 1; n <= 5; ++n) {
        for (const std::string& suffix : suffixes) ints.push_back("hero" + std::to_string(n) + suffix);
        ints.push_back("hero" + std::to_string(n) + "Tiger" + std::to_string(n));
    }
    // Declaring the loop variable as std::string converts each literal, which the joins below
    // need: two plain character pointers cannot be added.
    for (const std::string suffix : {"", "Yeti", "Bull", "Tiger", "Tiger2"}) {
        ints.push_back("HeroTexture" + suffix);
        ints.push_back("HeroSelect" + suffix);
    }
    for (const std::string suffix : {"", "Yeti", "Bull"}) {
        for (const std::string item : {"CoolHat", "EvilHat", "RoundHat", "FaceMask", "SharkHat", "EvilShoe"}) {
            ints.push_back(item + suffix);
        }
    }
    // These are the integer keys that read as 1 when nothing is saved; the loop below expects 0
    // for the rest.
    const std::set<std::string> starKeys = {"ForestStar", "DesertStar", "SnowStar"};
    ints.insert(ints.end(), starKeys.begin(), starKeys.end());

    // A multiset ignores order but keeps duplicates, so a key defined twice fails the comparison
    // just as a missing or extra one does.
    std::multiset<std::string> defined;
    for (const keys::IntKey& key : keys::AllIntKeys()) {
        defined.insert(key.name);
        EXPECT_EQ(key.absent, starKeys.contains(key.name) ? 1 : 0) << key.name;
    }
    EXPECT_EQ(defined, std::multiset<std::string>(ints.begin(), ints.end()));

    std::vector<std::string> floats;
    for (const keys::FloatKey& key : keys::AllFloatKeys()) floats.push_back(key.name);
    // Compared as a vector, so order counts here. The name bgvolume appears once even though a
    // second constant, bgvolumeInSettings, reads the same key.
    EXPECT_EQ(floats, (std::vector<std::string>{"bgvolume", "clickvolume", "effectvolume"}));
    ASSERT_EQ(keys::AllStringKeys().size(), 1u);
    EXPECT_STREQ(keys::AllStringKeys()[0].name, "UserName");
    EXPECT_STREQ(keys::AllStringKeys()[0].absent, "");
}

// The absent value belongs to the constant used for reading, not to the store. With nothing saved,
// bgvolume reads 0 through one constant and 1 through the other; once 0.3 is written, the fallback
// no longer matters and both agree.
TEST(PrefKeys, VolumesHaveOneAbsentValuePerReader) {
    Prefs::Close();
    EXPECT_EQ(keys::Read(keys::bgvolumeInSettings), 1.0f);
    EXPECT_EQ(keys::Read(keys::clickvolumeInSettings), 1.0f);
    EXPECT_EQ(keys::Read(keys::bgvolume), 0.0f);
    EXPECT_EQ(keys::Read(keys::clickvolume), 0.0f);
    EXPECT_EQ(keys::Read(keys::effectvolume), 0.0f);
    EXPECT_TRUE(keys::Write(keys::bgvolume, 0.3f));
    EXPECT_EQ(keys::Read(keys::bgvolumeInSettings), 0.3f) << "both readers share one key";
    Prefs::Close();
}

TEST(PrefKeys, TypedHelpersGoThroughPrefs) {
    Prefs::Close();
    EXPECT_EQ(keys::Read(keys::ForestStar), 1);
    EXPECT_EQ(keys::Read(keys::UserName), "");
    EXPECT_TRUE(keys::Write(keys::FirstTime, 1));
    // Still the absent value, although FirstTime was written just above: the two names differ only
    // in the case of one letter and must not share a value.
    EXPECT_EQ(keys::Read(keys::Firsttime), 0);
    // Read straight from Prefs by its literal name, which shows where the typed write really
    // landed.
    EXPECT_EQ(Prefs::GetInt("FirstTime"), 1);
    EXPECT_TRUE(keys::Write(keys::UserName, "Ann"));
    EXPECT_EQ(Prefs::GetString("UserName"), "Ann");
    EXPECT_TRUE(keys::Write(keys::dimond, -100)) << "currencies may go below zero";
    EXPECT_EQ(keys::Read(keys::dimond), -100);
    Prefs::Close();
}

TEST(PrefKeys, OutOfRangeArgumentsLogAndGiveAKeyThatIsNeverWritten) {
    Prefs::Close();
    Log::Clear();
    struct Bad {
        keys::IntKey key;
        const char* message;
    };
    // The key functions run while this array is being built, so every message is already in the
    // log before the loop starts. That is why the log is cleared above and not inside the loop.
    // Most rows sit one step beyond a limit, such as form 5 for 0..4 or skin 0 for 1..5.
    const Bad cases[] = {
        {keys::HeroSkinKey(5, 1), "keys::HeroSkinKey: form 5 is outside 0..4"},
        {keys::HeroSkinKey(0, 0), "keys::HeroSkinKey: skin 0 is outside 1..5"},
        {keys::HeroTextureKey(-1), "keys::HeroTextureKey: form -1 is outside 0..4"},
        {keys::AccessoryKey(3, keys::Accessory::CoolHat), "keys::AccessoryKey: form 3 is outside 0..2"},
        {keys::CarAdGateKey(0), "keys::CarAdGateKey: car 0 is outside 1..5"},
        {keys::BikeAdGateKey(2), "keys::BikeAdGateKey: bike 2 is outside 0..1"},
        {keys::MyPlayerUnlockedKey(5), "keys::MyPlayerUnlockedKey: number 5 is outside 1..4"},
        {keys::CreatureUnlockKey(7), "keys::CreatureUnlockKey: creature 7 is outside 0..4"},
    };
    for (const Bad& bad : cases) {
        EXPECT_EQ(bad.key.name, nullptr) << bad.message;
        EXPECT_TRUE(Log::Contains(bad.message)) << bad.message;
        // A key without a name can still be passed on: reading it gives 0 and writing it reports
        // false.
        EXPECT_EQ(keys::Read(bad.key), 0);
        EXPECT_FALSE(keys::Write(bad.key, 1));
    }
    // Checked after all the attempted writes, to show that none of them left an entry behind.
    EXPECT_TRUE(Prefs::Current().Keys().empty());
    // An unknown form gives the same empty suffix as form 0.
    EXPECT_STREQ(keys::FormSuffix(9), "");

    Log::Clear();
    // This key has no name either, yet it reads 1 where the out-of-range keys read 0, and asking
    // for it logs nothing. The log was cleared just before so that the quiet check covers this
    // call alone.
    EXPECT_EQ(keys::Read(keys::CreatureUnlockKey(3)), 1) << "creature 3 is always free";
    EXPECT_TRUE(Log::Lines().empty());
    Prefs::Close();
}

}  // namespace
}  // namespace varn

/*
 * Checks the index rule that ListObject, ListEntry and SavedEntry share: an index inside the list
 * gives its entry, while one outside gives null and an error naming the list and, where there is
 * one, the saved key. The fixture fills a list with three live engine objects and begins with a
 * cleared log and closed prefs, so log checks start from nothing. The tests vary the index, the
 * state of the entry, where the index comes from and the element type.
 */
#include "keys/ListEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"

namespace varn {
namespace {

class ListEntryTest : public ::testing::Test {
protected:
    ListEntryTest() {
        Log::Clear();
        Prefs::Close();
        for (int i = 0; i < 3; ++i) list.push_back(engine.CreateObject("Entry" + std::to_string(i)).Self());
    }
    ~ListEntryTest() override { Prefs::Close(); }

    Engine engine;
    std::vector<ObjectRef> list;
};

TEST_F(ListEntryTest, IndicesOutsideTheListGiveNullAndNameTheListAndTheKey) {
    for (int index : {-1, 3, 9, 111}) {
        SCOPED_TRACE(index);
        // Cleared on every pass, so the size check below counts the message of this index alone.
        Log::Clear();
        EXPECT_EQ(ListObject(list, index, "CarModel", "Car"), nullptr);
        const std::string expected =
            "CarModel: saved \"Car\" = " + std::to_string(index) + " is outside the list (3 entries); nothing changed";
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(Log::Lines()[0].text, expected);
    }
}

TEST_F(ListEntryTest, IndicesInsideTheListGiveTheirEntryQuietly) {
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(ListObject(list, index, "CarModel", "Car"), list[static_cast<std::size_t>(index)].Get());
    }
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ListEntryTest, AnEmptyOrDestroyedEntryGivesNullWithoutAMessage) {
    // The empty handle becomes entry 3 of a list now four long, so its null comes from the entry
    // and not from the range check.
    list.push_back(ObjectRef());
    engine.Destroy(*list[1].Get());
    engine.Step(1.0f / 60);
    EXPECT_EQ(ListObject(list, 1, "HeroModel"), nullptr);
    EXPECT_EQ(ListObject(list, 3, "HeroModel"), nullptr);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ListEntryTest, AnIndexFixedInCodeIsNamedAsAnEntry) {
    // With no key passed, the message says "entry 5" instead of quoting a saved value.
    EXPECT_EQ(ListObject(list, 5, "BikeTire"), nullptr);
    EXPECT_TRUE(Log::Contains("BikeTire: entry 5 is outside the list (3 entries)"));
}

TEST_F(ListEntryTest, SavedEntryReadsTheKeyFromTheStore) {
    keys::Write(keys::Heli, 2);
    EXPECT_EQ(SavedEntry(list, keys::Heli, "HeliModel"), list[2].Get());
    keys::Write(keys::Heli, 7);
    EXPECT_EQ(SavedEntry(list, keys::Heli, "HeliModel"), nullptr);
    EXPECT_TRUE(Log::Contains("HeliModel: saved \"Heli\" = 7 is outside the list"));
}

TEST_F(ListEntryTest, ListsOfOtherTypesUseTheSameRule) {
    std::vector<std::string> statements{"first", "second"};
    // An assertion, because the next line dereferences the result.
    ASSERT_NE(ListEntry(statements, 1, "Missionstatement", "Missions"), nullptr);
    EXPECT_EQ(*ListEntry(statements, 1, "Missionstatement", "Missions"), "second");
    EXPECT_EQ(ListEntry(statements, 2, "Missionstatement", "Missions"), nullptr);
    EXPECT_TRUE(Log::Contains("Missionstatement: saved \"Missions\" = 2"));
}

}  // namespace
}  // namespace varn

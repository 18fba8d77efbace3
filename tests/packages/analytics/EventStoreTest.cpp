#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "packages/analytics/EventStore.h"
#include "packages/analytics/StoreCompanion.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

namespace fs = std::filesystem;

class EventStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        folder = fs::temp_directory_path() / ("varn-eventstore-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(EventStoreTest, KeepsEventsInTheirOrderWithTheirParametersAndFiltersThem) {
    const std::string path = (folder / "events.db").string();
    {
        EventStore store(path);
        ASSERT_TRUE(store.IsOnDisk());
        EXPECT_TRUE(store.Append({0, "2026-01-01T10:00:00.000Z", "analytics", "Pause_", "{}"}));
        EXPECT_TRUE(store.Append(
            {0, "2026-01-02T10:00:00.000Z", "analytics", "ad_impression", R"({"value":0.0125,"currency":"USD"})"}));
        EXPECT_TRUE(store.Append({0, "2026-01-03T10:00:00.000Z", "attribution", "ad_click", "{}"}));
    }
    EventStore reader(path, /*readOnly=*/true);
    ASSERT_TRUE(reader.IsOnDisk());
    std::vector<StoredEvent> all = reader.Query({});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "Pause_");
    EXPECT_EQ(all[2].sdk, "attribution");
    auto parameters = nlohmann::ordered_json::parse(all[1].parameters);
    EXPECT_EQ(parameters.begin().key(), "value");
    EXPECT_EQ(parameters["value"].get<double>(), 0.0125);

    EXPECT_EQ(reader.Count({std::string("ad_impression"), std::nullopt, std::nullopt}), 1);
    EXPECT_EQ(reader.Count({std::nullopt, std::string("2026-01-02"), std::nullopt}), 2);
    EXPECT_EQ(reader.Count({std::nullopt, std::nullopt, std::string("attribution")}), 1);
}

TEST_F(EventStoreTest, NamesAreDataNotSql) {
    EventStore store;
    const std::string hostile = "x'); DROP TABLE events; --";
    EXPECT_TRUE(store.Append({0, {}, "analytics", hostile, "{}"}));
    EXPECT_TRUE(store.Append({0, {}, "analytics", "after", "{}"}));
    EXPECT_EQ(store.Count({hostile, std::nullopt, std::nullopt}), 1);
    EXPECT_EQ(store.Count({}), 2);
    EXPECT_FALSE(store.Query({})[0].loggedAt.empty());
}

TEST_F(EventStoreTest, AFileThatIsNotAnEventStoreIsMovedAsideAndReplaced) {
    const std::string path = (folder / "events.db").string();
    std::ofstream(path) << "certainly not a database, but the player's data all the same";
    EventStore store(path);
    EXPECT_TRUE(store.IsOnDisk());
    EXPECT_TRUE(store.Append({0, {}, "analytics", "after_damage", "{}"}));
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    EXPECT_TRUE(Log::Contains("is not an event store of this game"));
    std::ifstream kept(path + ".damaged-1");
    std::string first;
    std::getline(kept, first);
    EXPECT_EQ(first, "certainly not a database, but the player's data all the same");
}

TEST_F(EventStoreTest, AReaderNeverCreatesOrMovesAnything) {
    const std::string missing = (folder / "missing.db").string();
    EventStore absent(missing, /*readOnly=*/true);
    EXPECT_FALSE(absent.IsOnDisk());
    EXPECT_FALSE(fs::exists(missing));
    const std::string other = (folder / "other.db").string();
    std::ofstream(other) << "text";
    EventStore wrong(other, /*readOnly=*/true);
    EXPECT_FALSE(wrong.IsOnDisk());
    EXPECT_FALSE(fs::exists(other + ".damaged-1"));
}

TEST_F(EventStoreTest, CompanionsAreNamedAfterTheirStoreAndGoWithIt) {
    EXPECT_EQ(StoreCompanion::PathBeside("/data/varn/progress.db", "events.db"), "/data/varn/events.db");
    EXPECT_EQ(StoreCompanion::PathBeside("/tmp/save.db", "events.db"), "/tmp/save-events.db");
    EXPECT_EQ(StoreCompanion::PathBeside("", "events.db"), "");

    const std::string storeA = (folder / "a.db").string();
    const std::string storeB = (folder / "b.db").string();
    std::ofstream(storeA) << "a";
    std::ofstream(storeB) << "b";
    const std::string companionA = StoreCompanion::PathBeside(storeA, "events.db");
    const std::string companionB = StoreCompanion::PathBeside(storeB, "events.db");
    std::ofstream(companionA) << "a";
    std::ofstream(companionB) << "b";
    StoreCompanion::Track(storeA, companionA);
    StoreCompanion::Track(storeB, companionB);
    fs::remove(storeA);
    StoreCompanion::RemoveOrphans();
    EXPECT_FALSE(fs::exists(companionA));
    EXPECT_TRUE(fs::exists(companionB)) << "the companion of a store that still exists is kept";
}

}  // namespace
}  // namespace varn::test

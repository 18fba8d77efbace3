/*
 * Checks the static front to the store, which holds one current store for the whole process. With
 * nothing opened, calls work on a store in memory; Open and OpenDefault replace it with one that
 * has a file, and Close ends it.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "PrefsTestSupport.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        Log::Clear();
    }
    // Runs before dir_ is destroyed, so no store is still open on a file in that folder.
    void TearDown() override { Prefs::Close(); }

    test::ScratchDir dir_;
};

TEST_F(PrefsTest, WithNothingOpenedTheStoreLivesInMemoryAndSaysNothing) {
    EXPECT_EQ(Prefs::GetInt("gold"), 0);
    EXPECT_TRUE(Prefs::SetInt("gold", 10));
    EXPECT_TRUE(Prefs::SetFloat("bgvolume", 0.5f));
    EXPECT_TRUE(Prefs::SetString("UserName", "Ann"));
    EXPECT_EQ(Prefs::GetInt("gold"), 10);
    EXPECT_EQ(Prefs::GetFloat("bgvolume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("UserName"), "Ann");
    EXPECT_TRUE(Prefs::HasKey("gold"));
    EXPECT_FALSE(Prefs::Current().HasFile());
    EXPECT_TRUE(Prefs::RetryPending());
    EXPECT_TRUE(Log::Lines().empty());
    Prefs::Close();
    // Values held only in memory end with Close.
    EXPECT_FALSE(Prefs::HasKey("gold"));
}

TEST_F(PrefsTest, OpenReplacesTheCurrentStoreAndValuesPersist) {
    const std::string first = dir_.File("first.db");
    const std::string second = dir_.File("second.db");
    Prefs::Open(first);
    EXPECT_TRUE(Prefs::SetInt("MyPlayer", 3));
    Prefs::Open(second);
    EXPECT_EQ(Prefs::Current().Path(), second);
    EXPECT_EQ(Prefs::GetInt("MyPlayer"), 0);
    EXPECT_TRUE(Prefs::SetInt("MyPlayer", 1));
    // Going back and forth shows that each file keeps its own value, 3 and 1.
    Prefs::Open(first);
    EXPECT_EQ(Prefs::GetInt("MyPlayer"), 3);
    Prefs::Open(second);
    EXPECT_EQ(Prefs::GetInt("MyPlayer"), 1);
}

TEST_F(PrefsTest, OpenDefaultUsesTheStoreVariable) {
    const std::string path = dir_.File("from-env/progress.db");
    const char* before = std::getenv("VARN_STORE");
    // Copied because setenv may invalidate the pointer from getenv; afterwards before only tells
    // whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("VARN_STORE", path.c_str(), 1);
    Prefs::OpenDefault();
    EXPECT_EQ(Prefs::Current().Path(), path);
    EXPECT_TRUE(Prefs::SetString("UserName", "Bo"));
    Prefs::Close();
    if (before) {
        ::setenv("VARN_STORE", saved.c_str(), 1);
    } else {
        ::unsetenv("VARN_STORE");
    }
    EXPECT_EQ(PrefsStore(path).GetString("UserName"), "Bo");
}

}  // namespace
}  // namespace varn

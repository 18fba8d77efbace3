// The game's pacing of full-screen ads and offers, on its own: one interval between two
// full-screen ads and two offers, and nothing at all while play is not at a break.
#include <gtest/gtest.h>

#include "services/AdPacing.h"

namespace varn::test {
namespace {

// The probe takes no arguments, so its answer comes from this variable, which the tests flip and
// SetUp puts back to true.
bool g_atBreak = true;
bool AtBreakForTest() {
    return g_atBreak;
}

class AdPacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_atBreak = true;
        AdPacing::SetBreakProbe(&AtBreakForTest);
    }
    // The probe belongs to the class and not to `pacing`, so it would outlast the fixture if it
    // were not cleared.
    void TearDown() override { AdPacing::SetBreakProbe(nullptr); }
    AdPacing pacing;
};

TEST_F(AdPacingTest, FullScreenAdsKeepTheirIntervalAndWaitForABreak) {
    pacing.Configure(180.0, 300.0);
    EXPECT_TRUE(pacing.AllowsFullScreen(5.0)) << "the first one of a run";
    pacing.NoteFullScreen(5.0);
    struct Case {
        double now;
        bool atBreak;
        bool allowed;
    };
    // Shown at 5 with an interval of 180, the next is due at 185: 184.9 is refused and 185.0
    // allowed, but only at a break. Asking records nothing, so the cases don't affect each other
    // and the count stays 1.
    for (const Case& c : {Case{6.0, true, false}, Case{184.9, true, false}, Case{185.0, false, false},
                          Case{185.0, true, true}, Case{900.0, false, false}}) {
        SCOPED_TRACE(c.now);
        g_atBreak = c.atBreak;
        EXPECT_EQ(pacing.AllowsFullScreen(c.now), c.allowed);
    }
    EXPECT_EQ(pacing.FullScreenShown(), 1);
}

TEST_F(AdPacingTest, TheOfferWaitsAWholeIntervalFromTheStartAndBetweenOffers) {
    pacing.Configure(180.0, 300.0);
    EXPECT_FALSE(pacing.AllowsOffer(60.0)) << "a player who has just arrived is not at a break";
    EXPECT_TRUE(pacing.AllowsOffer(300.0));
    // The next offer counts from this one: 300 + 300 = 600, so 599 is still too early.
    pacing.NoteOffer(300.0);
    EXPECT_FALSE(pacing.AllowsOffer(599.0));
    g_atBreak = false;
    EXPECT_FALSE(pacing.AllowsOffer(600.0)) << "never in a mission or a drive";
    g_atBreak = true;
    EXPECT_TRUE(pacing.AllowsOffer(600.0));
    EXPECT_EQ(pacing.OffersShown(), 1);
}

TEST_F(AdPacingTest, WithoutAnOpenWorldEveryMomentIsABreakAndZeroMeansNoInterval) {
    AdPacing::SetBreakProbe(nullptr);
    pacing.Configure(0.0, 0.0);
    // With an interval of zero, even the very second of the last ad is allowed again.
    pacing.NoteFullScreen(10.0);
    EXPECT_TRUE(pacing.AllowsFullScreen(10.0));
    EXPECT_TRUE(pacing.AllowsOffer(0.0));
}

}  // namespace
}  // namespace varn::test

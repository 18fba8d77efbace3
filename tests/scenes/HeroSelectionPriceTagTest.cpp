#include "scenes/HeroSelectionPriceTag.h"

#include <gtest/gtest.h>

namespace varn {
namespace {

// What the hero selection's price tag says for a skin: owned, or its price in the currencies
// it sells for and what the purses lack.
TEST(HeroSelectionPriceTagTest, NamesThePriceInItsCurrencyAndWhatIsMissing) {
    struct Case {
        bool owned;
        int dimondPrice, goldPrice, dimond, gold;
        const char* text;
    };
    const Case cases[] = {
        {true, 100, 0, 0, 0, "You own this skin"},
        {false, 100, 0, 100, 100, "Price: 100 diamonds - you can buy it"},
        {false, 0, 150, 100, 100, "Price: 150 gold - you need 50 gold more"},
        {false, 300, 0, 100, 1000, "Price: 300 diamonds - you need 200 diamonds more"},
        {false, 200, 250, 150, 300, "Price: 200 diamonds and 250 gold - you need 50 diamonds more"},
        {false, 200, 250, 0, 0, "Price: 200 diamonds and 250 gold - you need 200 diamonds and 250 gold more"},
        // Purses below zero (a failed mission) count as what they are.
        {false, 100, 0, -50, 0, "Price: 100 diamonds - you need 150 diamonds more"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeroSelectionPriceTag::Describe(c.owned, c.dimondPrice, c.goldPrice, c.dimond, c.gold), c.text);
    }
}

}  // namespace
}  // namespace varn

#pragma once

#include "keys/PrefKeys.h"

namespace varn::keys {

// Every purse, counter and amount of the saved progress changes through here. Sums saturate at
// the ends of the 32-bit range instead of wrapping: a purse at its top stays at the top after a
// grant, and a penalty on one near the bottom stays at the bottom (purses may go below zero,
// never round the range). Grants and purchases that change several keys write them in one
// transaction of the store, so a kill leaves all of it or none.
class Purse {
public:
    // value + amount, held inside the int range.
    static int Sum(int value, long long amount);
    // An amount read from somewhere else (a scene field, a configuration) held inside the range
    // and, for amounts that only count up (damage dealt, ropes thrown), at least 0.
    static int Clamp(long long amount);
    static int ClampNonNegative(long long amount);

    // key = Sum(key, amount). True when durable.
    static bool Add(const IntKey& key, long long amount);
    // Both currencies, in one transaction.
    static bool AddBoth(long long dimondAmount, long long goldAmount);
    // Pays the prices and writes `item` = 1 (when it has a name) in one transaction; the caller has
    // checked that the purses hold enough. True when durable.
    static bool Buy(long long dimondPrice, long long goldPrice, const IntKey& item);
};

}  // namespace varn::keys

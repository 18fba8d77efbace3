#include "keys/Purse.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/PrefsTransaction.h"

namespace varn::keys {
namespace {

constexpr long long kLowest = std::numeric_limits<int>::min();
constexpr long long kHighest = std::numeric_limits<int>::max();

}  // namespace

int Purse::Clamp(long long amount) {
    return static_cast<int>(std::clamp(amount, kLowest, kHighest));
}

int Purse::ClampNonNegative(long long amount) {
    return static_cast<int>(std::clamp(amount, 0LL, kHighest));
}

int Purse::Sum(int value, long long amount) {
    // Beyond the width of the int range an amount changes nothing more; held there, the sum
    // cannot overflow a long long.
    constexpr long long kSpan = 1LL << 32;
    const long long held = std::clamp(amount, -kSpan, kSpan);
    return Clamp(static_cast<long long>(value) + held);
}

bool Purse::Add(const IntKey& key, long long amount) {
    return Write(key, Sum(Read(key), amount));
}

bool Purse::AddBoth(long long dimondAmount, long long goldAmount) {
    PrefsTransaction both;
    Add(dimond, dimondAmount);
    Add(gold, goldAmount);
    return both.Commit();
}

bool Purse::Buy(long long dimondPrice, long long goldPrice, const IntKey& item) {
    PrefsTransaction purchase;
    // A negative price would be a grant in disguise; a price is never below 0.
    Add(dimond, -std::max(dimondPrice, 0LL));
    Add(gold, -std::max(goldPrice, 0LL));
    if (item.name != nullptr) Write(item, 1);
    return purchase.Commit();
}

}  // namespace varn::keys

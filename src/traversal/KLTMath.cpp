#include "traversal/KLTMath.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace varn {

namespace {

constexpr int kMaxDigits = 15;  // beyond this a double has no decimal places left to round

int ClampDigits(int digits) {
    if (digits >= 0 && digits <= kMaxDigits) return digits;
    const int clamped = digits < 0 ? 0 : kMaxDigits;
    Log::Warning("KLTMath::Round: digits " + std::to_string(digits) + " outside 0.." + std::to_string(kMaxDigits) +
                 ", using " + std::to_string(clamped));
    return clamped;
}

// 10^digits by repeated multiplication: exact for every allowed digits, unlike std::pow,
// whose last bit may differ between libraries.
double PowerOfTen(int digits) {
    double power = 1.0;
    for (int i = 0; i < digits; ++i) power *= 10.0;
    return power;
}

}  // namespace

float KLTMath::Remap(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float KLTMath::Round(float value, int digits) {
    const double power = PowerOfTen(ClampDigits(digits));
    // nearbyint follows the current rounding mode; the engine never leaves round-to-nearest-
    // even, which gives the ties-to-even rule.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * power) / power);
}

}  // namespace varn

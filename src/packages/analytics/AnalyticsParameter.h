#pragma once

#include <string>
#include <variant>

namespace varn {

// One named parameter of an analytics event: text, a whole number or a real number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, long long, double> value;
};

}  // namespace varn

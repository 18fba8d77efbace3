#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "services/ServicesConfig.h"

namespace varn::test {

// The shipped configuration's text (config/services.json, found as the game finds it).
std::string ShippedConfigText();
// The shipped configuration as JSON, to change one setting of.
nlohmann::json ShippedConfig();
// Parses a configuration the way the game reads its file.
ServicesConfig ParseConfig(const nlohmann::json& config);

}  // namespace varn::test

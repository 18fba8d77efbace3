#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "services/ServicesConfig.h"

namespace varn::test {

// The repository's config/services.json, named by the source tree.
std::string ShippedConfigPath();
std::string ShippedConfigText();
// The shipped configuration as JSON, to change one setting of.
nlohmann::json ShippedConfig();
// Parses a configuration the way the game reads its file.
ServicesConfig ParseConfig(const nlohmann::json& config);

}  // namespace varn::test

#include "ServicesTestSupport.h"

#include <fstream>
#include <sstream>

namespace varn::test {

std::string ShippedConfigPath() {
    return VARN_SOURCE_DIR "/config/services.json";
}

std::string ShippedConfigText() {
    std::ifstream in(ShippedConfigPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json ShippedConfig() {
    return nlohmann::json::parse(ShippedConfigText());
}

ServicesConfig ParseConfig(const nlohmann::json& config) {
    return ServicesConfig::Parse(config.dump(), "test.json", "/configs");
}

}  // namespace varn::test

#pragma once

#include <optional>
#include <string_view>

namespace varn {

// Where the SDK places the user for its consent flow.
enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };

const char* ConsentFlowUserGeographyName(ConsentFlowUserGeography geography);
// "unknown", "gdpr" or "other".
std::optional<ConsentFlowUserGeography> ConsentFlowUserGeographyFromName(std::string_view name);

// What the SDK knows once it is initialised.
struct SdkConfiguration {
    bool isInitialized = false;
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

}  // namespace varn

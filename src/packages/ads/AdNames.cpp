/*
 * Turns the ad package's enums into text and, for view positions and consent geographies, back
 * again. Positions and geographies each have one table that both directions scan, so a name
 * written by one function is read back by its partner. Formats and error codes go through a switch
 * and have no reverse lookup here. An enum value without a name gets a default string, while text
 * without a match gives nullopt.
 */
#include <array>
#include <utility>

#include "packages/ads/AdErrorInfo.h"
#include "packages/ads/AdFormat.h"
#include "packages/ads/AdViewPosition.h"
#include "packages/ads/SdkConfiguration.h"

namespace varn {
namespace {

// The array size must equal the number of rows: a spare slot would be zero-filled, leaving a null
// name that AdViewPositionFromName would then compare against.
constexpr std::array<std::pair<AdViewPosition, const char*>, 9> kPositions = {{
    {AdViewPosition::TopLeft, "TopLeft"},
    {AdViewPosition::TopCenter, "TopCenter"},
    {AdViewPosition::TopRight, "TopRight"},
    {AdViewPosition::CenterLeft, "CenterLeft"},
    {AdViewPosition::Centered, "Centered"},
    {AdViewPosition::CenterRight, "CenterRight"},
    {AdViewPosition::BottomLeft, "BottomLeft"},
    {AdViewPosition::BottomCenter, "BottomCenter"},
    {AdViewPosition::BottomRight, "BottomRight"},
}};

constexpr std::array<std::pair<ConsentFlowUserGeography, const char*>, 3> kGeographies = {{
    {ConsentFlowUserGeography::Unknown, "unknown"},
    {ConsentFlowUserGeography::Gdpr, "gdpr"},
    {ConsentFlowUserGeography::Other, "other"},
}};

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
        case AdFormat::AppOpen:
            return "appopen";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "interstitial";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
        case AdErrorCode::Unspecified:
            return "Unspecified";
    }
    return "Unspecified";
}

const char* AdViewPositionName(AdViewPosition position) {
    for (const auto& [value, name] : kPositions) {
        if (value == position) return name;
    }
    // The fallback is itself a real position name, so a caller can't tell an unlisted value from
    // TopCenter.
    return "TopCenter";
}

std::optional<AdViewPosition> AdViewPositionFromName(std::string_view name) {
    for (const auto& [value, text] : kPositions) {
        // The match is exact and case-sensitive: "TopLeft" is found, "topleft" gives nullopt.
        if (name == text) return value;
    }
    return std::nullopt;
}

const char* ConsentFlowUserGeographyName(ConsentFlowUserGeography geography) {
    for (const auto& [value, name] : kGeographies) {
        if (value == geography) return name;
    }
    return "unknown";
}

std::optional<ConsentFlowUserGeography> ConsentFlowUserGeographyFromName(std::string_view name) {
    for (const auto& [value, text] : kGeographies) {
        if (name == text) return value;
    }
    return std::nullopt;
}

}  // namespace varn

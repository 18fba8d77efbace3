#pragma once

#include <string_view>

namespace varn {

// The ad formats of the mediation SDK. The rewarded interstitial has no format of its own: it
// is an interstitial on its own ad unit.
enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen };

// "interstitial", "rewarded", "banner", "mrec", "appopen": the journal's and the ad
// information's name of the format.
const char* AdFormatName(AdFormat format);

}  // namespace varn

// The services configuration file (config/services.json and what --config names).

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTypes.h"
#include "platform/engine/Log.h"
#include "services/ServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varn::fuzz::RegisterTypesOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    varn::Log::Clear();
    const varn::ServicesConfig config = varn::ServicesConfig::Parse(text, "fuzz.json", "fuzz-folder");
    for (const std::string& error : config.errors) {
        VARN_FUZZ_CHECK(!error.empty(), "an error says what is wrong");
        // A key must never be echoed, whichever setting it was pasted into.
        if (!config.ads.sdkKey.empty() && config.ads.sdkKey.size() >= 16) {
            VARN_FUZZ_CHECK(error.find(config.ads.sdkKey) == std::string::npos, "no error echoes the SDK key");
        }
    }
    // Checked whether or not parsing reported errors, so what a setting holds after a bad value
    // must be finite as well. Infinity and NaN fail here; a negative number passes, as no range is
    // tested.
    const double network[] = {config.ads.network.initSeconds, config.ads.network.fillRate,
                              config.ads.network.loadLatencySeconds, config.ads.network.autoCloseSeconds,
                              config.remote.timeoutSeconds};
    for (double value : network) VARN_FUZZ_CHECK(std::isfinite(value), "every time and rate read is finite");
    return 0;
}

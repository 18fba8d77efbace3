// The remote configuration's answer, through the service as a fetch meets it: the answer read
// from the configured file, parsed, kept as the cache, and the cache read back.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTypes.h"
#include "fuzz/ScratchFolder.h"
#include "packages/remoteconfig/RemoteConfigService.h"
#include "platform/app/Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
    fs::path folder;
    std::unique_ptr<varn::Engine> engine;
    varn::RemoteConfigService* service = nullptr;

    Fixture() {
        folder = varn::fuzz::ScratchFolder("remote");
        engine = std::make_unique<varn::Engine>();
        service = &engine->Service<varn::RemoteConfigService>();
        varn::RemoteConfigSettings settings;
        settings.source = varn::RemoteConfigSettings::Source::File;
        settings.file = (folder / "answer.json").string();
        service->Configure(settings);
        service->SetCachePath((folder / "cache.json").string());
    }
};

// A whole number the answer holds is read back as that number, or not accepted as one: a
// value past the largest signed one must not come back wrapped round to a negative.
void CheckWholeNumbers(const std::uint8_t* data, std::size_t size, const varn::RemoteAppConfig& config) {
    const nlohmann::json answer = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (!answer.is_object()) return;
    for (const auto& [key, value] : answer.items()) {
        if (!value.is_number_integer() || !config.HasKey(key)) continue;
        const long long kept = config.GetLong(key, 1);
        if (config.GetLong(key, 2) != kept) continue;  // not kept as a whole number at all
        if (value.is_number_unsigned()) {
            VARN_FUZZ_CHECK(kept >= 0, "a large whole number does not come back negative");
        } else {
            VARN_FUZZ_CHECK(kept == value.get<long long>(), "a whole number comes back as itself");
        }
    }
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varn::fuzz::RegisterTypesOnce();
    static Fixture fixture;
    std::error_code ec;
    fs::remove(fixture.folder / "cache.json", ec);
    std::ofstream(fixture.folder / "answer.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    varn::Log::Clear();
    varn::Journal::Clear();

    fixture.service->FetchConfigs();
    fixture.engine->Step(1.0f / 60.0f);
    VARN_FUZZ_CHECK(!fixture.service->IsFetching(), "a file answer completes in the next frame");
    VARN_FUZZ_CHECK(fixture.service->LastOrigin().has_value(), "a completed fetch has an origin");
    if (*fixture.service->LastOrigin() != varn::RemoteConfigOrigin::Remote) {
        VARN_FUZZ_CHECK(fixture.service->AppConfig().Keys().empty(), "a refused answer without a cache is no values");
        return 0;
    }
    CheckWholeNumbers(data, size, fixture.service->AppConfig());
    // What was kept is what the game reads now, and reads the same from the cache next time.
    const std::string kept = fixture.service->AppConfig().ToJson();
    VARN_FUZZ_CHECK(Slurp(fixture.folder / "cache.json") == kept, "the cache holds the accepted values");
    varn::RemoteAppConfig again;
    std::string error;
    VARN_FUZZ_CHECK(again.Parse(kept, error), "the cache parses");
    VARN_FUZZ_CHECK(again.ToJson() == kept, "the cache reads back to the same values");
    return 0;
}

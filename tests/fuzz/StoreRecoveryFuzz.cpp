// The saved-progress store opening whatever file it finds at its path: a store, a damaged one,
// or anything else. Whatever the bytes, the store either opens (moving a damaged file aside
// whole), takes a write and gives it back after a reopen, or refuses the file, leaves it as it
// was and says so; nothing of the old file is lost either way.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTypes.h"
#include "fuzz/ScratchFolder.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    return varn::fuzz::ScratchFolder("store");
}

void EmptyFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The moved-aside copy of the store file, if the store moved one aside.
std::vector<fs::path> DamagedCopies(const fs::path& store) {
    std::vector<fs::path> copies;
    std::error_code ec;
    const std::string prefix = store.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
            copies.push_back(entry.path());
    }
    return copies;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varn::fuzz::RegisterTypesOnce();
    EmptyFolder();
    const fs::path path = Folder() / "progress.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    varn::Log::Clear();

    std::vector<std::string> keys;
    {
        varn::PrefsStore store(path.string());
        if (!store.IsConnected()) {
            // A file the store will not write (one of a format it does not know, say) is left
            // exactly as it was, and the player is told.
            VARN_FUZZ_CHECK(!store.SetInt("fuzz.written", 7), "a write to a refused file is not reported durable");
            VARN_FUZZ_CHECK(Slurp(path) == bytes, "a refused file is left untouched");
            VARN_FUZZ_CHECK(DamagedCopies(path).empty(), "a refused file is not moved aside");
            VARN_FUZZ_CHECK(varn::Log::Contains(path.string()), "the refusal is logged with the file's path");
            return 0;
        }
        VARN_FUZZ_CHECK(store.SetInt("fuzz.written", 7), "a write reaches the file");
        keys = store.Keys();
    }
    const std::vector<fs::path> copies = DamagedCopies(path);
    VARN_FUZZ_CHECK(copies.size() <= 1, "one open moves at most one file aside");
    if (!copies.empty()) VARN_FUZZ_CHECK(Slurp(copies.front()) == bytes, "a damaged file is kept whole");

    varn::PrefsStore reopened(path.string());
    VARN_FUZZ_CHECK(reopened.IsConnected(), "the store opens again");
    VARN_FUZZ_CHECK(DamagedCopies(path).size() == copies.size(), "a store written by us is never damaged");
    VARN_FUZZ_CHECK(reopened.GetInt("fuzz.written") == 7, "the write survives a reopen");
    VARN_FUZZ_CHECK(reopened.Keys() == keys, "every key survives a reopen");
    return 0;
}

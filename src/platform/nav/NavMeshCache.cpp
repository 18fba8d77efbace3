/*
 * Keeps built navigation tiles in files and hands them back when they match the caller's key and
 * grid. A file holds magic, format, key, grid, tile count, the tiles and a checksum over
 * everything before it. Store writes that order through Writer and Parse reads it back through
 * Reader, so the two must change together, along with kFormat. Numbers are stored as raw bytes in
 * this machine's own layout. A successful load refreshes the file's time stamp, and PruneOldFiles,
 * run at the end of a store, sorts by that stamp.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace varn {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'V', 'A', 'R', 'N', 'N', 'A', 'V', 'C'};
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// No real tile or mesh comes near these; larger sizes read from a file are damage.
constexpr std::uint32_t kLargestTile = 64u << 20;
// Load compares the file's size with this before reading, so an oversized file is refused without
// being pulled into memory.
constexpr std::uintmax_t kLargestFile = 512u << 20;

class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kFnvPrime;
    }
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof(T));
    }
    template <class T>
    void Values(const std::vector<T>& values) {
        // The length goes in before the elements, so the split between neighbouring lists counts:
        // {1, 2} then {3} feeds other bytes than {1} then {2, 3}.
        Value(values.size());
        if (!values.empty()) Bytes(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t Hash() const { return hash_; }

private:
    std::uint64_t hash_ = kFnvOffset;
};

// Appends plain values to a byte buffer, and reads them back with bounds checked.
class Writer {
public:
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof(T));
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        buffer.insert(buffer.end(), bytes, bytes + size);
    }
    std::vector<unsigned char> buffer;
};

class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    template <class T>
    bool Value(T& value) {
        return Bytes(&value, sizeof(T));
    }
    bool Bytes(void* out, std::size_t size) {
        // at_ never passes size_, so the subtraction cannot wrap, whereas at_ + size could for a
        // huge size. With 20 bytes and at_ at 16, a request for 4 passes; one for 5 fails and
        // leaves the position where it was.
        if (size > size_ - at_) return false;
        std::memcpy(out, data_ + at_, size);
        at_ += size;
        return true;
    }
    bool AtEnd() const { return at_ == size_; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void WriteGrid(Writer& out, const NavMeshGrid& grid) {
    for (float v : grid.origin) out.Value(v);
    out.Value(grid.maxY);
    out.Value(grid.tilesX);
    out.Value(grid.tilesZ);
    out.Value(grid.tileLength);
    out.Value(grid.border);
}

bool ReadGrid(Reader& in, NavMeshGrid& grid) {
    for (float& v : grid.origin) {
        if (!in.Value(v)) return false;
    }
    return in.Value(grid.maxY) && in.Value(grid.tilesX) && in.Value(grid.tilesZ) && in.Value(grid.tileLength) &&
           in.Value(grid.border);
}

bool SameGrid(const NavMeshGrid& a, const NavMeshGrid& b) {
    // The origin is compared bit for bit, so 0.0 and -0.0 count as different; the cost of that is
    // a rebuild.
    return std::memcmp(a.origin, b.origin, sizeof(a.origin)) == 0 && a.maxY == b.maxY && a.tilesX == b.tilesX &&
           a.tilesZ == b.tilesZ && a.tileLength == b.tileLength && a.border == b.border;
}

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Fnv fnv;
    fnv.Bytes(data, size);
    return fnv.Hash();
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Parses a whole file already read; Loaded, Stale or Damaged.
NavMeshCache::Outcome Parse(const std::vector<unsigned char>& bytes, std::uint64_t key, const NavMeshGrid& grid,
                            std::vector<NavTileData>& tiles) {
    using Outcome = NavMeshCache::Outcome;
    // With the checksum the shortest file accepted here is 8 + 4 + 8 = 20 bytes. The test below
    // also keeps `body` from wrapping below zero.
    constexpr std::size_t kHeader = sizeof(kMagic) + sizeof(std::uint32_t);
    if (bytes.size() < kHeader + sizeof(std::uint64_t)) return Outcome::Damaged;
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return Outcome::Damaged;
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof(stored));
    // Checked before any field is read, so the counts and sizes below are not taken from bytes
    // that changed after writing.
    if (stored != Checksum(bytes.data(), body)) return Outcome::Damaged;

    Reader in(bytes.data() + sizeof(kMagic), body - sizeof(kMagic));
    std::uint32_t format = 0;
    std::uint64_t fileKey = 0;
    NavMeshGrid fileGrid;
    if (!in.Value(format)) return Outcome::Damaged;
    // Tested before the key and grid are read, because another format may lay out the rest
    // differently.
    if (format != NavMeshCache::kFormat) return Outcome::Stale;
    if (!in.Value(fileKey) || !ReadGrid(in, fileGrid)) return Outcome::Damaged;
    if (fileKey != key || !SameGrid(fileGrid, grid)) return Outcome::Stale;
    std::uint32_t count = 0;
    // A 10 by 8 grid allows at most 80 tiles. The bound comes before reserve, which would
    // otherwise ask for memory on the word of a bad count.
    if (!in.Value(count) || count > static_cast<std::uint32_t>(grid.tilesX) * static_cast<std::uint32_t>(grid.tilesZ))
        return Outcome::Damaged;
    tiles.clear();
    tiles.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        NavTileData tile;
        std::uint32_t size = 0;
        if (!in.Value(tile.x) || !in.Value(tile.z) || !in.Value(size)) return Outcome::Damaged;
        // Store leaves empty tiles out, so a size of 0 is damage. The upper limit holds the
        // allocation down and lets the size fit the int in NavTileData.
        if (tile.x < 0 || tile.x >= grid.tilesX || tile.z < 0 || tile.z >= grid.tilesZ || size == 0 ||
            size > kLargestTile)
            return Outcome::Damaged;
        tile.data.reset(static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM)));
        if (!tile.data || !in.Bytes(tile.data.get(), size)) return Outcome::Damaged;
        tile.size = static_cast<int>(size);
        tiles.push_back(std::move(tile));
    }
    // The reader ends where the checksum begins, so leftover bytes mean that the count and the
    // contents disagree.
    return in.AtEnd() ? Outcome::Loaded : Outcome::Damaged;
}

// Removes the least recently used cache files beyond the number kept (never `current`, just
// written). Only this cache's own files are looked at; whatever else is in the folder stays.
void PruneOldFiles(const fs::path& folder, const fs::path& current, std::size_t kept) {
    std::error_code error;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        // A temporary name ends in something like ".tmp812-1", so a file that another writer is
        // still filling is passed over.
        if (file.extension() != ".tiles" || file == current || !it->is_regular_file(error)) continue;
        const fs::file_time_type used = fs::last_write_time(file, error);
        // A file that vanished meanwhile is skipped; the loop's increment sets `error` anew, so
        // the walk goes on.
        if (!error) files.emplace_back(used, file);
    }
    // `files` leaves out `current`, hence the + 1. With kept at 32 and 40 other files, the loop
    // below starts at index 31: the 31 newest stay and 9 are removed.
    if (files.size() + 1 <= kept) return;
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = kept > 0 ? kept - 1 : 0; i < files.size(); ++i) fs::remove(files[i].second, error);
}

}  // namespace

std::string NavMeshCache::Folder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative path is passed over, since it would depend on the working directory.
    if (cache != nullptr && *cache == '/') return (fs::path(cache) / "varn" / "navmesh").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') return (fs::path(home) / ".cache" / "varn" / "navmesh").string();
    return {};
}

std::string NavMeshCache::PathFor(std::uint64_t key) {
    const std::string folder = Folder();
    if (folder.empty()) return {};
    char name[32];
    // Zero-padded to 16 hex digits: key 0x1f gives 000000000000001f.tiles, 22 characters.
    std::snprintf(name, sizeof(name), "%016llx.tiles", static_cast<unsigned long long>(key));
    return (fs::path(folder) / name).string();
}

// Hashes the settings field by field, in a fixed order that is part of the result. A new setting
// that changes the built tiles must be added here, or a mesh built with its old value would be
// loaded for the new one.
std::uint64_t NavMeshCache::KeyOf(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry) {
    Fnv fnv;
    fnv.Value(kFormat);
    fnv.Value(settings.agentRadius);
    fnv.Value(settings.agentHeight);
    fnv.Value(settings.agentClimb);
    fnv.Value(settings.agentMaxSlope);
    fnv.Value(settings.cellSize);
    fnv.Value(settings.cellHeight);
    fnv.Value(settings.tileSize);
    fnv.Value(settings.minRegionArea);
    fnv.Values(geometry.Vertices());
    fnv.Values(geometry.Triangles());
    fnv.Values(geometry.WalkableFlags());
    fnv.Value(geometry.Solids().size());
    for (const NavMeshGeometry::SolidVolume& solid : geometry.Solids()) {
        fnv.Values(solid.footprint);
        fnv.Value(solid.minY);
        fnv.Value(solid.maxY);
    }
    return fnv.Hash();
}

NavMeshCache::Outcome NavMeshCache::Load(std::uint64_t key, const NavMeshGrid& grid, std::vector<NavTileData>& tiles) {
    const std::string path = PathFor(key);
    if (path.empty()) return Outcome::Off;
    std::error_code error;
    // Something at the path that is not a regular file, such as a folder, counts as Damaged, not
    // Missing.
    if (!fs::is_regular_file(path, error)) return fs::exists(path, error) ? Outcome::Damaged : Outcome::Missing;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > kLargestFile) return Outcome::Damaged;
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) return Outcome::Damaged;
    const Outcome outcome = Parse(bytes, key, grid, tiles);
    if (outcome != Outcome::Loaded) {
        // Parse may have added some tiles before it failed; the caller gets none of them.
        tiles.clear();
        return outcome;
    }
    // Just used: the pruning after later stores keeps it.
    fs::last_write_time(path, fs::file_time_type::clock::now(), error);
    return outcome;
}

bool NavMeshCache::Store(std::uint64_t key, const NavMeshGrid& grid, const std::vector<NavTileData>& tiles,
                         std::string& error) {
    const std::string path = PathFor(key);
    // Having no cache folder is not a failure, so there is no error to report.
    if (path.empty()) return true;
    Writer out;
    out.Bytes(kMagic, sizeof(kMagic));
    out.Value(kFormat);
    out.Value(key);
    WriteGrid(out, grid);
    std::uint32_t count = 0;
    // Counts with the same test as the loop below uses to skip tiles; if the two disagreed, Parse
    // would call the file damaged.
    for (const NavTileData& tile : tiles) count += tile.data && tile.size > 0 ? 1 : 0;
    out.Value(count);
    for (const NavTileData& tile : tiles) {
        if (!tile.data || tile.size <= 0) continue;
        out.Value(tile.x);
        out.Value(tile.z);
        out.Value(static_cast<std::uint32_t>(tile.size));
        out.Bytes(tile.data.get(), static_cast<std::size_t>(tile.size));
    }
    out.Value(Checksum(out.buffer.data(), out.buffer.size()));

    std::error_code fsError;
    fs::create_directories(fs::path(path).parent_path(), fsError);
    if (fsError) {
        error = "cannot make the navigation cache folder '" + fs::path(path).parent_path().string() +
                "': " + fsError.message();
        return false;
    }
    // A name of this writer's own, so that two builds storing the same key never share a file.
    static std::atomic<unsigned> writers{0};
    // The temporary file sits beside its target, so the rename stays within one file system and
    // replaces an older file in one step.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++writers);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.buffer.data()), static_cast<std::streamsize>(out.buffer.size()));
        // Flushed before the check, so that a failure to write out buffered bytes, such as a full
        // disk, shows before the rename.
        file.flush();
        if (!file) {
            error = "cannot write the navigation cache file '" + temporary + "'";
            fs::remove(temporary, fsError);
            return false;
        }
    }
    fs::rename(temporary, path, fsError);
    if (fsError) {
        error = "cannot put the navigation cache file in place at '" + path + "': " + fsError.message();
        fs::remove(temporary, fsError);
        return false;
    }
    PruneOldFiles(fs::path(path).parent_path(), path, kKeptFiles);
    return true;
}

const char* NavMeshCache::Describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Off:
            return "off";
        case Outcome::Missing:
            return "missing";
        case Outcome::Loaded:
            return "loaded";
        case Outcome::Stale:
            return "stale";
        case Outcome::Damaged:
            return "damaged";
    }
    return "?";
}

}  // namespace varn

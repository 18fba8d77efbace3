#pragma once

namespace varn {

// An SQLite VFS that wraps the platform's default one and fails file writes or syncs on request,
// so tests can show what the store does when the disk fills up or reports an I/O error without
// needing a real broken disk. Select it with PrefsOptions::vfs = FaultyVfs::kName.
class FaultyVfs {
public:
    static constexpr const char* kName = "varn-faulty";

    enum class Fault {
        None,
        DiskFull,  // SQLITE_FULL, as when a write finds no space left
        IoError,   // SQLITE_IOERR_WRITE / SQLITE_IOERR_FSYNC, as from a failing device
    };

    // Idempotent; later registrations are no-ops.
    static void Register();

    // Writes and truncations of every file opened through this VFS fail with the fault.
    static void FailWrites(Fault fault);
    // Syncs fail with the fault (only reached with PrefsDurability::PowerLoss or at checkpoints).
    static void FailSyncs(Fault fault);
    static void Reset();

    // Calls failed since the last Reset().
    static int FailedCalls();
};

}  // namespace varn

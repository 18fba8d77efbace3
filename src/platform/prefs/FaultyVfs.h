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

    // The process ends (_exit, no clean-up, as a kill) just before the write or truncation
    // numbered `count` (1 is the next one) of any file opened through this VFS; 0 switches it off.
    // A test forks, arms this in the child and looks at the file the child left behind.
    static void KillBeforeWrite(int count);
    // Writes and truncations made through this VFS since the last Reset().
    static int Writes();

    // Calls failed since the last Reset().
    static int FailedCalls();
};

}  // namespace varn

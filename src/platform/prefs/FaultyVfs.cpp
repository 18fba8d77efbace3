/*
 * Stands between SQLite and its default VFS: calls pass through to the wrapped one, but writes,
 * truncations and syncs first look at process-wide switches that can fail them or, for writes and
 * truncations, end the process. Register must run before a connection names this VFS; SQLite then
 * calls Open for each file, which pairs a wrapper with the real file and installs the forwarding
 * table. The switches are atomics shared by all connections, so a test can flip them while a store
 * is open.
 */
#include "platform/prefs/FaultyVfs.h"

#include <sqlite3.h>

#include <unistd.h>

#include <atomic>
#include <mutex>

namespace varn {
namespace {

constexpr int kKilledExitCode = 137;

std::atomic<FaultyVfs::Fault> writeFault{FaultyVfs::Fault::None};
std::atomic<FaultyVfs::Fault> syncFault{FaultyVfs::Fault::None};
std::atomic<int> failedCalls{0};
std::atomic<int> writes{0};
std::atomic<int> killAt{0};

// Counts a write; ends the process when the armed one is reached, before anything is written.
void CountWrite() {
    const int number = ++writes;
    const int armed = killAt.load();
    // At or past the number, not just equal: with several threads writing, another call may take a
    // later number before the process is gone, and it must not reach the file either.
    if (armed > 0 && number >= armed) ::_exit(kKilledExitCode);
}

// Our sqlite3_file comes first; the wrapped VFS's own file structure follows it in the same block.
struct FaultyFile {
    // Must stay the first member: SQLite only knows the sqlite3_file pointer, and Real and Open
    // cast it back to FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
};

// pAppData is set by Register to the wrapped VFS. Its functions must be passed that pointer and
// not ours, since they may read their own data through it.
sqlite3_vfs* Real(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}
sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

// Counts the failure and picks its code: DiskFull gives SQLITE_FULL for any call, IoError gives
// the caller's own code, so a failed truncation reports SQLITE_IOERR_TRUNCATE.
int Injected(FaultyVfs::Fault fault, int ioErrorCode) {
    ++failedCalls;
    return fault == FaultyVfs::Fault::DiskFull ? SQLITE_FULL : ioErrorCode;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Counted before the fault check, so a write that is made to fail still takes a number and can
    // still trigger the kill.
    CountWrite();
    if (const auto fault = writeFault.load(); fault != FaultyVfs::Fault::None)
        return Injected(fault, SQLITE_IOERR_WRITE);
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    CountWrite();
    if (const auto fault = writeFault.load(); fault != FaultyVfs::Fault::None) {
        return Injected(fault, SQLITE_IOERR_TRUNCATE);
    }
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    // Syncs take no write number, so they neither move nor trigger an armed kill.
    if (const auto fault = syncFault.load(); fault != FaultyVfs::Fault::None)
        return Injected(fault, SQLITE_IOERR_FSYNC);
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
}

// Version 3 tells SQLite that the shared-memory and fetch entries exist; the wrapped file's table
// must have them too, as the forwarders call them without a check.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    const int code = Real(vfs)->xOpen(Real(vfs), name, faulty->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, so it must stay null when the real open failed.
    file->pMethods = faulty->real->pMethods != nullptr ? &kMethods : nullptr;
    return code;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Real(vfs)->xDelete(Real(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Real(vfs)->xAccess(Real(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Real(vfs)->xFullPathname(Real(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return Real(vfs)->xDlOpen(Real(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    Real(vfs)->xDlError(Real(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Real(vfs)->xDlSym(Real(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    Real(vfs)->xDlClose(Real(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Real(vfs)->xRandomness(Real(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int microseconds) {
    return Real(vfs)->xSleep(Real(vfs), microseconds);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return Real(vfs)->xCurrentTime(Real(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Real(vfs)->xGetLastError ? Real(vfs)->xGetLastError(Real(vfs), size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Real(vfs)->xCurrentTimeInt64(Real(vfs), out);
}

}  // namespace

void FaultyVfs::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        static sqlite3_vfs vfs{};
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        // Version 2 ends at xCurrentTimeInt64, so SQLite does not look at the system-call members
        // of version 3, which stay null.
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per open file. With two 8-byte pointers in FaultyFile
        // and a real size of 120, that is 136, and Open places the real file at byte 16.
        vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = kName;
        vfs.pAppData = real;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // Not the default, so only connections that ask for kName can meet the faults.
        sqlite3_vfs_register(&vfs, /*makeDflt=*/0);
    });
}

// Stays in force until changed, and reaches files already open because Write and Truncate read it
// on each call.
void FaultyVfs::FailWrites(Fault fault) {
    writeFault = fault;
}
void FaultyVfs::FailSyncs(Fault fault) {
    syncFault = fault;
}

// Clears the armed kill along with the count, because killAt is a number on that count: kept at 8
// while writes fell to 0, it would fire at the eighth new write.
void FaultyVfs::Reset() {
    writeFault = Fault::None;
    syncFault = Fault::None;
    failedCalls = 0;
    writes = 0;
    killAt = 0;
}

void FaultyVfs::KillBeforeWrite(int count) {
    // With 5 writes done, a count of 1 arms 6, and CountWrite ends the process as it numbers the
    // next call 6. Zero or less disarms.
    killAt = count > 0 ? writes.load() + count : 0;
}

int FaultyVfs::Writes() {
    return writes.load();
}

// Sums injected write, truncation and sync failures; errors from the real VFS are not counted.
int FaultyVfs::FailedCalls() {
    return failedCalls.load();
}

}  // namespace varn

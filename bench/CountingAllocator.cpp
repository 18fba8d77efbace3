#include "CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include <execinfo.h>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_frees{0};
std::atomic<int> g_traced{0};
thread_local bool t_tracing = false;

void TraceOne() {
    // backtrace() may allocate on its first call; that allocation is not traced again.
    if (t_tracing) return;
    t_tracing = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    static const char kLine[] = "allocation:\n";
    (void)!::write(2, kLine, sizeof kLine - 1);
    backtrace_symbols_fd(frames, depth, 2);
    t_tracing = false;
}

void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traced.load(std::memory_order_relaxed) > 0 && g_traced.fetch_sub(1) > 0) TraceOne();
}
void CountFree() {
    g_frees.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)

// The address sanitizer replaces malloc itself; a second definition would fight it, so these
// builds count C++ allocations only.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    CountAllocation();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p != nullptr) CountFree();
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    if (p != nullptr) CountFree();
    std::free(p);
}

namespace varn::bench {
bool CountsEveryAllocation() {
    return false;
}
}  // namespace varn::bench

#else

// The C library's allocator under its internal names. Defining malloc and its relatives in the
// executable puts them in front of the C library's for every shared library of the process,
// so C++ `new` (which calls malloc), Bullet, SQLite and Recast all come through here.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    CountAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    CountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    if (p != nullptr && size == 0) {
        CountFree();
    } else {
        CountAllocation();
    }
    return __libc_realloc(p, size);
}

void free(void* p) {
    if (p != nullptr) CountFree();
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
    CountAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    CountAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    CountAllocation();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr && size != 0) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) {
    CountAllocation();
    return __libc_memalign(4096, size);
}
}

namespace varn::bench {
bool CountsEveryAllocation() {
    return true;
}
}  // namespace varn::bench

#endif

namespace varn::bench {

long HeapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
long HeapFrees() {
    return g_frees.load(std::memory_order_relaxed);
}
void TraceAllocations(int count) {
    g_traced.store(count);
}

}  // namespace varn::bench

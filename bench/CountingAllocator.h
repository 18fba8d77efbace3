#pragma once

namespace varn::bench {

// Heap allocations made anywhere in the benchmark process so far: every malloc, calloc,
// realloc and aligned allocation, whoever makes it (our code, the standard library, Bullet,
// SQLite, Recast). Every benchmark binary links CountingAllocator.cpp, which defines the C
// allocation functions and passes them on to the C library's own; take the difference around
// the frames being measured.
long HeapAllocations();
// Blocks given back (free, and realloc to size 0) so far.
long HeapFrees();
// Prints the call stacks (raw addresses, for addr2line) of the next `count` allocations to
// standard error: finds where the allocations of a steady frame come from.
void TraceAllocations(int count);
// False in sanitizer builds, where the sanitizer owns malloc and only C++ `new` is counted.
bool CountsEveryAllocation();

}  // namespace varn::bench

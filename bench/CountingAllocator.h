#pragma once

namespace varn::bench {

// Heap allocations made anywhere in the benchmark process so far. Every benchmark binary links
// CountingAllocator.cpp, which replaces the global operator new to count them; take the
// difference around the frames being measured.
long HeapAllocations();

}  // namespace varn::bench

#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target holds for every input. A broken one aborts, so the fuzzing engine
// (libFuzzer, or the replay driver of the normal build) keeps the input that broke it.
#define VARN_FUZZ_CHECK(condition, what)                                                                         \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
            std::abort();                                                                                        \
        }                                                                                                        \
    } while (false)

#pragma once
// A property the fuzz targets check on every input. A broken one aborts, which libFuzzer
// treats like a crash: it saves the input that broke it so the failure can be replayed.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

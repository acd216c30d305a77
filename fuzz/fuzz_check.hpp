// A failed promise in a fuzz target: says which one, then stops the run so that libFuzzer
// saves the input.
#pragma once

#include <cstdio>

#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);     \
      __builtin_trap();                                                                       \
    }                                                                                         \
  } while (0)

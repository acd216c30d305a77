// Which build a benchmark measures; every benchmark prints it first. The 64-bit Windows tree is
// a test twin for machines that cannot run 32-bit programs: its figures are not comparable with
// those of the shipped 32-bit program.
#pragma once

#include <cstdio>

inline const char* BenchBuildName() {
#if defined(_WIN64)
  return "64-bit Windows test twin (not comparable with the 32-bit build's figures)";
#elif defined(_WIN32)
  return "32-bit Windows build (the shipped program)";
#else
  return "native Linux build";
#endif
}

inline void PrintBenchBuild() { std::printf("build: %s\n", BenchBuildName()); }

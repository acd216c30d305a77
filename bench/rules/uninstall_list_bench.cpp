// The uninstall list must grow linearly: collecting the lines of an archive of 50,000 entries
// may cost at most 11 times what 5,000 cost. Writing UnInstall.dat's bytes is timed alongside for
// information. Times are processor time, best of several runs, so that other work on the machine
// counts as little as possible. Exits 1 when the collection's ratio is above 11, 2 when the record
// came out wrong.
//
// Usage: uninstall_list_bench

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "rules/uninstall_list.hpp"
#include "../build_name.hpp"

namespace {

struct Times {
  double collect = 1e9;  // seconds, best run
  double write = 1e9;
};

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Counts the five digits of name[first..first+5) up by one, in place.
void NextName(char* name, int first) {
  for (int i = first + 4; i >= first; --i) {
    if (name[i] != '9') {
      ++name[i];
      return;
    }
    name[i] = '0';
  }
}

// One collection of entries data reports and one writing of the record's bytes. Each entry is
// reported in three pieces, as the library does for files larger than its buffer. Like the
// library's header record, one buffer holds the current entry's name, overwritten for each
// entry, so that only the list's own work is measured.
constexpr std::string_view kInstallDir = "C:\\Publisher\\Some Game\\";

// false when the record does not hold every entry once.
bool MeasureOnce(int entries, Times& best) {
  char name[] = "data\\maps\\level00000.map";
  const int digits = 15;  // where "00000" starts
  const double start = CpuSeconds();
  orvex::rules::UninstallList list;
  for (int entry = 0; entry < entries; ++entry, NextName(name, digits)) {
    for (int piece = 0; piece < 3; ++piece) list.OnEntryData(true, kInstallDir, name);
  }
  const double collected = CpuSeconds();
  const std::string bytes = list.FileBytes();
  const double written = CpuSeconds();
  best.collect = std::min(best.collect, collected - start);
  best.write = std::min(best.write, written - collected);
  const std::size_t line_bytes = kInstallDir.size() + sizeof name - 1 + 2;
  return bytes.size() == line_bytes * static_cast<std::size_t>(entries);
}

}  // namespace

int main() {
  PrintBenchBuild();
  // The two sizes take turns, so that both see the machine in the same state.
  Times small, large;
  for (int run = 0; run < 31; ++run) {
    if (!MeasureOnce(5'000, small) || !MeasureOnce(50'000, large)) {
      std::printf("the record does not hold every entry exactly once\n");
      return 2;
    }
  }
  const double ratio = large.collect / small.collect;
  std::printf("collect  5,000: %.3f ms   50,000: %.3f ms   ratio %.2f (limit 11)\n",
              small.collect * 1e3, large.collect * 1e3, ratio);
  std::printf("write    5,000: %.3f ms   50,000: %.3f ms\n", small.write * 1e3, large.write * 1e3);
  return ratio <= 11.0 ? 0 : 1;
}

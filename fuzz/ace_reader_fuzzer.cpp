// Feeds arbitrary bytes to the ACE reader as a set of volumes and extracts every entry. The
// first byte picks how many volumes the rest is cut into, so split-entry paths get fuzzed too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ace_reader.hpp"
#include "memory_io.hpp"

namespace {

class CountingSink : public orvex::ace::ByteSink {
 public:
  orvex::ace::Result Write(std::span<const std::uint8_t> data) override {
    if (data.size() > 64 * 1024) __builtin_trap();  // pieces are promised to be at most 64 KiB
    total += data.size();
    return orvex::ace::Result::Ok;
  }
  std::uint64_t total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex::ace;
  if (size < 1) return 0;
  const unsigned parts = 1 + data[0] % 3;
  std::vector<std::vector<std::uint8_t>> volumes;
  const std::uint8_t* p = data + 1;
  std::size_t left = size - 1;
  // Volumes are separated by the marker "@@VOL@@" so a seed can hold a whole set.
  static const std::uint8_t kMarker[] = {'@', '@', 'V', 'O', 'L', '@', '@'};
  std::vector<std::uint8_t> current;
  for (std::size_t i = 0; i < left; ++i) {
    if (volumes.size() + 1 < parts && i + 7 <= left && std::equal(kMarker, kMarker + 7, p + i)) {
      volumes.push_back(std::move(current));
      current.clear();
      i += 6;
      continue;
    }
    current.push_back(p[i]);
  }
  volumes.push_back(std::move(current));

  MemoryVolumeSet set(std::move(volumes));
  Reader reader(set);
  if (reader.Open() != Result::Ok) return 0;
  EntryInfo entry;
  for (int n = 0; n < 10000 && reader.NextEntry(entry) == Result::Ok; ++n) {
    CountingSink sink;
    const Result r = reader.Extract(sink);
    // Output never exceeds what the header announced, and success means all of it.
    if (sink.total > entry.unpacked_size) __builtin_trap();
    if (r == Result::Ok && !entry.is_directory && sink.total != entry.unpacked_size) __builtin_trap();
  }
  return 0;
}

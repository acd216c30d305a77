// The ACE writer and reader together: a set of files and options taken from the input
// (compressed or stored, fast or strongest level with or without filters, solid or not, any
// dictionary size, volumes of any size the writer accepts) is written to memory and read back, and every entry must come back byte for byte,
// with its name and kind, in order, and nothing after the last.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ace/ace_reader.hpp"
#include "ace/ace_writer.hpp"
#include "ace/memory_io.hpp"

namespace {

using namespace orvex::ace;

struct InputFile {
  std::string name;
  bool is_directory = false;
  std::vector<std::uint8_t> bytes;
  std::uint32_t dos_time = 0;
};

// A length that is mostly small and now and then up to `rare_most`: a run's cost grows with the
// bytes written, and long contents are only needed now and then (to cross the reader's 64 KiB
// output pieces, to fill a dictionary).
std::size_t ConsumeLength(FuzzedDataProvider& input, std::size_t usual_most, std::size_t rare_most) {
  return input.ConsumeIntegralInRange<std::size_t>(1, input.ConsumeIntegralInRange(0, 15) == 0 ? rare_most : usual_most);
}

// File contents that give the encoder something to find: raw bytes, runs, and copies of earlier
// pieces (including earlier files', for solid archives).
std::vector<std::uint8_t> MakeContent(FuzzedDataProvider& input, const std::vector<std::uint8_t>& earlier,
                                       std::size_t budget) {
  std::vector<std::uint8_t> out;
  const std::size_t pieces = input.ConsumeIntegralInRange<std::size_t>(0, 12);
  // Bounded so that a run stays fast: the interesting cases are in the structure, not the bulk.
  for (std::size_t p = 0; p < pieces && input.remaining_bytes() > 0 && out.size() + earlier.size() < budget; ++p) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
      case 0: {
        const std::vector<std::uint8_t> raw = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(1, 256));
        out.insert(out.end(), raw.begin(), raw.end());
        break;
      }
      case 1:
        // Up to a little over 64 KiB: long enough to cross the reader's output pieces.
        out.insert(out.end(), ConsumeLength(input, 2'000, 66'000), input.ConsumeIntegral<std::uint8_t>());
        break;
      case 2: {
        const std::vector<std::uint8_t>& from = (earlier.empty() || input.ConsumeBool()) ? out : earlier;
        if (from.empty()) break;
        const std::size_t start = input.ConsumeIntegralInRange<std::size_t>(0, from.size() - 1);
        const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(1, 4096);
        for (std::size_t i = 0; i < length; ++i) out.push_back(from[start + i % (from.size() - start)]);
        break;
      }
      case 3: {
        // x86-like code: calls from many places to a few targets, what the x86 filter is for.
        const std::uint32_t targets = input.ConsumeIntegralInRange<std::uint32_t>(1, 8);
        const std::uint32_t base = input.ConsumeIntegral<std::uint32_t>();
        const std::size_t calls = ConsumeLength(input, 300, 3'000);
        for (std::size_t i = 0; i < calls; ++i) {
          const std::uint32_t at = static_cast<std::uint32_t>(out.size());  // the entry offset
          const std::uint32_t relative = base + static_cast<std::uint32_t>(i % targets) * 0x40 - at;
          out.push_back(0xE8);
          for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(relative >> (8 * k)));
          out.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 0xE9 : 0x90));
        }
        break;
      }
      case 5: {
        // Sample-like data: a wave of 8- or 16-bit samples whose slope changes now and then,
        // what the SOUND sub-modes are for.
        const bool wide = input.ConsumeBool();
        int sample = input.ConsumeIntegral<std::int8_t>();
        const std::size_t count = ConsumeLength(input, 2'000, 20'000);
        int slope = 1;
        for (std::size_t i = 0; i < count; ++i) {
          if (i % 64 == 0) slope = input.ConsumeIntegralInRange(-6, 6);
          sample = std::clamp(sample + slope, -128, 127);
          if (wide) out.push_back(static_cast<std::uint8_t>(i * 37));  // the noisy low byte
          out.push_back(static_cast<std::uint8_t>(sample));
        }
        break;
      }
      default: {
        // A slowly changing table: what delta-style filters are for.
        std::uint8_t value = input.ConsumeIntegral<std::uint8_t>();
        const std::uint8_t step = input.ConsumeIntegral<std::uint8_t>();
        const std::size_t count = ConsumeLength(input, 1'000, 4'000);
        for (std::size_t i = 0; i < count; ++i) out.push_back(value += step);
      }
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  WriterOptions options;
  options.compress = input.ConsumeBool();
  options.solid = input.ConsumeBool();
  // The strongest level (its blocked method with filters, or its LZ77 method) one run in four: a
  // kilobyte costs it some ten times what the fast level takes (four parses of every entry that
  // stands alone), and its paths are reached by small contents as well as large ones.
  options.level = input.ConsumeIntegralInRange(0, 3) == 0 ? 5 : 1;
  options.filters = input.ConsumeBool();
  // Large dictionaries cost their allocation on every run and hold no more than the ~160 KB a
  // run writes, so they are tried now and then.
  options.dictionary_bits = input.ConsumeIntegralInRange(0, 15) == 0 ? input.ConsumeIntegralInRange(17u, 22u)
                                                                      : input.ConsumeIntegralInRange(10u, 16u);
  if (input.ConsumeBool()) options.volume_size = input.ConsumeIntegralInRange<std::uint64_t>(1024, 300'000);

  // Most runs write a few kilobytes, one in sixteen more: up to 160 KB at the fast level, which
  // reaches the decoder's 64 KiB pieces, large dictionaries and block limits, and up to 70 KB at
  // the strongest, which parses about a kilobyte per millisecond under the sanitizers and only
  // needs to cross one 64 KiB piece (a corpus of its 160 KB runs fell to 35 runs a second).
  // (Pieces may overrun the budget.)
  const bool rare_long = input.ConsumeIntegralInRange(0, 15) == 0;
  const std::size_t budget = options.level == 5 ? (rare_long ? 70'000 : 1'000) : (rare_long ? 160'000 : 6'000);
  std::vector<InputFile> files;
  std::vector<std::uint8_t> all;
  const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 8);
  for (std::size_t i = 0; i < count; ++i) {
    InputFile file;
    file.name = "f" + std::to_string(i) + (input.ConsumeBool() ? "\\sub" : "");
    file.is_directory = input.ConsumeIntegralInRange(0, 5) == 0;
    file.dos_time = input.ConsumeIntegral<std::uint32_t>();
    if (!file.is_directory) file.bytes = MakeContent(input, all, budget);
    all.insert(all.end(), file.bytes.begin(), file.bytes.end());
    files.push_back(std::move(file));
  }

  MemoryVolumeTarget target;
  {
    Writer writer(target, options);
    for (const InputFile& file : files) {
      const Result r = file.is_directory ? writer.AddDirectory(file.name, file.dos_time)
                                         : writer.AddFile(file.name, file.bytes, file.dos_time);
      FUZZ_CHECK(r == Result::Ok);  // every input here is one the writer must take
    }
    FUZZ_CHECK(writer.Finish() == Result::Ok);
  }

  MemoryVolumeSet set(std::move(target.volumes));
  Reader reader(set);
  FUZZ_CHECK(reader.Open() == Result::Ok);
  EntryInfo entry;
  std::size_t index = 0;
  Result next;
  while ((next = reader.NextEntry(entry)) == Result::Ok) {
    FUZZ_CHECK(index < files.size());
    const InputFile& file = files[index++];
    FUZZ_CHECK(entry.name == file.name && entry.is_directory == file.is_directory);
    VectorSink sink;
    FUZZ_CHECK(reader.Extract(sink) == Result::Ok);
    FUZZ_CHECK(sink.bytes == file.bytes);
  }
  FUZZ_CHECK(next == Result::EndOfArchive && index == files.size());
  return 0;
}

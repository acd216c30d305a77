// One file's packed form, made apart from the archive it goes into: the same bytes the writer
// makes itself, so that the members of a non-solid archive can be compressed on several threads
// and written in order (parallel_packing.hpp) with the output identical to one thread's.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ace_io.hpp"
#include "ace_result.hpp"
#include "ace_writer.hpp"
#include "entry_encoder.hpp"

namespace orvex::ace {

// Receives a member's packed form: its method, then its packed bytes in order, then its CRC.
class PackedSink {
 public:
  virtual ~PackedSink() = default;
  // The method and quality of the member (0 and 0: stored), before any packed byte.
  virtual Result Start(std::uint8_t method, std::uint8_t quality) = 0;
  // The next packed bytes. `consumed_crc` is the CRC-32 of the member's bytes read when these
  // were made: a volume that ends inside the member records it.
  virtual Result Put(std::span<const std::uint8_t> packed, std::uint32_t consumed_crc) = 0;
  // The CRC-32 of the whole member.
  virtual Result End(std::uint32_t crc) = 0;
};

// The options as the writer applies them: dictionary bits within 10..22, level 1 or 5.
WriterOptions Normalized(WriterOptions options);

// The encoder the options ask for, or nullptr when they store.
std::unique_ptr<EntryEncoder> MakeEncoder(const WriterOptions& options);

// Reads exactly `size` bytes from `data` (InvalidArgument if it yields more or fewer) and gives
// their packed form to `sink`. `encoder` is MakeEncoder's for the same options (ignored when
// storing); `keep_history` lets the member refer to earlier members' bytes (solid archives).
// `read_buffer` is scratch memory kept by the caller between members.
Result EncodeMember(const WriterOptions& options, EntryEncoder* encoder, bool keep_history, std::uint64_t size,
                    ByteSource& data, std::vector<std::uint8_t>& read_buffer, PackedSink& sink);

}  // namespace orvex::ace

// Writes ACE archives: stored or compressed entries, optionally solid, directory entries, and
// multi-volume sets split at a given size (entries are split across volumes where the size
// limit falls). The archives read back with Reader and with the original ACE extractors: those
// of version 1.0 and later when only the LZ77 method is used, of version 2.0 and later when the
// strongest level uses the blocked method with its filters.
//
// Use: construct, AddDirectory/AddFile in archive order, then Finish(). Volumes go to the
// VolumeTarget; file_source.hpp has one that writes X.ace, X.c00, X.c01, ...
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ace_io.hpp"
#include "ace_result.hpp"

namespace orvex::ace {

class PackedSink;

struct WriterOptions {
  bool compress = true;             // false stores every entry
  // 1: fast greedy matching (LZ77 method). 5: strongest: optimal parsing over the whole
  // dictionary, code tables and block ends chosen by cost.
  int level = 1;
  // Level 5 only: the blocked method, with the x86 filter on the segments where it pays. The
  // archive then needs a reader of version 2.0; false keeps the LZ77 method.
  bool filters = true;
  bool solid = false;               // later entries may refer to earlier entries' bytes
  unsigned dictionary_bits = 20;    // 10..22: dictionary of 2^bits bytes (1 MiB by default)
  std::uint64_t volume_size = 0;    // maximum bytes per volume; 0 = a single volume
  std::uint32_t dos_time = 0;       // creation time written in each main header
};

class Writer {
 public:
  // `target` is borrowed and must outlive the writer. Nothing is written before the first Add.
  Writer(VolumeTarget& target, const WriterOptions& options);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // `stored_name` uses '\' separators; 1..1024 bytes, no NUL. InvalidArgument otherwise.
  // `dos_time` is a DOS packed local time (dos_time.hpp); `attributes` are DOS attribute bits
  // (the directory bit is set or cleared to match the entry).
  Result AddDirectory(std::string_view stored_name, std::uint32_t dos_time = 0, std::uint32_t attributes = 0x10);
  // Reads exactly `size` bytes from `data` (InvalidArgument if it yields more or fewer).
  Result AddFile(std::string_view stored_name, std::uint64_t size, ByteSource& data,
                 std::uint32_t dos_time = 0, std::uint32_t attributes = 0x20);
  Result AddFile(std::string_view stored_name, std::span<const std::uint8_t> data,
                 std::uint32_t dos_time = 0, std::uint32_t attributes = 0x20);
  // A file whose packed form is made elsewhere by EncodeMember (member_encoding.hpp), with the
  // options of this writer: on Ok, `sink` takes that form and is valid until its End, and the
  // writer takes no other call before it. Not in a solid archive (InvalidArgument), where each
  // member depends on the ones before it.
  Result AddPackedFile(std::string_view stored_name, std::uint64_t size, std::uint32_t dos_time,
                       std::uint32_t attributes, PackedSink*& sink);
  // Writes the last volume (an archive with no entries still gets its main header).
  Result Finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvex::ace

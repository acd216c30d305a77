// Reads ACE archives (ACE 1.0 and 2.0): single or multi-volume, solid or not, stored, LZ77 and
// the blocked method with its EXE, DELTA, SOUND and PIC sub-modes.
//
// Use: Open(), then NextEntry() until it returns EndOfArchive; after each entry either Extract()
// it into a sink or go straight to the next entry (the reader then skips the entry; in a solid
// archive skipping still decodes it, because later entries refer to its bytes). Each call
// returns one Result; after a failure of the archive's structure (BadHeader, Truncated,
// ReadError, MissingVolume, BadVolume, Cancelled by the volume observer) every later call
// returns that same result. Failures inside one entry's data (CorruptData, CrcMismatch,
// Encrypted, Unsupported, sink results) leave the reader usable for the next entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ace_io.hpp"
#include "ace_result.hpp"

namespace orvex::ace {

struct ArchiveInfo {
  bool solid = false;
  bool multi_volume = false;
  bool has_comment = false;
  std::uint8_t version_to_extract = 0;  // 10 = 1.0, 20 = 2.0
  std::uint8_t version_created = 0;
  std::uint8_t host_os = 0;
  std::uint32_t dos_time = 0;           // MS-DOS packed local time of creation
};

struct EntryInfo {
  // The name as stored: OEM code page bytes, '\' separators, cut at the first NUL byte.
  // Not checked for safety here: callers must sanitise it before using it as a path.
  std::string name;
  std::uint64_t unpacked_size = 0;
  std::uint64_t packed_size = 0;        // all segments together
  std::uint32_t attributes = 0;         // DOS attributes, low 16 bits only
  std::uint32_t dos_time = 0;
  std::uint32_t crc32 = 0;              // ACE CRC-32 from the first segment's header
  std::uint8_t method = 0;              // 0 stored, 1 LZ77, 2 blocked
  std::uint32_t dictionary_size = 0;    // bytes
  bool is_directory = false;
  bool is_encrypted = false;
  bool is_split = false;                // continues in the next volume
  bool has_comment = false;
  unsigned volume_index = 0;            // volume holding the entry's (first) header
  std::string volume_path;              // VolumeSet::PathOf(volume_index)
};

enum class VolumeEvent {
  Starting,  // The reader starts reading this volume (the first one included).
  Missing,   // The reader needs this volume and it cannot be found.
};

// Told about volumes as the reader moves through the set. Return false to stop: the running
// call then returns Cancelled after Starting; after Missing the result is MissingVolume either way.
class VolumeObserver {
 public:
  virtual ~VolumeObserver() = default;
  virtual bool OnVolume(VolumeEvent event, unsigned index, const std::string& path) = 0;
};

// Told about every mode switch of the blocked method as entries are decoded: the sub-mode
// entered, where in the entry (bytes of output before it), and its parameters (DELTA: dist and
// len; EXE: exe_mode). Lets tools and tests see the structure an archive's writer chose.
class ModeTrace {
 public:
  virtual ~ModeTrace() = default;
  virtual void OnModeSwitch(std::uint64_t entry_offset, int mode, unsigned first, unsigned second) = 0;
};

class Reader {
 public:
  // `volumes` and `observer` are borrowed and must outlive the reader; observer may be null.
  explicit Reader(VolumeSet& volumes, VolumeObserver* observer = nullptr);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Opens volume 0 and checks its main header (an SFX stub before it is allowed).
  Result Open();
  const ArchiveInfo& Archive() const;
  // Borrowed; null (the default) traces nothing.
  void SetModeTrace(ModeTrace* trace);

  // Moves to the next entry and fills `entry`. Ok, EndOfArchive, or an error.
  Result NextEntry(EntryInfo& entry);
  // Decodes the current entry into `sink` and checks its CRC. Directories and empty files write
  // nothing and return Ok. Valid once per entry, after NextEntry returned Ok.
  Result Extract(ByteSink& sink);
  // Skips the current entry explicitly (NextEntry does the same implicitly). Returns the
  // decoding result in a solid archive, Ok otherwise.
  Result Skip();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvex::ace

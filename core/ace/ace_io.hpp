// Byte interfaces of the ACE codec. The decoder and encoder never touch files: volumes come in
// through VolumeSet/VolumeFile, entry data goes out through ByteSink, writer input comes from
// ByteSource and writer output goes to VolumeTarget. file_source.hpp and memory_io.hpp implement
// them for files and for memory buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ace_result.hpp"

namespace orvex::ace {

// One opened volume, read at any offset.
class VolumeFile {
 public:
  virtual ~VolumeFile() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads up to out.size() bytes at offset; `got` < out.size() only at the end of the volume.
  virtual Result ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) = 0;
};

// The volumes of one archive: index 0 is the first (.ace) volume, 1 the .c00 volume, and so on.
class VolumeSet {
 public:
  virtual ~VolumeSet() = default;
  // MissingVolume when the volume does not exist, OpenError when it cannot be opened.
  virtual Result Open(unsigned index, std::unique_ptr<VolumeFile>& out) = 0;
  // The path shown to the user for volume `index` (whether or not it exists).
  virtual std::string PathOf(unsigned index) const = 0;
};

// Receives an entry's decoded bytes in pieces of at most 64 KiB. The data is borrowed for the
// call only. Return Ok to go on; Cancelled, WriteError or DiskFull stop the extraction and are
// returned unchanged by Reader::Extract.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual Result Write(std::span<const std::uint8_t> data) = 0;
};

// Sequential input of the writer. `got` == 0 means the end of the data.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual Result Read(std::span<std::uint8_t> out, std::size_t& got) = 0;
};

// Output volumes of the writer. The writer opens volume 0, appends to it, rewrites its own
// headers in the current volume once sizes and CRCs are known, closes it, and opens the next.
class VolumeTarget {
 public:
  virtual ~VolumeTarget() = default;
  virtual Result OpenVolume(unsigned index) = 0;
  virtual Result Append(std::span<const std::uint8_t> data) = 0;
  // Rewrites bytes already appended to the current volume.
  virtual Result Overwrite(std::uint64_t offset, std::span<const std::uint8_t> data) = 0;
  virtual Result CloseVolume() = 0;
};

}  // namespace orvex::ace

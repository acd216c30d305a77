// Memory buffers as the codec's byte interfaces: for tests, the fuzzer and callers that hold
// an archive in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ace_io.hpp"

namespace orvex::ace {

// Volumes held in memory; the set owns copies of the bytes. Paths are "mem:0", "mem:1", ...
class MemoryVolumeSet : public VolumeSet {
 public:
  MemoryVolumeSet() = default;
  explicit MemoryVolumeSet(std::vector<std::vector<std::uint8_t>> volumes);
  Result Open(unsigned index, std::unique_ptr<VolumeFile>& out) override;
  std::string PathOf(unsigned index) const override;

 private:
  std::vector<std::vector<std::uint8_t>> volumes_;
};

// Reads a borrowed buffer front to back.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> data) : data_(data) {}
  Result Read(std::span<std::uint8_t> out, std::size_t& got) override;

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Collects everything written into one vector.
class VectorSink : public ByteSink {
 public:
  Result Write(std::span<const std::uint8_t> data) override;
  std::vector<std::uint8_t> bytes;
};

// Collects the writer's volumes in memory.
class MemoryVolumeTarget : public VolumeTarget {
 public:
  Result OpenVolume(unsigned index) override;
  Result Append(std::span<const std::uint8_t> data) override;
  Result Overwrite(std::uint64_t offset, std::span<const std::uint8_t> data) override;
  Result CloseVolume() override;
  std::vector<std::vector<std::uint8_t>> volumes;
};

}  // namespace orvex::ace

#include "memory_io.hpp"

#include <algorithm>
#include <cstring>

namespace orvex::ace {
namespace {

class MemoryVolume : public VolumeFile {
 public:
  explicit MemoryVolume(std::span<const std::uint8_t> data) : data_(data) {}
  std::uint64_t Size() const override { return data_.size(); }
  Result ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) override {
    got = 0;
    if (offset >= data_.size()) return Result::Ok;
    got = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), data_.size() - offset));
    std::memcpy(out.data(), data_.data() + offset, got);
    return Result::Ok;
  }

 private:
  std::span<const std::uint8_t> data_;
};

}  // namespace

MemoryVolumeSet::MemoryVolumeSet(std::vector<std::vector<std::uint8_t>> volumes)
    : volumes_(std::move(volumes)) {}

Result MemoryVolumeSet::Open(unsigned index, std::unique_ptr<VolumeFile>& out) {
  if (index >= volumes_.size()) return Result::MissingVolume;
  out = std::make_unique<MemoryVolume>(volumes_[index]);
  return Result::Ok;
}

std::string MemoryVolumeSet::PathOf(unsigned index) const { return "mem:" + std::to_string(index); }

Result MemorySource::Read(std::span<std::uint8_t> out, std::size_t& got) {
  got = std::min(out.size(), data_.size() - pos_);
  if (got > 0) std::memcpy(out.data(), data_.data() + pos_, got);
  pos_ += got;
  return Result::Ok;
}

Result VectorSink::Write(std::span<const std::uint8_t> data) {
  bytes.insert(bytes.end(), data.begin(), data.end());
  return Result::Ok;
}

Result MemoryVolumeTarget::OpenVolume(unsigned index) {
  if (index != volumes.size()) return Result::InvalidArgument;
  volumes.emplace_back();
  return Result::Ok;
}

Result MemoryVolumeTarget::Append(std::span<const std::uint8_t> data) {
  if (volumes.empty()) return Result::InvalidArgument;
  volumes.back().insert(volumes.back().end(), data.begin(), data.end());
  return Result::Ok;
}

Result MemoryVolumeTarget::Overwrite(std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (volumes.empty() || offset + data.size() > volumes.back().size()) return Result::InvalidArgument;
  std::copy(data.begin(), data.end(), volumes.back().begin() + static_cast<std::ptrdiff_t>(offset));
  return Result::Ok;
}

Result MemoryVolumeTarget::CloseVolume() { return Result::Ok; }

}  // namespace orvex::ace

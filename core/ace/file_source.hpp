// Files on disk as ACE volumes: "X.ace" is volume 0, then "X.c00", "X.c01", ... "X.c99",
// "X.100", ... (the digits follow the volume number; the letter case follows the first
// volume's extension, and the other case is tried when that file does not exist).
#pragma once

#include <filesystem>
#include <string>

#include "ace_io.hpp"
#include "parallel_packing.hpp"

namespace orvex::ace {

// The path of volume `index` of the set whose first volume is `first_volume`.
std::filesystem::path VolumePath(const std::filesystem::path& first_volume, unsigned index);

class FileVolumeSet : public VolumeSet {
 public:
  explicit FileVolumeSet(std::filesystem::path first_volume);
  Result Open(unsigned index, std::unique_ptr<VolumeFile>& out) override;
  std::string PathOf(unsigned index) const override;

 private:
  std::filesystem::path first_;
};

// Writes volume 0 to `first_volume` and later volumes next to it, replacing existing files.
class FileVolumeTarget : public VolumeTarget {
 public:
  explicit FileVolumeTarget(std::filesystem::path first_volume);
  ~FileVolumeTarget() override;
  Result OpenVolume(unsigned index) override;
  Result Append(std::span<const std::uint8_t> data) override;
  Result Overwrite(std::uint64_t offset, std::span<const std::uint8_t> data) override;
  Result CloseVolume() override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Scratch files for the parallel packer, made in `folder` under names of their own and removed
// when they are closed.
class FolderScratchSpace : public ScratchSpace {
 public:
  explicit FolderScratchSpace(std::filesystem::path folder) : folder_(std::move(folder)) {}
  Result Create(std::unique_ptr<ScratchFile>& out) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace orvex::ace

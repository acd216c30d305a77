#include "file_source.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <vector>
#include <cstdio>
#include <system_error>

#include "volume_name.hpp"

namespace orvex::ace {
namespace {

namespace fs = std::filesystem;

std::FILE* OpenFile(const fs::path& path, bool write) {
#ifdef _WIN32
  return _wfopen(path.c_str(), write ? L"w+b" : L"rb");
#else
  return std::fopen(path.c_str(), write ? "w+b" : "rb");
#endif
}

bool Seek(std::FILE* f, std::uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(f, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

Result WriteFailure() { return errno == ENOSPC ? Result::DiskFull : Result::WriteError; }

class FileVolume : public VolumeFile {
 public:
  FileVolume(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
  ~FileVolume() override { std::fclose(file_); }
  std::uint64_t Size() const override { return size_; }
  Result ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) override {
    got = 0;
    if (offset >= size_ || out.empty()) return Result::Ok;
    if (!Seek(file_, offset)) return Result::ReadError;
    got = std::fread(out.data(), 1, out.size(), file_);
    if (got < out.size() && std::ferror(file_)) return Result::ReadError;
    return Result::Ok;
  }

 private:
  std::FILE* file_;
  std::uint64_t size_;
};

fs::path VolumePathCased(const fs::path& first, unsigned index, bool upper) {
  return fs::path(VolumeName(first.string(), index, upper));
}

// The volume's path as it exists on disk: the set's own letter case first, then the other.
fs::path ExistingVolumePath(const fs::path& first, unsigned index) {
  const bool upper = UpperCaseVolumeSet(first.string());
  fs::path primary = VolumePathCased(first, index, upper);
  std::error_code ec;
  if (index == 0 || fs::exists(primary, ec)) return primary;
  fs::path other = VolumePathCased(first, index, !upper);
  if (fs::exists(other, ec)) return other;
  return primary;
}

}  // namespace

fs::path VolumePath(const fs::path& first_volume, unsigned index) {
  return VolumePathCased(first_volume, index, UpperCaseVolumeSet(first_volume.string()));
}

FileVolumeSet::FileVolumeSet(fs::path first_volume) : first_(std::move(first_volume)) {}

Result FileVolumeSet::Open(unsigned index, std::unique_ptr<VolumeFile>& out) {
  const fs::path path = ExistingVolumePath(first_, index);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return Result::MissingVolume;
  if (!fs::is_regular_file(status)) return Result::OpenError;
  const std::uint64_t size = fs::file_size(path, ec);
  if (ec) return Result::OpenError;
  std::FILE* f = OpenFile(path, false);
  if (f == nullptr) return Result::OpenError;
  out = std::make_unique<FileVolume>(f, size);
  return Result::Ok;
}

std::string FileVolumeSet::PathOf(unsigned index) const {
  return ExistingVolumePath(first_, index).string();
}

class FileVolumeTarget::Impl {
 public:
  explicit Impl(fs::path first) : first(std::move(first)) {}
  ~Impl() {
    if (file != nullptr) std::fclose(file);
  }
  fs::path first;
  std::FILE* file = nullptr;
  std::uint64_t size = 0;
};

FileVolumeTarget::FileVolumeTarget(fs::path first_volume)
    : impl_(std::make_unique<Impl>(std::move(first_volume))) {}
FileVolumeTarget::~FileVolumeTarget() = default;

Result FileVolumeTarget::OpenVolume(unsigned index) {
  if (impl_->file != nullptr) return Result::InvalidArgument;
  impl_->file = OpenFile(VolumePath(impl_->first, index), true);
  impl_->size = 0;
  return impl_->file != nullptr ? Result::Ok : Result::OpenError;
}

Result FileVolumeTarget::Append(std::span<const std::uint8_t> data) {
  if (impl_->file == nullptr) return Result::InvalidArgument;
  if (!Seek(impl_->file, impl_->size)) return Result::WriteError;
  errno = 0;
  if (std::fwrite(data.data(), 1, data.size(), impl_->file) != data.size()) return WriteFailure();
  impl_->size += data.size();
  return Result::Ok;
}

Result FileVolumeTarget::Overwrite(std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (impl_->file == nullptr || offset + data.size() > impl_->size) return Result::InvalidArgument;
  if (!Seek(impl_->file, offset)) return Result::WriteError;
  errno = 0;
  if (std::fwrite(data.data(), 1, data.size(), impl_->file) != data.size()) return WriteFailure();
  return Result::Ok;
}

Result FileVolumeTarget::CloseVolume() {
  if (impl_->file == nullptr) return Result::InvalidArgument;
  errno = 0;
  const bool flushed = std::fflush(impl_->file) == 0;
  const Result r = flushed ? Result::Ok : WriteFailure();
  const bool closed = std::fclose(impl_->file) == 0;
  impl_->file = nullptr;
  if (r != Result::Ok) return r;
  return closed ? Result::Ok : WriteFailure();
}

namespace {

class FolderScratchFile final : public ScratchFile {
 public:
  FolderScratchFile(std::FILE* file, fs::path path) : file_(file), path_(std::move(path)) {}
  ~FolderScratchFile() override {
    std::fclose(file_);
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  Result Append(std::span<const std::uint8_t> data) override {
    if (data.empty()) return Result::Ok;
    return std::fwrite(data.data(), 1, data.size(), file_) == data.size() ? Result::Ok : WriteFailure();
  }
  Result ReadBack(const std::function<Result(std::span<const std::uint8_t>)>& piece) override {
    if (std::fflush(file_) != 0 || !Seek(file_, 0)) return Result::ReadError;
    std::vector<std::uint8_t> buffer(256 * 1024);
    Result r = Result::Ok;
    for (;;) {
      const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file_);
      if (got == 0) break;
      r = piece(std::span<const std::uint8_t>(buffer.data(), got));
      if (r != Result::Ok) break;
    }
    if (r == Result::Ok && std::ferror(file_)) r = Result::ReadError;
    std::fseek(file_, 0, SEEK_END);  // later appends go behind everything
    return r;
  }

 private:
  std::FILE* file_;
  fs::path path_;
};

}  // namespace

Result FolderScratchSpace::Create(std::unique_ptr<ScratchFile>& out) {
  static std::atomic<unsigned> made{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path = folder_ / (".orvex-scratch-" + std::to_string(stamp) + "-" + std::to_string(made++) + ".tmp");
    std::error_code ec;
    if (fs::exists(path, ec) || ec) continue;
    std::FILE* file = OpenFile(path, true);
    if (file == nullptr) return WriteFailure();
    out = std::make_unique<FolderScratchFile>(file, path);
    return Result::Ok;
  }
  return Result::WriteError;
}

}  // namespace orvex::ace

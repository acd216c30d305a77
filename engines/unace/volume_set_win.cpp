#include "volume_set_win.hpp"

#include <windows.h>

#include "volume_name.hpp"

namespace orvex::unace {
namespace {

using ace::Result;

class WinVolumeFile final : public ace::VolumeFile {
 public:
  WinVolumeFile(HANDLE handle, std::uint64_t size) : handle_(handle), size_(size) {}
  ~WinVolumeFile() override { CloseHandle(handle_); }

  std::uint64_t Size() const override { return size_; }

  Result ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) override {
    got = 0;
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle_, position, nullptr, FILE_BEGIN)) return Result::ReadError;
    while (got < out.size()) {
      DWORD read = 0;
      const DWORD want = static_cast<DWORD>(out.size() - got);
      if (!ReadFile(handle_, out.data() + got, want, &read, nullptr)) return Result::ReadError;
      if (read == 0) break;
      got += read;
    }
    return Result::Ok;
  }

 private:
  HANDLE handle_;
  std::uint64_t size_;
};

class WinVolumeSet final : public ace::VolumeSet {
 public:
  explicit WinVolumeSet(std::string first) : first_(std::move(first)) {}

  Result Open(unsigned index, std::unique_ptr<ace::VolumeFile>& out) override {
    const std::string path = PathOf(index);
    // Others may read and write the file meanwhile, as a running installer's own archive allows.
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
      return missing ? Result::MissingVolume : Result::OpenError;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size)) {
      CloseHandle(handle);
      return Result::ReadError;
    }
    out = std::make_unique<WinVolumeFile>(handle, static_cast<std::uint64_t>(size.QuadPart));
    return Result::Ok;
  }

  // volume_name.hpp; Windows matches names without regard to case, so one case is enough.
  std::string PathOf(unsigned index) const override { return ace::VolumeName(first_, index); }

 private:
  std::string first_;
};

}  // namespace

std::unique_ptr<ace::VolumeSet> MakeWinVolumeSet(const std::string& first_volume) {
  return std::make_unique<WinVolumeSet>(first_volume);
}

}  // namespace orvex::unace

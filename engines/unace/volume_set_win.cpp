#include "volume_set_win.hpp"

#include <windows.h>

#include <cstdio>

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

  // Volume 0 is the .ace file; then .c00 ... .c99, .100, .101 ... with the extension's letter
  // case following the first volume's (Windows matches names without regard to case anyway).
  std::string PathOf(unsigned index) const override {
    if (index == 0) return first_;
    const size_t name_start = first_.find_last_of("\\/:") == std::string::npos ? 0 : first_.find_last_of("\\/:") + 1;
    size_t dot = first_.rfind('.');
    if (dot == std::string::npos || dot < name_start) dot = first_.size();
    const bool upper = dot + 1 < first_.size() && first_[dot + 1] >= 'A' && first_[dot + 1] <= 'Z';
    char extension[16];
    const unsigned number = index - 1;
    if (number < 100) {
      std::snprintf(extension, sizeof extension, ".%c%02u", upper ? 'C' : 'c', number);
    } else {
      std::snprintf(extension, sizeof extension, ".%u", number);
    }
    return first_.substr(0, dot) + extension;
  }

 private:
  std::string first_;
};

}  // namespace

std::unique_ptr<ace::VolumeSet> MakeWinVolumeSet(const std::string& first_volume) {
  return std::make_unique<WinVolumeSet>(first_volume);
}

}  // namespace orvex::unace

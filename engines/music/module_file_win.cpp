#include "module_file_win.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "bassmod.h"

namespace orvex::music {
namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

int ReadModuleFile(const char* path, std::uint32_t offset, std::uint32_t length,
                   std::vector<std::byte>& bytes) {
  FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return BASSMOD_ERROR_FILEOPEN;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return BASSMOD_ERROR_FILEOPEN;
  const std::uint64_t file_size = static_cast<std::uint64_t>(size.QuadPart);
  if (offset > file_size) return BASSMOD_ERROR_ILLPARAM;
  const std::uint64_t available = file_size - offset;
  const std::uint64_t wanted = length == 0 ? available : length;
  if (wanted > available) return BASSMOD_ERROR_ILLPARAM;
  if (wanted > 0x7FFFFFFF) return BASSMOD_ERROR_MEM;

  LARGE_INTEGER start;
  start.QuadPart = offset;
  if (!SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) return BASSMOD_ERROR_FILEOPEN;
  try {
    bytes.resize(static_cast<std::size_t>(wanted));
  } catch (const std::bad_alloc&) {
    return BASSMOD_ERROR_MEM;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!ReadFile(file.get(), bytes.data() + done, chunk, &got, nullptr) || got == 0) {
      return BASSMOD_ERROR_FILEOPEN;
    }
    done += got;
  }
  return BASSMOD_OK;
}

}  // namespace orvex::music

#include "whole_file_win.hpp"

#include <windows.h>

namespace orvex::uninstall {

FileBytes ReadWholeFile(const std::string& path) {
  FileBytes record;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    record.error = GetLastError();
    return record;
  }
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  if (high != 0 || size > kMaxFileBytes) {
    record.error = ERROR_FILE_TOO_LARGE;
  } else if (size != INVALID_FILE_SIZE) {
    record.bytes.resize(size);
    DWORD read = 0;
    if (!ReadFile(file, record.bytes.data(), size, &read, nullptr) || read != size) {
      record.error = read != size && GetLastError() == 0 ? ERROR_HANDLE_EOF : GetLastError();
    }
  } else {
    record.error = GetLastError();
  }
  CloseHandle(file);
  if (record.error != 0) record.bytes.clear();
  return record;
}

}  // namespace orvex::uninstall

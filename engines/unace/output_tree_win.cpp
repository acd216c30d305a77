// The output tree on Windows, through the ANSI file functions (paths come from the caller as
// ANSI strings and are used unchanged).
#include <windows.h>

#include "output_tree.hpp"

namespace orvex::unace {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class WinOutputFile final : public OutputFile {
 public:
  WinOutputFile(HANDLE handle, std::string temp_path, std::string final_path)
      : handle_(handle), temp_path_(std::move(temp_path)), final_path_(std::move(final_path)) {}

  ~WinOutputFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!committed_) DeleteFileA(temp_path_.c_str());
  }

  OutputStatus Write(std::span<const std::uint8_t> data) override {
    while (!data.empty()) {
      DWORD written = 0;
      if (!WriteFile(handle_, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) || written == 0) {
        const DWORD error = GetLastError();
        return (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) ? OutputStatus::disk_full
                                                                              : OutputStatus::write_error;
      }
      data = data.subspan(written);
    }
    return OutputStatus::ok;
  }

  OutputStatus Commit() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) return OutputStatus::write_error;
    // A read-only file or a directory under the final name stays as it is. Windows' MoveFileEx
    // refuses to replace either; Wine's replaces a read-only file, so it is checked first.
    const DWORD existing = GetFileAttributesA(final_path_.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
      return OutputStatus::cannot_replace;
    }
    if (!MoveFileExA(temp_path_.c_str(), final_path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      return Exists(final_path_) ? OutputStatus::cannot_replace : OutputStatus::cannot_create;
    }
    committed_ = true;
    return OutputStatus::ok;
  }

 private:
  HANDLE handle_;
  std::string temp_path_;
  std::string final_path_;
  bool committed_ = false;
};

class WinOutputTree final : public OutputTree {
 public:
  char Separator() const override { return '\\'; }

  OutputStatus MakeDirectories(const std::string& path) override {
    if (IsDirectory(path)) return OutputStatus::ok;
    // Create each prefix after the root ("C:\", "\\server\share\") in turn; CreateDirectory on a
    // prefix that exists fails with ERROR_ALREADY_EXISTS, which is fine when it is a directory.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
      if (pos != path.size() && !IsSeparator(path[pos])) continue;
      const std::string prefix = path.substr(0, pos);
      if (prefix.back() == ':' || IsDirectory(prefix)) continue;
      if (!CreateDirectoryA(prefix.c_str(), nullptr) && !IsDirectory(prefix)) {
        // Parts of a UNC root ("\\server", "\\server\share") cannot be created; go on to the next.
        if (prefix.size() >= 2 && IsSeparator(prefix[0]) && IsSeparator(prefix[1])) continue;
        return OutputStatus::cannot_create;
      }
    }
    return IsDirectory(path) ? OutputStatus::ok : OutputStatus::cannot_create;
  }

  OutputStatus CreateTemporary(const std::string& directory, const std::string& final_path,
                          std::unique_ptr<OutputFile>& out) override {
    // GetTempFileName creates a new, empty, uniquely named file in the target directory, so the
    // rename at the end stays on one volume.
    char temp[MAX_PATH + 1] = {};
    if (GetTempFileNameA(directory.c_str(), "ace", 0, temp) == 0) {
      return GetLastError() == ERROR_DISK_FULL ? OutputStatus::disk_full : OutputStatus::cannot_create;
    }
    const HANDLE handle =
        CreateFileA(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      DeleteFileA(temp);
      return OutputStatus::cannot_create;
    }
    out = std::make_unique<WinOutputFile>(handle, temp, final_path);
    return OutputStatus::ok;
  }
};

}  // namespace

std::unique_ptr<OutputTree> MakeFileSystemOutputTree() { return std::make_unique<WinOutputTree>(); }

}  // namespace orvex::unace

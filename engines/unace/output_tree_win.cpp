// The output tree on Windows, through the ANSI file functions (paths come from the caller as
// ANSI strings and are used unchanged).
#include <windows.h>

#include <optional>

#include "dos_attributes.hpp"
#include "dos_time.hpp"
#include "output_tree.hpp"
#include "temporary_name.hpp"

namespace orvex::unace {
namespace {

// The recorded wall-clock time as an instant, under the daylight-saving rule the local time zone
// has for that date (TzSpecificLocalTimeToSystemTime), not under the bias of the day of
// extraction as LocalFileTimeToFileTime would: the instant then does not depend on the season
// the release is installed in. A time in the hour skipped in spring or repeated in autumn
// takes the instant the system chooses, at most an hour from the intended one.
std::optional<FILETIME> RecordedTime(std::uint32_t dos_time) {
  const std::optional<ace::CivilTime> civil = ace::DecodeDosTime(dos_time);
  if (!civil) return std::nullopt;
  SYSTEMTIME local = {};
  local.wYear = static_cast<WORD>(civil->year);
  local.wMonth = static_cast<WORD>(civil->month);
  local.wDay = static_cast<WORD>(civil->day);
  local.wHour = static_cast<WORD>(civil->hour);
  local.wMinute = static_cast<WORD>(civil->minute);
  local.wSecond = static_cast<WORD>(civil->second);
  SYSTEMTIME utc = {};
  FILETIME when = {};
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &when)) {
    return std::nullopt;
  }
  return when;
}

// Creation and access times stay the moment of extraction; the modification time is recorded.
void SetRecordedTime(HANDLE handle, std::uint32_t dos_time) {
  const std::optional<FILETIME> when = RecordedTime(dos_time);
  if (when) SetFileTime(handle, nullptr, nullptr, &*when);
}

DWORD FileAttributesOf(std::uint32_t recorded) {
  const DWORD kept = recorded & ace::kRestoredAttributes;
  return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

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
    if (!committed_) {
      // A read-only temporary file (its rename failed) cannot be deleted as it is.
      SetFileAttributesA(temp_path_.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(temp_path_.c_str());
    }
  }

  OutputStatus Write(std::span<const std::uint8_t> data) override {
    while (!data.empty()) {
      DWORD written = 0;
      if (!WriteFile(handle_, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) || written == 0) {
        const DWORD error = GetLastError();
        return (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) ? OutputStatus::DiskFull
                                                                              : OutputStatus::WriteError;
      }
      data = data.subspan(written);
    }
    return OutputStatus::Ok;
  }

  OutputStatus Commit(const EntryStamp& stamp) override {
    SetRecordedTime(handle_, stamp.dos_time);
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) return OutputStatus::WriteError;
    // A read-only file or a directory under the final name stays as it is. Windows' MoveFileEx
    // refuses to replace either; Wine's replaces a read-only file, so it is checked first.
    const DWORD existing = GetFileAttributesA(final_path_.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
      return OutputStatus::CannotReplace;
    }
    // Set on the complete file before it takes its name, so that the name never shows a file
    // without them; a read-only file can still be renamed.
    SetFileAttributesA(temp_path_.c_str(), FileAttributesOf(stamp.attributes));
    if (!MoveFileExA(temp_path_.c_str(), final_path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      return Exists(final_path_) ? OutputStatus::CannotReplace : OutputStatus::CannotCreate;
    }
    committed_ = true;
    return OutputStatus::Ok;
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
    if (IsDirectory(path)) return OutputStatus::Ok;
    // Create each prefix after the root ("C:\", "\\server\share\") in turn; CreateDirectory on a
    // prefix that exists fails with ERROR_ALREADY_EXISTS, which is fine when it is a directory.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
      if (pos != path.size() && !IsSeparator(path[pos])) continue;
      const std::string prefix = path.substr(0, pos);
      if (prefix.back() == ':' || IsDirectory(prefix)) continue;
      if (!CreateDirectoryA(prefix.c_str(), nullptr) && !IsDirectory(prefix)) {
        // Parts of a UNC root ("\\server", "\\server\share") cannot be created; go on to the next.
        if (prefix.size() >= 2 && IsSeparator(prefix[0]) && IsSeparator(prefix[1])) continue;
        return OutputStatus::CannotCreate;
      }
    }
    return IsDirectory(path) ? OutputStatus::Ok : OutputStatus::CannotCreate;
  }

  OutputStatus CreateTemporary(const std::string& directory, const std::string& final_path,
                          std::unique_ptr<OutputFile>& out) override {
    // The temporary file lies in the target directory, so the rename at the end stays on one
    // volume; its name follows from the final name (temporary_name.hpp).
    const std::string temp = TemporaryNameFor(directory, final_path, '\\');
    // A partial file may have been left read-only (killed between the attributes and the rename).
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    const HANDLE handle =
        CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      return GetLastError() == ERROR_DISK_FULL ? OutputStatus::DiskFull : OutputStatus::CannotCreate;
    }
    out = std::make_unique<WinOutputFile>(handle, temp, final_path);
    return OutputStatus::Ok;
  }

  void StampDirectory(const std::string& path, const EntryStamp& stamp) override {
    // FILE_FLAG_BACKUP_SEMANTICS opens a directory; writing its attributes is all that is asked.
    const HANDLE handle = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      SetRecordedTime(handle, stamp.dos_time);
      CloseHandle(handle);
    }
    // Read-only on a directory protects nothing on Windows: Explorer takes it as the mark of a
    // customised folder and reads its desktop.ini. Set from an archive it would only send
    // Explorer looking for one, and tools that take it for protection astray. Hidden, system
    // and archive are kept.
    SetFileAttributesA(path.c_str(), FileAttributesOf(stamp.attributes & ~ace::kAttrReadOnly));
  }
};

}  // namespace

std::unique_ptr<OutputTree> MakeFileSystemOutputTree() { return std::make_unique<WinOutputTree>(); }

}  // namespace orvex::unace

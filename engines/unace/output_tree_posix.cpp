// The output tree on a POSIX file system (native acetool and its tests).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <optional>

#include "dos_attributes.hpp"
#include "dos_time.hpp"
#include "output_tree.hpp"
#include "temporary_name.hpp"

namespace orvex::unace {
namespace {

// The recorded wall-clock time as an instant, under the daylight-saving rule in force on that
// date in the local time zone (mktime with tm_isdst -1), as ls shows times: the file then reads
// what the archive lists whatever the season of extraction. A time in the hour skipped in spring
// reads an hour later (02:30 becomes 03:30); one in the hour repeated in autumn takes one of its
// two instants (glibc: the later, in standard time).
std::optional<timespec> RecordedTime(std::uint32_t dos_time) {
  const std::optional<ace::CivilTime> civil = ace::DecodeDosTime(dos_time);
  if (!civil) return std::nullopt;
  std::tm local{};
  local.tm_year = civil->year - 1900;
  local.tm_mon = civil->month - 1;
  local.tm_mday = civil->day;
  local.tm_hour = civil->hour;
  local.tm_min = civil->minute;
  local.tm_sec = civil->second;
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return timespec{t, 0};
}

// Access time as it is, modification time as recorded.
void SetRecordedTime(int fd, const char* path, std::uint32_t dos_time) {
  const std::optional<timespec> when = RecordedTime(dos_time);
  if (!when) return;
  const timespec times[2] = {{0, UTIME_OMIT}, *when};
  if (fd >= 0) {
    futimens(fd, times);
  } else {
    utimensat(AT_FDCWD, path, times, 0);
  }
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string temp_path, std::string final_path)
      : fd_(fd), temp_path_(std::move(temp_path)), final_path_(std::move(final_path)) {}

  ~PosixOutputFile() override {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(temp_path_.c_str());
  }

  OutputStatus Write(std::span<const std::uint8_t> data) override {
    while (!data.empty()) {
      const ssize_t n = write(fd_, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return (errno == ENOSPC || errno == EDQUOT) ? OutputStatus::DiskFull : OutputStatus::WriteError;
      }
      data = data.subspan(static_cast<size_t>(n));
    }
    return OutputStatus::Ok;
  }

  OutputStatus Commit(const EntryStamp& stamp) override {
    SetRecordedTime(fd_, nullptr, stamp.dos_time);
    // Read-only is the one attribute with a POSIX meaning: no write bits. Hidden, system and
    // archive have none.
    struct stat st {};
    if ((stamp.attributes & ace::kAttrReadOnly) != 0 && fstat(fd_, &st) == 0) {
      fchmod(fd_, st.st_mode & 07555);
    }
    // close() can report a delayed write failure (for example on a full network drive).
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return errno == ENOSPC ? OutputStatus::DiskFull : OutputStatus::WriteError;
    if (IsDirectory(final_path_)) return OutputStatus::CannotReplace;
    if (rename(temp_path_.c_str(), final_path_.c_str()) != 0) {
      return (errno == EACCES || errno == EPERM || errno == EISDIR || errno == ENOTEMPTY || errno == EBUSY)
                 ? OutputStatus::CannotReplace
                 : OutputStatus::CannotCreate;
    }
    committed_ = true;
    return OutputStatus::Ok;
  }

 private:
  int fd_;
  std::string temp_path_;
  std::string final_path_;
  bool committed_ = false;
};

class PosixOutputTree final : public OutputTree {
 public:
  char Separator() const override { return '/'; }

  OutputStatus MakeDirectories(const std::string& path) override {
    if (IsDirectory(path)) return OutputStatus::Ok;
    // Create each prefix in turn; a prefix that exists as a file stops the walk.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
      if (pos != path.size() && path[pos] != '/') continue;
      const std::string prefix = path.substr(0, pos);
      if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return OutputStatus::CannotCreate;
    }
    return IsDirectory(path) ? OutputStatus::Ok : OutputStatus::CannotCreate;
  }

  OutputStatus CreateTemporary(const std::string& directory, const std::string& final_path,
                          std::unique_ptr<OutputFile>& out) override {
    // In the target directory, so the rename at the end stays on one file system; its name
    // follows from the final name (temporary_name.hpp). What lies under that name (a partial file
    // of a killed run, or a link someone put there) is removed, never followed, and the file is
    // then made anew: if anything takes the name in between, the entry fails instead.
    const std::string temp = TemporaryNameFor(directory, final_path, '/');
    struct stat existing{};
    if (lstat(temp.c_str(), &existing) == 0) {
      if (S_ISDIR(existing.st_mode) || unlink(temp.c_str()) != 0) return OutputStatus::CannotCreate;
    }
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno == ENOSPC ? OutputStatus::DiskFull : OutputStatus::CannotCreate;
    out = std::make_unique<PosixOutputFile>(fd, temp, final_path);
    return OutputStatus::Ok;
  }

  // Directories keep their write bits whatever the archive says: the read-only flag of a DOS
  // directory never kept files out of it, while a POSIX directory without write bits refuses
  // new files and the removal of its own.
  void StampDirectory(const std::string& path, const EntryStamp& stamp) override {
    SetRecordedTime(-1, path.c_str(), stamp.dos_time);
  }
};

}  // namespace

std::unique_ptr<OutputTree> MakeFileSystemOutputTree() { return std::make_unique<PosixOutputTree>(); }

}  // namespace orvex::unace

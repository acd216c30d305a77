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
void SetRecordedTime(int fd, std::uint32_t dos_time) {
  const std::optional<timespec> when = RecordedTime(dos_time);
  if (!when) return;
  const timespec times[2] = {{0, UTIME_OMIT}, *when};
  futimens(fd, times);
}

// A descriptor closed however the function ends.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(-1); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  int get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The destination and any missing parents of it, made as the caller named them (links followed:
// the destination is the caller's choice).
bool MakeDestination(const std::string& path) {
  if (IsDirectory(path)) return true;
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    const std::string prefix = path.substr(0, pos);
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return IsDirectory(path);
}

// Opens the folder `place` names: the destination as it leads, then each component below it
// without following a link (O_NOFOLLOW refuses one in the last place of each step), made first
// when `make` is set. Holding each folder open while the next is looked up in it, a name
// swapped for a link after it was checked is never used.
OutputStatus OpenFolder(const TreePlace& place, bool make, Descriptor& out) {
  const std::string& destination = place.destination.empty() ? std::string(".") : place.destination;
  if (make && !MakeDestination(destination)) return OutputStatus::CannotCreate;
  Descriptor folder(open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return OutputStatus::CannotCreate;
  for (const std::string& name : place.below) {
    if (make && mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) return OutputStatus::CannotCreate;
    Descriptor next(openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0) {
      struct stat st {};
      const bool link = fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
      return link ? OutputStatus::PassesLink : OutputStatus::CannotCreate;
    }
    folder = std::move(next);
  }
  out = std::move(folder);
  return OutputStatus::Ok;
}

class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(Descriptor folder, int fd, std::string temp_name, std::string final_name)
      : folder_(std::move(folder)), fd_(fd), temp_name_(std::move(temp_name)), final_name_(std::move(final_name)) {}

  ~PosixOutputFile() override {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlinkat(folder_.get(), temp_name_.c_str(), 0);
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
    SetRecordedTime(fd_, stamp.dos_time);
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
    // A link under the final name is replaced, never followed (rename acts on the name itself).
    struct stat existing {};
    if (fstatat(folder_.get(), final_name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode)) {
      return OutputStatus::CannotReplace;
    }
    if (renameat(folder_.get(), temp_name_.c_str(), folder_.get(), final_name_.c_str()) != 0) {
      return (errno == EACCES || errno == EPERM || errno == EISDIR || errno == ENOTEMPTY || errno == EBUSY)
                 ? OutputStatus::CannotReplace
                 : OutputStatus::CannotCreate;
    }
    committed_ = true;
    return OutputStatus::Ok;
  }

 private:
  Descriptor folder_;
  int fd_;
  std::string temp_name_;
  std::string final_name_;
  bool committed_ = false;
};

class PosixOutputTree final : public OutputTree {
 public:
  OutputStatus MakeDirectories(const TreePlace& folder) override {
    Descriptor opened;
    return OpenFolder(folder, true, opened);
  }

  OutputStatus CreateTemporary(const TreePlace& folder, const std::string& temporary_name,
                               const std::string& final_name, std::unique_ptr<OutputFile>& out) override {
    Descriptor opened;
    const OutputStatus status = OpenFolder(folder, false, opened);
    if (status != OutputStatus::Ok) return status;
    // In the target folder, so the rename at the end stays on one file system. What lies under
    // the name is removed, not followed, and the file is then made anew: if anything takes the
    // name in between, the entry fails instead.
    const char* temp = temporary_name.c_str();
    struct stat existing {};
    if (fstatat(opened.get(), temp, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(existing.st_mode)) return OutputStatus::NameTaken;
      if (unlinkat(opened.get(), temp, 0) != 0) return OutputStatus::CannotCreate;
    }
    const int fd = openat(opened.get(), temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) return OutputStatus::NameTaken;
      return errno == ENOSPC ? OutputStatus::DiskFull : OutputStatus::CannotCreate;
    }
    out = std::make_unique<PosixOutputFile>(std::move(opened), fd, temporary_name, final_name);
    return OutputStatus::Ok;
  }

  // Directories keep their write bits whatever the archive says: the read-only flag of a DOS
  // directory never kept files out of it, while a POSIX directory without write bits refuses
  // new files and the removal of its own.
  void StampDirectory(const TreePlace& folder, const EntryStamp& stamp) override {
    Descriptor opened;
    if (OpenFolder(folder, false, opened) == OutputStatus::Ok) SetRecordedTime(opened.get(), stamp.dos_time);
  }
};

}  // namespace

std::unique_ptr<OutputTree> MakeFileSystemOutputTree() { return std::make_unique<PosixOutputTree>(); }

}  // namespace orvex::unace

// The output tree on a POSIX file system (native acetool and its tests).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output_tree.hpp"

namespace orvex::unace {
namespace {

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
        return (errno == ENOSPC || errno == EDQUOT) ? OutputStatus::disk_full : OutputStatus::write_error;
      }
      data = data.subspan(static_cast<size_t>(n));
    }
    return OutputStatus::ok;
  }

  OutputStatus Commit() override {
    // close() can report a delayed write failure (for example on a full network drive).
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return errno == ENOSPC ? OutputStatus::disk_full : OutputStatus::write_error;
    if (IsDirectory(final_path_)) return OutputStatus::cannot_replace;
    if (rename(temp_path_.c_str(), final_path_.c_str()) != 0) {
      return (errno == EACCES || errno == EPERM || errno == EISDIR || errno == ENOTEMPTY || errno == EBUSY)
                 ? OutputStatus::cannot_replace
                 : OutputStatus::cannot_create;
    }
    committed_ = true;
    return OutputStatus::ok;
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
    if (IsDirectory(path)) return OutputStatus::ok;
    // Create each prefix in turn; a prefix that exists as a file stops the walk.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
      if (pos != path.size() && path[pos] != '/') continue;
      const std::string prefix = path.substr(0, pos);
      if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return OutputStatus::cannot_create;
    }
    return IsDirectory(path) ? OutputStatus::ok : OutputStatus::cannot_create;
  }

  OutputStatus CreateTemporary(const std::string& directory, const std::string& final_path,
                          std::unique_ptr<OutputFile>& out) override {
    std::string temp = directory;
    if (!temp.empty() && temp.back() != '/') temp += '/';
    temp += ".acetmp-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return errno == ENOSPC ? OutputStatus::disk_full : OutputStatus::cannot_create;
    // mkstemp makes the file private (0600); extracted files get the usual umask-based mode.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    out = std::make_unique<PosixOutputFile>(fd, std::move(temp), final_path);
    return OutputStatus::ok;
  }
};

}  // namespace

std::unique_ptr<OutputTree> MakeFileSystemOutputTree() { return std::make_unique<PosixOutputTree>(); }

}  // namespace orvex::unace

// Native build: the extraction session runs in-process over files.
#include "archive_access.hpp"
#include "extract_session.hpp"
#include "file_source.hpp"

namespace acetool {
namespace {

class SessionEvents final : public orvex::unace::SessionCallbacks {
 public:
  explicit SessionEvents(ArchiveEvents& events) : events_(events) {}
  bool OnVolume(const std::string& path, int mode) override {
    events_.OnVolume(path, mode);
    return true;
  }
  bool OnData(std::span<const std::uint8_t> piece) override {
    events_.OnData(piece.size());
    return true;
  }

 private:
  ArchiveEvents& events_;
};

class NativeArchiveAccess final : public ArchiveAccess {
 public:
  explicit NativeArchiveAccess(ArchiveEvents& events) : callbacks_(events) {}

  int Open(const std::string& path) override {
    if (path.empty()) return orvex::unace::code::kNotFound;
    return orvex::unace::ExtractSession::Open(std::make_unique<orvex::ace::FileVolumeSet>(path),
                                              orvex::unace::MakeFileSystemOutputTree(), &callbacks_, session_);
  }

  int ReadHeader(EntryRecord& entry) override {
    const int result = session_->ReadHeader();
    if (result == orvex::unace::code::kNextEntry) {
      const orvex::ace::EntryInfo& info = session_->Entry();
      entry.volume = info.volume_path;
      entry.name = info.name;
      entry.size = static_cast<std::int64_t>(info.unpacked_size);
      entry.dos_time = info.dos_time;
      entry.directory = info.is_directory;
      entry.encrypted = info.is_encrypted;
    }
    return result;
  }

  int Process(orvex::unace::Operation operation, const std::string& destination) override {
    return session_->Process(operation, destination);
  }

 private:
  SessionEvents callbacks_;
  std::unique_ptr<orvex::unace::ExtractSession> session_;
};

}  // namespace

std::unique_ptr<ArchiveAccess> MakeArchiveAccess(ArchiveEvents& events, std::string& /*error*/) {
  return std::make_unique<NativeArchiveAccess>(events);
}

}  // namespace acetool

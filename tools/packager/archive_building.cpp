#include "archive_building.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ace/ace_writer.hpp"
#include "ace/file_source.hpp"
#include "ace/memory_io.hpp"
#include "file_bytes.hpp"
#include "pack_error.hpp"
#include "pack_members.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

namespace {

// The writer's volumes as staged files, so that they get their final names only when the whole
// release is complete. Keeps the system's reason for a failure, which is better than the
// writer's own code for the message.
class StagedVolumeTarget : public ace::VolumeTarget {
 public:
  StagedVolumeTarget(StagedOutput& output, fs::path first_volume)
      : output_(output), first_volume_(std::move(first_volume)) {}
  ~StagedVolumeTarget() override {
    if (file_) std::fclose(file_);
  }

  ace::Result OpenVolume(unsigned index) override {
    const std::string name = ace::VolumePath(first_volume_, index).filename().string();
    names.push_back(name);
    path_ = output_.stage(name);
    file_ = std::fopen(path_.string().c_str(), "wb+");
    return file_ ? ace::Result::Ok : fail();
  }
  ace::Result Append(std::span<const std::uint8_t> data) override {
    if (!SeekToEnd()) return fail();
    return write(data);
  }
  ace::Result Overwrite(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    if (!SeekTo(offset)) return fail();
    return write(data);
  }
  ace::Result CloseVolume() override {
    const int closed = std::fclose(file_);
    file_ = nullptr;
    return closed == 0 ? ace::Result::Ok : fail();
  }

  std::vector<std::string> names;  // final names of the volumes opened so far
  std::string failure;             // the path and reason of the first failure, if any

 private:
  // 64-bit offsets: a volume may pass 2 GiB when the release is not split.
  bool SeekTo(std::uint64_t offset) {
#ifdef _WIN32
    return _fseeki64(file_, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
  }
  bool SeekToEnd() {
#ifdef _WIN32
    return _fseeki64(file_, 0, SEEK_END) == 0;
#else
    return fseeko(file_, 0, SEEK_END) == 0;
#endif
  }
  ace::Result write(std::span<const std::uint8_t> data) {
    if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) return fail();
    return ace::Result::Ok;
  }
  ace::Result fail() {
    const int error = errno;
    if (failure.empty()) failure = "cannot write " + path_.string() + ": " + std::strerror(error);
    return error == ENOSPC ? ace::Result::DiskFull : ace::Result::WriteError;
  }

  StagedOutput& output_;
  fs::path first_volume_;
  fs::path path_;
  std::FILE* file_ = nullptr;
};

void check(ace::Result result, const std::string& what, const std::string& target_failure = "") {
  if (result == ace::Result::Ok) return;
  if (!target_failure.empty()) throw PackError(PackErrorKind::OutputNotWritable, target_failure);
  if (result == ace::Result::ReadError) {
    throw PackError(PackErrorKind::UnreadableInput, what + ": the file could not be read");
  }
  throw PackError(PackErrorKind::ArchiveFailed, what + ": " + std::string(ace::Describe(result)));
}

}  // namespace

std::vector<std::uint8_t> BuildPayloadArchive(const std::vector<PayloadFile>& files) {
  ace::MemoryVolumeTarget target;
  ace::Writer writer(target, ace::WriterOptions{});
  for (const PayloadFile& file : files) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file.source);
    std::error_code ec;
    const std::uint32_t time = DosTimeOf(fs::last_write_time(file.source, ec));
    check(writer.AddFile(file.stored_name, bytes, time),
          "cannot add " + file.source.string() + " to the payload");
  }
  check(writer.Finish(), "cannot finish the payload archive");
  if (target.volumes.size() != 1) {
    throw PackError(PackErrorKind::ArchiveFailed, "the payload archive came out as " +
                                                       std::to_string(target.volumes.size()) +
                                                       " volumes instead of one");
  }
  return std::move(target.volumes.front());
}

std::vector<std::string> WriteReleaseArchive(const std::vector<GameEntry>& entries, const std::string& archive_name,
                                               const PackOptions& options, StagedOutput& output) {
  StagedVolumeTarget target(output, output.folder() / (archive_name + ".ace"));
  ace::WriterOptions settings;
  settings.volume_size = options.volume_size;
  settings.compress = options.method != 0;
  settings.level = options.method == 5 ? 5 : 1;
  settings.solid = options.solid;
  settings.dictionary_bits = options.dictionary_bits;
  std::vector<packing::MemberInput> members;
  for (const GameEntry& entry : entries) {
    packing::MemberInput member;
    member.stored_name = entry.stored_name;
    member.source = entry.source;
    member.directory = entry.is_directory;
    member.dos_time = entry.dos_time;
    member.attributes = entry.is_directory ? 0x10 : 0x20;
    if (!entry.is_directory) {
      std::error_code ec;
      member.size = fs::file_size(entry.source, ec);
      if (ec) throw PackError(PackErrorKind::UnreadableInput, "cannot read " + entry.source.string() + ": " + ec.message());
    }
    members.push_back(std::move(member));
  }
  ace::Writer writer(target, settings);
  packing::PackSettings packing;
  packing.threads = options.threads;
  packing.scratch_folder = output.folder();
  packing.progress = options.progress;
  const packing::PackOutcome outcome = packing::PackMembers(writer, settings, members, packing);
  if (outcome.result != ace::Result::Ok) {
    const fs::path& source = entries[outcome.failed_member].source;
    if (!outcome.open_error.empty()) {
      throw PackError(PackErrorKind::UnreadableInput, "cannot read " + source.string() + ": " + outcome.open_error);
    }
    check(outcome.result, "cannot add " + source.string() + " to the release archive", target.failure);
  }
  check(writer.Finish(), "cannot finish the release archive", target.failure);
  return target.names;
}

}  // namespace orvex::pack

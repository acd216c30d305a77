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

namespace orvex::pack {

namespace fs = std::filesystem;

namespace {

// A file read front to back as the writer's input.
// A file read front to back as the writer's input, counted on the progress line.
class FileSource : public ace::ByteSource {
 public:
  FileSource(const fs::path& path, progress::ProgressLine* progress)
      : file_(std::fopen(path.string().c_str(), "rb")), progress_(progress) {}
  ~FileSource() override {
    if (file_) std::fclose(file_);
  }
  bool is_open() const { return file_ != nullptr; }
  ace::Result Read(std::span<std::uint8_t> out, std::size_t& got) override {
    got = std::fread(out.data(), 1, out.size(), file_);
    if (progress_) progress_->Advance(got);
    return std::ferror(file_) ? ace::Result::ReadError : ace::Result::Ok;
  }

 private:
  std::FILE* file_;
  progress::ProgressLine* progress_;
};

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
    if (std::fseek(file_, 0, SEEK_END) != 0) return fail();
    return write(data);
  }
  ace::Result Overwrite(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return fail();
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
  if (!target_failure.empty()) throw PackError(PackErrorKind::kOutputNotWritable, target_failure);
  if (result == ace::Result::ReadError) {
    throw PackError(PackErrorKind::kUnreadableInput, what + ": the file could not be read");
  }
  throw PackError(PackErrorKind::kArchiveFailed, what + ": " + std::string(ace::Describe(result)));
}

}  // namespace

std::vector<std::uint8_t> build_payload_archive(const std::vector<PayloadFile>& files) {
  ace::MemoryVolumeTarget target;
  ace::Writer writer(target, ace::WriterOptions{});
  for (const PayloadFile& file : files) {
    const std::vector<std::uint8_t> bytes = read_file_bytes(file.source);
    std::error_code ec;
    const std::uint32_t time = dos_time_of(fs::last_write_time(file.source, ec));
    check(writer.AddFile(file.stored_name, bytes, time),
          "cannot add " + file.source.string() + " to the payload");
  }
  check(writer.Finish(), "cannot finish the payload archive");
  if (target.volumes.size() != 1) {
    throw PackError(PackErrorKind::kArchiveFailed, "the payload archive came out as " +
                                                       std::to_string(target.volumes.size()) +
                                                       " volumes instead of one");
  }
  return std::move(target.volumes.front());
}

std::vector<std::string> write_release_archive(const std::vector<GameEntry>& entries, const std::string& archive_name,
                                               const PackOptions& options, StagedOutput& output) {
  StagedVolumeTarget target(output, output.folder() / (archive_name + ".ace"));
  ace::WriterOptions settings;
  settings.volume_size = options.volume_size;
  settings.compress = options.method != 0;
  settings.level = options.method == 5 ? 5 : 1;
  settings.solid = options.solid;
  settings.dictionary_bits = options.dictionary_bits;
  ace::Writer writer(target, settings);
  progress::ProgressLine* progress = options.progress;
  for (const GameEntry& entry : entries) {
    const std::string what = "cannot add " + entry.source.string() + " to the release archive";
    if (entry.is_directory) {
      check(writer.AddDirectory(entry.stored_name, entry.dos_time), what, target.failure);
      continue;
    }
    std::error_code ec;
    const std::uint64_t size = fs::file_size(entry.source, ec);
    FileSource source(entry.source, progress);
    if (progress) progress->StartItem(entry.stored_name, size);
    if (ec || !source.is_open()) {
      throw PackError(PackErrorKind::kUnreadableInput,
                      "cannot read " + entry.source.string() + ": " + std::strerror(errno));
    }
    check(writer.AddFile(entry.stored_name, size, source, entry.dos_time), what, target.failure);
  }
  check(writer.Finish(), "cannot finish the release archive", target.failure);
  return target.names;
}

}  // namespace orvex::pack

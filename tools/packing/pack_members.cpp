#include "pack_members.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ace/file_source.hpp"
#include "ace/parallel_packing.hpp"
#include "thread_platform.hpp"

namespace orvex::packing {
namespace {

class FileSource final : public ace::ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  ~FileSource() override { std::fclose(file_); }
  ace::Result Read(std::span<std::uint8_t> out, std::size_t& got) override {
    got = std::fread(out.data(), 1, out.size(), file_);
    return std::ferror(file_) ? ace::Result::ReadError : ace::Result::Ok;
  }

 private:
  std::FILE* file_;
};

// Opens a member's file, keeping the system's reason when it cannot.
ace::Result Open(const MemberInput& member, std::unique_ptr<ace::ByteSource>& out, std::string& error) {
  std::FILE* file = std::fopen(member.source.string().c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return ace::Result::ReadError;
  }
  out = std::make_unique<FileSource>(file);
  return ace::Result::Ok;
}

class Counted final : public ace::ByteSource {
 public:
  Counted(ace::ByteSource& inner, progress::ProgressLine* progress) : inner_(inner), progress_(progress) {}
  ace::Result Read(std::span<std::uint8_t> out, std::size_t& got) override {
    const ace::Result r = inner_.Read(out, got);
    if (progress_) progress_->Advance(got);
    return r;
  }

 private:
  ace::ByteSource& inner_;
  progress::ProgressLine* progress_;
};

PackOutcome PackInOrder(ace::Writer& writer, const std::vector<MemberInput>& members, progress::ProgressLine* progress) {
  PackOutcome outcome;
  for (std::size_t i = 0; i < members.size() && outcome.result == ace::Result::Ok; ++i) {
    const MemberInput& member = members[i];
    outcome.failed_member = i;
    if (member.directory) {
      outcome.result = writer.AddDirectory(member.stored_name, member.dos_time, member.attributes);
      continue;
    }
    std::unique_ptr<ace::ByteSource> source;
    outcome.result = Open(member, source, outcome.open_error);
    if (outcome.result != ace::Result::Ok) break;
    if (progress) progress->StartItem(member.stored_name, member.size);
    Counted counted(*source, progress);
    outcome.result = writer.AddFile(member.stored_name, member.size, counted, member.dos_time, member.attributes);
  }
  if (outcome.result == ace::Result::Ok) outcome.failed_member = 0;
  return outcome;
}

}  // namespace

unsigned ThreadsFor(unsigned requested) { return requested == 0 ? ProcessorCount() : requested; }

PackOutcome PackMembers(ace::Writer& writer, const ace::WriterOptions& options, const std::vector<MemberInput>& members,
                        const PackSettings& settings) {
  const unsigned threads = ThreadsFor(settings.threads);
  if (threads <= 1 || options.solid) return PackInOrder(writer, members, settings.progress);

  std::vector<std::string> open_errors(members.size());  // each written by the worker of its member
  std::vector<ace::PackJob> jobs;
  jobs.reserve(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const MemberInput& member = members[i];
    ace::PackJob job;
    job.stored_name = member.stored_name;
    job.directory = member.directory;
    job.size = member.size;
    job.dos_time = member.dos_time;
    job.attributes = member.attributes;
    job.open = [&member, &error = open_errors[i]](std::unique_ptr<ace::ByteSource>& out) {
      return Open(member, out, error);
    };
    jobs.push_back(std::move(job));
  }
  ace::FolderScratchSpace scratch(settings.scratch_folder);
  ace::ParallelPacking packing;
  packing.threads = threads;
  // Enough for members to wait while a large one is written; beyond it they go to scratch files.
  packing.memory_limit = std::size_t{64} << 20;
  packing.scratch = settings.scratch_folder.empty() ? nullptr : &scratch;
  progress::ProgressLine* progress = settings.progress;
  if (progress) {
    packing.started = [&](std::size_t index) {
      if (!members[index].directory) progress->StartItem(members[index].stored_name, members[index].size);
    };
    packing.read = [progress](std::uint64_t bytes) { progress->Advance(bytes); };
  }
  ThreadPlatform platform;
  PackOutcome outcome;
  outcome.result = ace::PackInParallel(writer, options, jobs, platform, packing, outcome.failed_member);
  if (outcome.result != ace::Result::Ok) outcome.open_error = open_errors[outcome.failed_member];
  return outcome;
}

}  // namespace orvex::packing

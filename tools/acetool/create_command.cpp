#include "create_command.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "ace_writer.hpp"
#include "exit_codes.hpp"
#include "file_source.hpp"
#include "pack_members.hpp"
#include "progress_line.hpp"
#include "safe_name.hpp"
#include "source_facts.hpp"

namespace acetool {
namespace {

namespace fs = std::filesystem;
using orvex::ace::Result;

// One file or directory to store, in archive order.
struct Member {
  fs::path source;
  std::string stored_name;  // '\' separators
  bool directory = false;
  std::uint64_t size = 0;
  SourceFacts facts;
};

struct CreateFailure {
  int exit_code = kSuccess;
  std::string message;
};

class MemberCollector {
 public:
  explicit MemberCollector(fs::path archive) : archive_(std::move(archive)) {}

  // Adds `input` and, for a directory, everything below it in name order.
  bool Collect(const std::string& input, CreateFailure& failure) {
    std::error_code ec;
    const fs::path path(input);
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
      failure = {kNotFound, input + ": no such file or directory"};
      return false;
    }
    // "dir" stores "dir\..."; ".", ".." and "/" store what they contain, without a prefix.
    fs::path base = path.filename();
    if (base.empty()) base = path.parent_path().filename();
    const bool contents_only = base.empty() || base == "." || base == "..";
    return Add(path, contents_only ? std::string() : base.string(), failure);
  }

  std::vector<Member> members;

 private:
  bool Add(const fs::path& path, const std::string& stored, CreateFailure& failure) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) {
      failure = {kCannotRead, path.string() + ": " + ec.message()};
      return false;
    }
    if (fs::is_regular_file(status)) {
      // The archive being written is never stored inside itself.
      if (fs::exists(archive_, ec) && fs::equivalent(path, archive_, ec)) return true;
      Member member{path, stored, false, fs::file_size(path, ec), {}};
      if (ec) {
        failure = {kCannotRead, path.string() + ": " + ec.message()};
        return false;
      }
      return ReadFacts(member, failure) && Push(std::move(member), failure);
    }
    if (!fs::is_directory(status)) {
      std::fprintf(stderr, "acetool: %s: not a regular file or directory, passed over\n", path.string().c_str());
      return true;
    }
    if (!stored.empty()) {
      Member member{path, stored, true, 0, {}};
      if (!ReadFacts(member, failure) || !Push(std::move(member), failure)) return false;
    }
    // A symbolic link to a directory is stored as a directory but not followed: it could loop.
    if (fs::is_symlink(fs::symlink_status(path, ec))) return true;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) children.push_back(it->path());
    if (ec) {
      failure = {kCannotRead, path.string() + ": " + ec.message()};
      return false;
    }
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children) {
      const std::string name = child.filename().string();
      if (!Add(child, stored.empty() ? name : stored + "\\" + name, failure)) return false;
    }
    return true;
  }

  bool ReadFacts(Member& member, CreateFailure& failure) {
    std::string error;
    if (ReadSourceFacts(member.source, member.directory, member.facts, error)) return true;
    failure = {kCannotRead, member.source.string() + ": " + error};
    return false;
  }

  bool Push(Member member, CreateFailure& failure) {
    // Only names that every extractor of ours accepts are stored.
    const orvex::ace::SafeName safe = orvex::ace::SafeNameOf(member.stored_name);
    if (!safe.ok()) {
      failure = {kBadInputName, member.source.string() + ": cannot be stored: " + orvex::ace::describe(safe.verdict)};
      return false;
    }
    members.push_back(std::move(member));
    return true;
  }

  fs::path archive_;
};

CreateFailure WriteFailure(Result result, const std::string& what) {
  switch (result) {
    case Result::ReadError: return {kCannotRead, what + ": read error"};
    case Result::OpenError:
    case Result::WriteError: return {kOutputFailed, what + ": cannot write the archive"};
    case Result::DiskFull: return {kOutputFailed, what + ": the disk is full"};
    case Result::InvalidArgument: return {kBadInputName, what + ": cannot be stored (its name, or its size changed while reading)"};
    case Result::OutOfMemory: return {kInternal, what + ": not enough memory"};
    default: return {kInternal, what + ": " + std::string(orvex::ace::Describe(result))};
  }
}

}  // namespace

int RunCreateCommand(const CommandLine& command) {
  MemberCollector collector{fs::path(command.archive)};
  CreateFailure failure;
  for (const std::string& input : command.inputs) {
    if (!collector.Collect(input, failure)) {
      std::fprintf(stderr, "acetool: %s\n", failure.message.c_str());
      return failure.exit_code;
    }
  }

  orvex::ace::WriterOptions options;
  options.compress = command.create.compress;
  options.level = command.create.level;
  options.solid = command.create.solid;
  options.dictionary_bits = command.create.dictionary_bits;
  options.volume_size = command.create.volume_size;
  options.dos_time = DosTimeNow();

  orvex::progress::ProgressLine progress(stderr, orvex::progress::StderrShowsProgress(command.quiet));
  std::uint64_t job_bytes = 0;
  for (const Member& member : collector.members) job_bytes += member.directory ? 0 : member.size;
  progress.SetTotal(job_bytes);
  orvex::ace::FileVolumeTarget target{fs::path(command.archive)};
  orvex::ace::Writer writer(target, options);
  std::vector<orvex::packing::MemberInput> inputs;
  std::uint64_t total = 0;
  for (const Member& member : collector.members) {
    inputs.push_back({member.stored_name, member.source, member.directory, member.directory ? 0 : member.size,
                      member.facts.dos_time, member.facts.attributes});
    total += inputs.back().size;
  }
  orvex::packing::PackSettings packing;
  packing.threads = command.create.threads;
  packing.scratch_folder = fs::absolute(fs::path(command.archive)).parent_path();
  packing.progress = &progress;
  const orvex::packing::PackOutcome outcome = orvex::packing::PackMembers(writer, options, inputs, packing);
  if (outcome.result != Result::Ok) {
    progress.Clear();
    const Member& member = collector.members[outcome.failed_member];
    if (!outcome.open_error.empty()) {
      std::fprintf(stderr, "acetool: %s: cannot open the file (%s)\n", member.source.string().c_str(),
                   outcome.open_error.c_str());
      return kCannotRead;
    }
    // Reading fails for the input file; writing fails for the archive.
    const bool input_failed = outcome.result == Result::ReadError || outcome.result == Result::InvalidArgument;
    failure = WriteFailure(outcome.result, input_failed ? member.source.string() : command.archive);
    std::fprintf(stderr, "acetool: %s\n", failure.message.c_str());
    return failure.exit_code;
  }
  const Result finished = writer.Finish();
  progress.Clear();
  if (finished != Result::Ok) {
    failure = WriteFailure(finished, command.archive);
    std::fprintf(stderr, "acetool: %s\n", failure.message.c_str());
    return failure.exit_code;
  }
  std::printf("%zu entries, %llu bytes stored in %s\n", collector.members.size(),
              static_cast<unsigned long long>(total), command.archive.c_str());
  return kSuccess;
}

}  // namespace acetool

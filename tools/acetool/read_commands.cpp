#include "read_commands.hpp"

#include <cstdio>
#include <optional>

#include "archive_access.hpp"
#include "dos_time.hpp"
#include "exit_codes.hpp"
#include "progress_line.hpp"
#include "safe_name.hpp"

namespace acetool {
namespace {

namespace code = orvex::unace::code;
using orvex::unace::Operation;

struct Failure {
  int exit_code;
  std::string message;
};

Failure OpenFailure(int status, const std::string& archive) {
  switch (status) {
    case code::kNotFound: return {kNotFound, archive + ": file not found"};
    case code::kCannotOpen: return {kCannotRead, archive + ": cannot open the file"};
    case code::kCannotRead: return {kCannotRead, archive + ": cannot read the file"};
    case code::kBrokenHeader: return {kDamaged, archive + ": the archive header is broken"};
    case code::kNotAce: return {kNotAce, archive + ": not an ACE archive"};
    case code::kNoMemory: return {kInternal, archive + ": not enough memory"};
  }
  return {kInternal, archive + ": cannot open the archive (result " + std::to_string(status) + ")"};
}

Failure ReadFailure(int status, const std::string& archive, const std::string& missing_volume) {
  switch (status) {
    case code::kNoVolume:
      if (!missing_volume.empty()) return {kMissingVolume, missing_volume + ": volume not found"};
      return {kCannotRead, archive + ": a volume cannot be opened"};
    case code::kReadError: return {kCannotRead, archive + ": read error (the archive may be truncated)"};
    case code::kBrokenHeader: return {kDamaged, archive + ": a header is broken"};
    case code::kNoMemory: return {kInternal, archive + ": not enough memory"};
  }
  return {kInternal, archive + ": cannot read the next header (result " + std::to_string(status) + ")"};
}

Failure EntryFailure(int status, const EntryRecord& entry, const std::string& missing_volume) {
  const std::string& name = entry.name;
  switch (status) {
    case code::kDiskFull: return {kOutputFailed, name + ": write error: the disk is full"};
    case code::kCannotCreate: {
      const orvex::ace::SafeName safe = orvex::ace::SafeNameOf(name);
      if (!safe.ok()) return {kUnsafeName, name + ": refused, " + orvex::ace::describe(safe.verdict)};
      if (!missing_volume.empty()) return {kMissingVolume, name + ": volume " + missing_volume + " not found"};
      return {kOutputFailed, name + ": cannot create the output file or its directory"};
    }
    case code::kReadError: return {kCannotRead, name + ": read error (the archive may be truncated)"};
    case code::kWriteError: return {kOutputFailed, name + ": write error"};
    case code::kCrcError: return {kDamaged, name + ": CRC error, the data is damaged"};
    case code::kCannotOverwrite: return {kOutputFailed, name + ": an existing file cannot be replaced"};
    case code::kEncrypted: return {kUnsupportedMember, name + ": encrypted, not extracted"};
    case code::kNotAceData: return {kUnsupportedMember, name + ": unknown compression method"};
    case code::kNoMemory: return {kInternal, name + ": not enough memory"};
  }
  return {kInternal, name + ": failed (result " + std::to_string(status) + ")"};
}

// DOS packed time as "YYYY-MM-DD hh:mm:ss" (the seconds are always even); a damaged or unset
// field shows as dashes of the same width.
std::string FormatDosTime(std::uint32_t packed) {
  const std::optional<orvex::ace::CivilTime> t = orvex::ace::DecodeDosTime(packed);
  if (!t) return "---------- --:--:--";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t->year, t->month, t->day, t->hour, t->minute,
                t->second);
  return text;
}

class ToolEvents final : public ArchiveEvents {
 public:
  explicit ToolEvents(orvex::progress::ProgressLine& progress) : progress_(progress) {}
  void OnVolume(const std::string& path, int mode) override {
    if (mode == 0) missing_volume = path;
  }
  void OnData(std::size_t bytes) override { progress_.Advance(bytes); }
  std::string missing_volume;

 private:
  orvex::progress::ProgressLine& progress_;
};

}  // namespace

int RunReadCommand(const CommandLine& command) {
  orvex::progress::ProgressLine progress(stderr, orvex::progress::StderrShowsProgress(command.quiet) &&
                                                      command.command != Command::List);
  ToolEvents events(progress);
  std::string error;
  std::unique_ptr<ArchiveAccess> access = MakeArchiveAccess(events, error);
  if (!access) {
    std::fprintf(stderr, "acetool: %s\n", error.c_str());
    return kNoLibrary;
  }
  const int opened = access->Open(command.archive);
  if (opened != code::kOpened) {
    const Failure failure = OpenFailure(opened, command.archive);
    std::fprintf(stderr, "acetool: %s\n", failure.message.c_str());
    return failure.exit_code;
  }

  int exit_code = kSuccess;
  unsigned entries = 0, failed = 0;
  std::uint64_t total_bytes = 0;
  EntryRecord entry;
  int read;
  while ((read = access->ReadHeader(entry)) == code::kNextEntry) {
    ++entries;
    total_bytes += static_cast<std::uint64_t>(entry.size);
    if (command.command == Command::List) {
      std::printf("%12lld  %s  %s%s%s\n", static_cast<long long>(entry.size), FormatDosTime(entry.dos_time).c_str(),
                  entry.name.c_str(), entry.directory ? "\\" : "", entry.encrypted ? "  (encrypted)" : "");
      continue;
    }
    progress.StartItem(entry.name, static_cast<std::uint64_t>(entry.size));
    const Operation operation = command.command == Command::Test ? Operation::Test : Operation::Extract;
    const int result = access->Process(operation, command.destination);
    progress.Clear();
    if (result != code::kOk) {
      const Failure failure = EntryFailure(result, entry, events.missing_volume);
      std::fprintf(stderr, "acetool: %s\n", failure.message.c_str());
      if (exit_code == kSuccess) exit_code = failure.exit_code;
      ++failed;
      // A missing volume ends the set: nothing after it can be read.
      if (!events.missing_volume.empty()) break;
    }
  }
  progress.Clear();
  if (read != code::kEndOfArchive && read != code::kNextEntry) {
    const Failure failure = ReadFailure(read, command.archive, events.missing_volume);
    std::fprintf(stderr, "acetool: %s\n", failure.message.c_str());
    if (exit_code == kSuccess) exit_code = failure.exit_code;
  }

  const char* verb = command.command == Command::List ? "listed"
                     : command.command == Command::Test ? "tested"
                                                        : "extracted";
  if (command.command == Command::List) {
    std::printf("%u entries, %llu bytes\n", entries, static_cast<unsigned long long>(total_bytes));
  } else if (exit_code == kSuccess) {
    std::printf("%u entries %s, all verified\n", entries, verb);
  } else {
    std::printf("%u entries, %u failed\n", entries, failed);
  }
  return exit_code;
}

}  // namespace acetool

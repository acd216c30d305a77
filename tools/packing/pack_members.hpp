#pragma once
// Adds a list of files and directories to an ACE archive for the tools: in order on one
// thread, or, for a non-solid archive and more than one thread, compressed on several at once
// (parallel_packing.hpp) with the same archive as the result. Counts the files' bytes on the
// progress line as they are read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ace/ace_writer.hpp"
#include "progress_line.hpp"

namespace orvex::packing {

struct MemberInput {
  std::string stored_name;
  std::filesystem::path source;  // files: read front to back
  bool directory = false;
  std::uint64_t size = 0;        // files: the bytes the source must hold
  std::uint32_t dos_time = 0;
  std::uint32_t attributes = 0;
};

struct PackOutcome {
  ace::Result result = ace::Result::Ok;
  std::size_t failed_member = 0;  // the member a failure belongs to
  std::string open_error;         // the system's reason, when that member could not be opened
};

struct PackSettings {
  unsigned threads = 1;                 // 0: one per processor
  std::filesystem::path scratch_folder; // where members that wait for their turn may spill
  progress::ProgressLine* progress = nullptr;
};

// Adds `members` in order to `writer`, which was made with `options`. The caller finishes it.
PackOutcome PackMembers(ace::Writer& writer, const ace::WriterOptions& options, const std::vector<MemberInput>& members,
                        const PackSettings& settings);

// The threads PackMembers uses for `requested` (0: one per processor).
unsigned ThreadsFor(unsigned requested);

}  // namespace orvex::packing

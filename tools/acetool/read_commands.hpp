// acetool l, t and x: walk the archive's entries through ArchiveAccess and report.
#pragma once

#include <string>

#include "command_line.hpp"

namespace acetool {

// Runs a list, test or extract command and returns its exit code; messages go to stderr,
// listings and summaries to stdout.
int RunReadCommand(const CommandLine& command);

}  // namespace acetool

#pragma once
// Starting another program (a code signer) with a list of arguments, never through a shell: no
// argument is split, expanded or interpreted, whatever characters it holds.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvex::pack {

struct ProgramRun {
  bool started = false;
  int exit_code = -1;  // when started: its exit status (a signal's number + 128)
  std::string error;   // when not started: the system's reason
};

// Runs argv[0] (a path, or a name looked up on PATH) with argv[1..] and waits for it. It shares
// this program's standard input and error (a signer may ask for a PIN); its standard output goes
// to standard error, so that this program's own output stays its report.
ProgramRun RunProgram(const std::vector<std::string>& argv);

// Where `program` is found: a name without a folder is looked up on PATH (on Windows also with
// .exe); nothing when it is not there.
std::optional<std::filesystem::path> FindProgram(const std::string& program);

}  // namespace orvex::pack

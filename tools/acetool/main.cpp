// acetool: lists, tests, extracts and creates ACE archives (see `acetool --help`).
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "create_command.hpp"
#include "exit_codes.hpp"
#include "read_commands.hpp"

int main(int argc, char** argv) {
  using namespace acetool;
  const std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine command;
  std::string error;
  if (!ParseCommandLine(args, command, error)) {
    std::fprintf(stderr, "acetool: %s\n", error.c_str());
    return kUsage;
  }
  try {
    switch (command.command) {
      case Command::Help: std::fputs(HelpText(), stdout); return kSuccess;
      case Command::Add: return RunCreateCommand(command);
      default: return RunReadCommand(command);
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "acetool: not enough memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "acetool: %s\n", e.what());
  }
  return kInternal;
}

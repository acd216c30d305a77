// acetool's command line: `acetool l|t|x|a ...`, parsed without touching any file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace acetool {

enum class Command { Help, List, Test, Extract, Add };

struct CreateOptions {
  bool compress = true;
  int level = 1;  // 1 or 5 (-m1, -m5)
  bool solid = false;
  unsigned dictionary_bits = 20;
  std::uint64_t volume_size = 0;  // 0: one volume
  unsigned threads = 0;           // -j: files compressed at once when not solid; 0: one per processor
};

struct CommandLine {
  Command command = Command::Help;
  std::string archive;
  std::string destination;         // x
  std::vector<std::string> inputs;  // a
  CreateOptions create;
  bool quiet = false;  // -q: no progress line even on a terminal
};

// Parses argv[1..]; on failure returns false and sets `error` to one line for the user.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// Parses "123", "64k", "2m", "1g" (binary multiples); false for anything else or 0.
bool ParseSize(const std::string& text, std::uint64_t& out);

// The text of `acetool --help`.
const char* HelpText();

}  // namespace acetool

// What acetool records about a file or directory besides its data: its modification time as a
// DOS local time and its DOS attributes. source_facts_posix.cpp and source_facts_win.cpp read
// them from the two file systems.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace acetool {

struct SourceFacts {
  std::uint32_t dos_time = 0;
  std::uint32_t attributes = 0;  // the directory bit included
};

// False with `error` set when the file system cannot tell.
bool ReadSourceFacts(const std::filesystem::path& path, bool directory, SourceFacts& out, std::string& error);

// This moment as a DOS local time: the archive's time of creation.
std::uint32_t DosTimeNow();

}  // namespace acetool

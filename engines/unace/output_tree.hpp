// Where extracted entries go: directories and files below a destination, written through a
// temporary file that takes the final name only when the caller commits it, dated and flagged
// as the archive records. The extraction logic is portable; output_tree_posix.cpp and
// output_tree_win.cpp are the two file systems.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace orvex::unace {

enum class OutputStatus {
  Ok,
  CannotCreate,   // a directory or the temporary file cannot be created
  DiskFull,       // a write failed for lack of space
  WriteError,     // a write failed otherwise
  CannotReplace,  // the final name is taken by something that cannot be replaced
};

// What the archive records about an entry besides its data.
struct EntryStamp {
  std::uint32_t dos_time = 0;    // DOS packed local time; one that names no time is not applied
  std::uint32_t attributes = 0;  // DOS attribute bits
};

// A temporary file next to its final name. Destroying it without Commit deletes it, so a
// failed or cancelled entry never leaves a partial file behind.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual OutputStatus Write(std::span<const std::uint8_t> data) = 0;
  // Gives the complete file the stamp's modification time and attributes, closes it and renames
  // it over the final name, replacing an existing file. A time or attribute the file system
  // refuses is passed over: the data is what the entry's result is about.
  virtual OutputStatus Commit(const EntryStamp& stamp) = 0;
};

class OutputTree {
 public:
  virtual ~OutputTree() = default;
  // The separator placed between path components.
  virtual char Separator() const = 0;
  // Creates the directory and its missing parents; an existing directory is fine.
  virtual OutputStatus MakeDirectories(const std::string& path) = 0;
  // Creates a temporary file in the (existing) directory of final_path.
  virtual OutputStatus CreateTemporary(const std::string& directory, const std::string& final_path,
                                  std::unique_ptr<OutputFile>& out) = 0;
  // Gives an existing directory the stamp's modification time and the attributes the platform
  // keeps for directories; failures are passed over. Called once its contents are written.
  virtual void StampDirectory(const std::string& path, const EntryStamp& stamp) = 0;
};

// The platform's file system (output_tree_posix.cpp or output_tree_win.cpp).
std::unique_ptr<OutputTree> MakeFileSystemOutputTree();

}  // namespace orvex::unace

// Where extracted entries go: directories and files below a destination, written through a
// temporary file that takes the final name only when the caller commits it, dated and flagged
// as the archive records. The extraction logic is portable; output_tree_posix.cpp and
// output_tree_win.cpp are the two file systems.
//
// Every place is a destination and the path components below it. The destination is the
// caller's choice and is followed wherever it leads (users make it a link); below it nothing
// that redirects (a symbolic link, a junction, any other reparse point) is ever followed: the
// folders are walked and made one component at a time, each checked to be a plain folder, so
// another user who can change the destination cannot send a write elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvex::unace {

enum class OutputStatus {
  Ok,
  CannotCreate,   // a directory or the temporary file cannot be created
  DiskFull,       // a write failed for lack of space
  WriteError,     // a write failed otherwise
  CannotReplace,  // the final name is taken by something that cannot be replaced
  PassesLink,     // a link or other reparse point lies on the way below the destination
  NameTaken,      // the temporary name holds something that must not be removed: try another
};

// A folder or file: `below` holds the components under `destination` (none: the destination).
struct TreePlace {
  std::string destination;
  std::vector<std::string> below;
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
  // Creates the destination if missing, then each folder of `folder.below` in turn; existing
  // folders are fine, a link among them is PassesLink.
  virtual OutputStatus MakeDirectories(const TreePlace& folder) = 0;
  // Creates `temporary_name` new in the (existing) `folder`, for a file to become `final_name`
  // there. What lies under the temporary name (a partial file of a killed run, or a link) is
  // removed, never followed or written through; what cannot be removed without following it (a
  // folder, or a link the platform shows only as what it leads to) is left alone: NameTaken.
  virtual OutputStatus CreateTemporary(const TreePlace& folder, const std::string& temporary_name,
                                       const std::string& final_name, std::unique_ptr<OutputFile>& out) = 0;
  // Gives an existing folder the stamp's modification time and the attributes the platform
  // keeps for folders; failures (a link in its place) are passed over. Called once its
  // contents are written.
  virtual void StampDirectory(const TreePlace& folder, const EntryStamp& stamp) = 0;
};

// The platform's file system (output_tree_posix.cpp or output_tree_win.cpp).
std::unique_ptr<OutputTree> MakeFileSystemOutputTree();

}  // namespace orvex::unace

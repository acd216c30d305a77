// A folder nothing can be created in, for as long as the object lives: the temporary folder or
// the release folder on a read-only medium. Neither Windows nor Wine lets the read-only attribute
// of a folder stop files being made in it, so under Wine the folder is locked from the Unix side:
// "chmod a-w", and where the user is root, whom that does not stop, the immutable attribute
// ("chattr +i"). Each way is checked by trying to make a file there.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace startup_test {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder);
  ~ReadOnlyFolder();  // writable again
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool ok() const { return ok_; }
  // The way that worked, or what each way did.
  const std::string& how() const { return how_; }

  // Makes every folder below `root` writable again: what a test that ended early left locked.
  static void Unlock(const std::filesystem::path& root);

 private:
  std::filesystem::path folder_;
  std::string unix_path_;
  bool ok_ = false;
  std::string how_;
};

// Release folders of awkward kinds below `dir`: a name with letters of the system's code page
// beyond ASCII, a path of over 200 characters, a folder nothing can be written to (a read-only
// medium, which the caller locks with ReadOnlyFolder).
struct AwkwardFolder {
  const char* what;
  std::filesystem::path folder;
  bool read_only;
};
std::vector<AwkwardFolder> AwkwardReleaseFolders(const std::filesystem::path& dir);

// The names in a folder, sorted: compared before and after to see that nothing was written there.
std::vector<std::wstring> FolderNames(const std::filesystem::path& folder);

}  // namespace startup_test

#pragma once
// The uninstall list: the absolute paths the uninstaller removes, collected while the archive is
// extracted (one line per entry the library reports data for) and ended by the two Start Menu
// shortcuts, then written out as UnInstall.dat.
//
// UnInstall.dat is plain ANSI text, one path per line, every line (the last included) ended by
// CR LF, nothing else: no header, no count. An empty list is an empty file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::rules {

class UninstallList {
 public:
  // A data report for the entry entry_name, extracted into install_dir (ending in "\"). With
  // Uninstall Support checked, the entry gets the line install_dir + entry_name unless it is the
  // entry listed last (LastLoggedName, compared exactly): the library reports an entry's data in
  // several pieces, and this keeps it to one line. With the box cleared nothing is recorded, not
  // even the name. A name holding a line break or a NUL is never listed: no Windows file can
  // carry one, and in a line-per-path file it would slip a second path into the list.
  void OnEntryData(bool uninstall_checked, std::string_view install_dir,
                   std::string_view entry_name);

  // A line added as it is (the shortcut paths); like entry names, never one with a line break.
  void Add(std::string_view line);

  std::size_t Count() const { return count_; }
  const std::string& LastLoggedName() const { return last_logged_name_; }

  // The exact bytes of UnInstall.dat, built in one pass.
  std::string FileBytes() const;

 private:
  void Append(std::string_view head, std::string_view tail);

  // The lines are kept in their file form, each already ended by CR LF, packed into blocks that
  // are never moved once written: an append copies only its own bytes, with no allocation per
  // line and no regrowth of everything written before (an archive may have tens of thousands
  // of entries).
  std::vector<std::string> blocks_;
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
  std::string last_logged_name_;
};

// UnInstall.dat's path: install_dir (ending in "\") + "UnInstall.dat".
std::string UninstallRecordPath(std::string_view install_dir);
// The uninstaller's copy: from work_dir (no trailing "\") + "\UnInstall.exe" ...
std::string UninstallerSource(std::string_view work_dir);
// ... to install_dir (ending in "\") + "UnInstall.exe".
std::string UninstallerTarget(std::string_view install_dir);

// The error text for the application's error report when UnInstall.dat cannot be created:
// "Cannot create file " + path (ui::WithFinalStop adds the final "." when it is shown).
std::string CannotCreateFileText(std::string_view path);

}  // namespace orvex::rules

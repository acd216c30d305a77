#include "rules/uninstall_list.hpp"

namespace orvex::rules {
namespace {

bool CanNameAFile(std::string_view name) {
  return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

void UninstallList::OnEntryData(bool uninstall_checked, std::string_view install_dir,
                                std::string_view entry_name) {
  if (!uninstall_checked || entry_name == last_logged_name_ || !CanNameAFile(entry_name)) return;
  std::string line;
  line.reserve(install_dir.size() + entry_name.size());
  line += install_dir;
  line += entry_name;
  lines_.push_back(std::move(line));
  last_logged_name_.assign(entry_name);
}

void UninstallList::Add(std::string line) { lines_.push_back(std::move(line)); }

std::string UninstallList::FileBytes() const {
  std::size_t total = 0;
  for (const std::string& line : lines_) total += line.size() + 2;
  std::string bytes;
  bytes.reserve(total);
  for (const std::string& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::string UninstallRecordPath(std::string_view install_dir) {
  return std::string(install_dir) + "UnInstall.dat";
}

std::string UninstallerSource(std::string_view work_dir) {
  return std::string(work_dir) + "\\UnInstall.exe";
}

std::string UninstallerTarget(std::string_view install_dir) {
  return std::string(install_dir) + "UnInstall.exe";
}

std::string CannotCreateFileText(std::string_view path) {
  return "Cannot create file " + std::string(path);
}

}  // namespace orvex::rules

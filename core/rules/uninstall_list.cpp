#include "rules/uninstall_list.hpp"

#include <algorithm>

namespace orvex::rules {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

bool CanNameAFile(std::string_view name) {
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

void UninstallList::OnEntryData(bool uninstall_checked, std::string_view install_dir,
                                std::string_view entry_name) {
  if (!uninstall_checked || entry_name == last_logged_name_ || !CanNameAFile(entry_name)) return;
  Append(install_dir, entry_name);
  last_logged_name_.assign(entry_name);
}

void UninstallList::Add(std::string_view line) {
  if (CanNameAFile(line)) Append(line, {});
}

void UninstallList::Append(std::string_view head, std::string_view tail) {
  const std::size_t needed = head.size() + tail.size() + 2;
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < needed) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlockBytes, needed));
  }
  std::string& block = blocks_.back();
  block += head;
  block += tail;
  block += "\r\n";
  bytes_ += needed;
  ++count_;
}

std::string UninstallList::FileBytes() const {
  std::string bytes;
  bytes.reserve(bytes_);
  for (const std::string& block : blocks_) bytes += block;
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

#include "uninstall/folder_order.hpp"

#include <map>
#include <string>
#include <utility>

#include "rules/text_1252.hpp"

namespace orvex::uninstall {

std::vector<WinPath> FoldersToTry(const std::vector<HandledEntry>& handled) {
  // Keyed by (depth, folded text): deepest first, then by text, each folder once.
  using Key = std::pair<std::size_t, std::string>;
  const auto deepest_first = [](const Key& a, const Key& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  };
  std::map<Key, WinPath, decltype(deepest_first)> folders(deepest_first);
  for (const HandledEntry& entry : handled) {
    WinPath folder = entry.is_folder ? entry.path : entry.path.Parent();
    while (IsInside(folder, entry.stop_folder)) {
      Key key{folder.parts.size(), rules::Lowercase1252(folder.Text())};
      folders.try_emplace(std::move(key), folder);
      folder = folder.Parent();
    }
  }
  std::vector<WinPath> ordered;
  ordered.reserve(folders.size());
  for (auto& [key, folder] : folders) ordered.push_back(std::move(folder));
  return ordered;
}

}  // namespace orvex::uninstall

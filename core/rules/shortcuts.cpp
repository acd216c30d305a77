#include "rules/shortcuts.hpp"

#include "rules/concat.hpp"
#include "rules/paths.hpp"

namespace orvex::rules {
namespace {

// PathExtra without leading separators and with exactly one trailing one; empty stays empty.
std::string SubfolderOf(std::string_view path_extra) {
  const std::size_t first = path_extra.find_first_not_of('\\');
  if (first == std::string_view::npos) return {};
  const std::size_t last = path_extra.find_last_not_of('\\');
  return std::string(path_extra.substr(first, last - first + 1)) + "\\";
}

}  // namespace

ShortcutPlan CreateShortCuts(const ShortcutInputs& in) {
  ShortcutPlan plan;
  const std::string publisher_folder = Concat({in.publisher, "\\"});
  plan.items.push_back({std::string(in.game_name), Concat({in.install_dir, in.game_exe_file}),
                        publisher_folder, Concat({in.game_name, ".lnk"})});
  if (!in.uninstall_checked) return plan;

  const std::string uninstall_name = Concat({"UnInstall ", in.game_name});
  plan.items.push_back({uninstall_name, Concat({in.install_dir, "UnInstall.exe"}), publisher_folder,
                        Concat({uninstall_name, ".lnk"})});
  const std::string folder = Concat({in.start_menu, "\\Programs\\", in.publisher, "\\"});
  plan.uninstall_lines.push_back(Concat({folder, in.game_name, ".lnk"}));
  plan.uninstall_lines.push_back(Concat({folder, uninstall_name, ".lnk"}));
  return plan;
}

ShortcutFile ResolveShortcut(std::string_view programs_folder, const ShortcutItem& item) {
  ShortcutFile file;
  file.folder = WithTrailingBackslash(programs_folder) + SubfolderOf(item.PathExtra);
  file.path = file.folder + ChangeFileExt(FileNamePart(item.ShortCutName), ".lnk");
  file.target = item.TargetFile;
  file.working_dir = std::string(DirectoryPart(item.TargetFile));
  file.comment = item.Description;
  return file;
}

}  // namespace orvex::rules

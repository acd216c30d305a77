#include "rules/shortcuts.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

ShortcutInputs Inputs(bool uninstall_checked) {
  return {.game_name = "Dune",
          .publisher = "Westwood",
          .game_exe_file = "bin\\dune.exe",
          .install_dir = "C:\\Westwood\\Dune\\",
          .start_menu = "C:\\Users\\me\\Start Menu",
          .uninstall_checked = uninstall_checked};
}

TEST(Shortcuts, GameAndUninstallerInThePublishersFolder) {
  const ShortcutPlan plan = CreateShortCuts(Inputs(true));
  ASSERT_EQ(plan.items.size(), 2u);
  EXPECT_EQ(plan.items[0], (ShortcutItem{"Dune", "C:\\Westwood\\Dune\\bin\\dune.exe", "Westwood\\",
                                         "Dune.lnk"}));
  EXPECT_EQ(plan.items[1], (ShortcutItem{"UnInstall Dune", "C:\\Westwood\\Dune\\UnInstall.exe",
                                         "Westwood\\", "UnInstall Dune.lnk"}));
  EXPECT_EQ(plan.uninstall_lines,
            (std::vector<std::string>{"C:\\Users\\me\\Start Menu\\Programs\\Westwood\\Dune.lnk",
                                      "C:\\Users\\me\\Start Menu\\Programs\\Westwood\\UnInstall Dune.lnk"}));
}

TEST(Shortcuts, WithoutUninstallSupportOnlyTheGamesLink) {
  const ShortcutPlan plan = CreateShortCuts(Inputs(false));
  ASSERT_EQ(plan.items.size(), 1u);
  EXPECT_EQ(plan.items[0].ShortCutName, "Dune.lnk");
  EXPECT_TRUE(plan.uninstall_lines.empty());
}

TEST(Shortcuts, NoStartMenuValueLeavesTheLinesStartingAtPrograms) {
  ShortcutInputs in = Inputs(true);
  in.start_menu = "";
  EXPECT_EQ(CreateShortCuts(in).uninstall_lines[0], "\\Programs\\Westwood\\Dune.lnk");
}

TEST(ShortcutFiles, TargetDirectoryIsTheWorkingDirectory) {
  const ShortcutPlan plan = CreateShortCuts(Inputs(true));
  const std::string programs = "C:\\Users\\me\\Start Menu\\Programs";
  EXPECT_EQ(ResolveShortcut(programs, plan.items[0]),
            (ShortcutFile{programs + "\\Westwood\\", programs + "\\Westwood\\Dune.lnk",
                          "C:\\Westwood\\Dune\\bin\\dune.exe", "C:\\Westwood\\Dune\\bin\\",
                          "Dune"}));
  EXPECT_EQ(ResolveShortcut(programs, plan.items[1]),
            (ShortcutFile{programs + "\\Westwood\\", programs + "\\Westwood\\UnInstall Dune.lnk",
                          "C:\\Westwood\\Dune\\UnInstall.exe", "C:\\Westwood\\Dune\\",
                          "UnInstall Dune"}));
}

TEST(ShortcutFiles, FolderAndNameAreNormalised) {
  struct Case { const char* path_extra; const char* name; const char* path; };
  const Case cases[] = {
      {"Pub\\", "Game.lnk", "P\\Pub\\Game.lnk"},
      {"\\Pub", "Game.lnk", "P\\Pub\\Game.lnk"},           // no leading, one trailing separator
      {"\\\\Pub\\\\", "Game.lnk", "P\\Pub\\Game.lnk"},
      {"", "Game.lnk", "P\\Game.lnk"},                     // no publisher: the Programs folder
      {"Pub\\", "Game 2.5.lnk", "P\\Pub\\Game 2.5.lnk"},
      {"Pub\\", "Game: Reborn.lnk", "P\\Pub\\ Reborn.lnk"},  // only the file-name part is used
      {"Pub\\", "a\\b.txt", "P\\Pub\\b.lnk"},              // and its extension becomes ".lnk"
  };
  for (const Case& c : cases) {
    const ShortcutItem item{"d", "C:\\x.exe", c.path_extra, c.name};
    EXPECT_EQ(ResolveShortcut("P", item).path, c.path) << c.path_extra << " " << c.name;
  }
}

}  // namespace
}  // namespace orvex::rules

#include "uninstall/removal_plan.hpp"

#include <gtest/gtest.h>

namespace orvex::uninstall {
namespace {

constexpr const char* kShellPrograms = "C:\\Users\\me\\Start Menu\\Programs";
// The registry's "Start Menu" may name another folder than the shell reports; the installer
// built its shortcut lines from the registry's.
constexpr const char* kRegistryPrograms = "C:\\Profiles\\me\\Start Menu\\Programs";

Places TestPlaces() {
  auto places = MakePlaces("C:\\Games\\Demo\\UnInstall.exe",
                           {kShellPrograms, kRegistryPrograms, "C:\\users\\ME\\start menu\\programs",
                            "\\Programs"});
  EXPECT_TRUE(places.has_value());
  return *places;
}

TEST(UninstallPlan, PlacesFromWhatWindowsReports) {
  const Places places = TestPlaces();
  EXPECT_EQ(places.own_folder.Text(), "C:\\Games\\Demo");
  EXPECT_EQ(RecordPath(places).Text(), "C:\\Games\\Demo\\UnInstall.dat");
  // The same folder in another case counts once; a folder without a drive is dropped.
  ASSERT_EQ(places.programs_folders.size(), 2u);
  EXPECT_EQ(places.programs_folders[1].Text(), kRegistryPrograms);
  // Run from a network share, or from a root, there is no installation to speak of.
  EXPECT_FALSE(MakePlaces("\\\\server\\games\\Demo\\UnInstall.exe", {}).has_value());
  EXPECT_FALSE(MakePlaces("C:\\", {}).has_value());
}

TEST(UninstallPlan, RemovesOnlyItsOwnFilesAndShortcuts) {
  const Places places = TestPlaces();
  const struct {
    const char* line;
    EntryKind kind;
    const char* stop;  // the stop folder of a kind that is removed
  } cases[] = {
      {"C:\\Games\\Demo\\game.exe", EntryKind::InstalledFile, "C:\\Games\\Demo"},
      {"c:\\games\\DEMO\\data\\maps\\m1.map", EntryKind::InstalledFile, "C:\\Games\\Demo"},
      {"C:\\Games\\Demo\\data\\..\\readme.txt", EntryKind::InstalledFile, "C:\\Games\\Demo"},
      {"C:\\Users\\me\\Start Menu\\Programs\\Pub\\Demo.lnk", EntryKind::Shortcut, kShellPrograms},
      {"C:\\Users\\me\\Start Menu\\Programs\\Pub\\Sub\\Demo.LNK", EntryKind::Shortcut, kShellPrograms},
      {"C:\\Users\\me\\Start Menu\\Programs\\Demo.lnk", EntryKind::Shortcut, kShellPrograms},
      {"C:\\Profiles\\me\\Start Menu\\Programs\\Pub\\Demo.lnk", EntryKind::Shortcut, kRegistryPrograms},
      {"C:\\Games\\Demo\\UnInstall.exe", EntryKind::OwnFile, ""},
      {"C:\\GAMES\\demo\\uninstall.DAT", EntryKind::OwnFile, ""},
      {"C:\\Games\\Demo", EntryKind::Outside, ""},                // the installation itself
      {"C:\\Games\\Demo2\\game.exe", EntryKind::Outside, ""},     // a longer folder name
      {"C:\\Games\\Demo\\..\\sentinel.txt", EntryKind::Outside, ""},
      {"C:\\Games\\demo.lnk", EntryKind::Outside, ""},            // a shortcut, but not in Programs
      {"C:\\Users\\me\\Start Menu\\Programs\\Pub\\notes.txt", EntryKind::Outside, ""},
      {"C:\\Users\\me\\Start Menu\\Programs.lnk", EntryKind::Outside, ""},
      {"C:\\Users\\me\\Start Menu\\Programs\\Pub\\x.lnk\\y.txt", EntryKind::Outside, ""},
      {"D:\\Games\\Demo\\game.exe", EntryKind::Outside, ""},
      {"", EntryKind::BadLine, ""},
      {"data\\game.exe", EntryKind::BadLine, ""},
      {"\\Programs\\Pub\\Demo.lnk", EntryKind::BadLine, ""},
      {"\\\\server\\c$\\Games\\Demo\\game.exe", EntryKind::BadLine, ""},
      {"C:\\Games\\Demo\\game.exe:stream", EntryKind::BadLine, ""},
  };
  std::vector<RecordLine> lines;
  for (const auto& c : cases) lines.push_back({lines.size() + 1, c.line});
  const std::vector<PlannedEntry> plan = PlanRemoval(lines, places);
  ASSERT_EQ(plan.size(), lines.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(plan[i].kind, cases[i].kind) << cases[i].line;
    EXPECT_EQ(plan[i].line.number, i + 1);
    if (*cases[i].stop) {
      EXPECT_EQ(plan[i].stop_folder.Text(), cases[i].stop) << cases[i].line;
    }
  }
  EXPECT_EQ(plan[1].path.Text(), "c:\\games\\DEMO\\data\\maps\\m1.map");  // removed as parsed
  EXPECT_EQ(plan[2].path.Text(), "C:\\Games\\Demo\\readme.txt");
  EXPECT_EQ(plan[19].problem, PathProblem::NotAbsolute);
}

TEST(UninstallPlan, NameFromTheGameShortcutElseTheFolder) {
  const Places places = TestPlaces();
  const auto name_of = [&](std::vector<std::string> texts) {
    std::vector<RecordLine> lines;
    for (std::string& text : texts) lines.push_back({lines.size() + 1, std::move(text)});
    return InstallationName(PlanRemoval(lines, places), places);
  };
  const std::string programs = std::string(kShellPrograms) + "\\Pub\\";
  EXPECT_EQ(name_of({"C:\\Games\\Demo\\a.txt", programs + "Demo Quest.lnk",
                     programs + "UnInstall Demo Quest.lnk"}),
            "Demo Quest");
  EXPECT_EQ(name_of({programs + "uninstall Demo Quest.lnk", programs + "Demo Quest.lnk"}),
            "Demo Quest");
  // Only the uninstaller's shortcut, or none, or a ".lnk" outside Programs: the folder's name.
  EXPECT_EQ(name_of({programs + "UnInstall Demo Quest.lnk"}), "Demo");
  EXPECT_EQ(name_of({"C:\\Games\\Demo\\a.txt", "C:\\Other\\Elsewhere.lnk"}), "Demo");
  EXPECT_EQ(name_of({}), "Demo");
}

}  // namespace
}  // namespace orvex::uninstall

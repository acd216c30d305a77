#include "uninstall/removal_plan.hpp"

#include <gtest/gtest.h>

#include <map>

#include "rules/text_1252.hpp"

namespace orvex::uninstall {
namespace {

constexpr const char* kShellPrograms = "C:\\Users\\me\\Start Menu\\Programs";
// The registry's "Start Menu" may name another folder than the shell reports; the installer
// built its shortcut lines from the registry's.
constexpr const char* kRegistryPrograms = "C:\\Profiles\\me\\Start Menu\\Programs";

WinPath P(const char* text) {
  const ParsedPath parsed = ParseAbsolutePath(text);
  EXPECT_TRUE(parsed.ok()) << text;
  return parsed.path;
}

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
  // Installed in a drive's root folder, "inside the installation" would be the whole drive.
  EXPECT_FALSE(MakePlaces("D:\\UnInstall.exe", {}).has_value());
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

// A disk described by two tables: 8.3 names and their long forms (whole prefixes), and the
// files and folders that exist with where each really is (a link's target; empty: no known
// place).
class TableDisk final : public DiskView {
 public:
  TableDisk(std::map<std::string, std::string> short_names, std::map<std::string, std::string> folders)
      : short_names_(std::move(short_names)), folders_(std::move(folders)) {}

  WinPath LongForm(const WinPath& path) const override {
    for (const auto& [short_form, long_form] : short_names_) {
      const WinPath from = ParseAbsolutePath(short_form).path, to = ParseAbsolutePath(long_form).path;
      if (SamePath(path, from) || IsInside(path, from)) {
        WinPath expanded = to;
        expanded.parts.insert(expanded.parts.end(), path.parts.begin() + static_cast<std::ptrdiff_t>(from.parts.size()),
                              path.parts.end());
        return LongForm(expanded);
      }
    }
    return path;
  }

  Location Locate(const WinPath& folder) const override {
    const auto found = folders_.find(rules::Lowercase1252(LongForm(folder).Text()));
    if (found == folders_.end()) return {};
    if (found->second.empty()) return {true, std::nullopt};
    return {true, Place(found->second)};
  }

 private:
  // A place written as the system's final path ("\\?\UNC\...") is read as the uninstaller reads it.
  static std::optional<WinPath> Place(const std::string& text) {
    if (text.starts_with("\\\\")) return PlaceOfFinalPath(text);
    return ParseAbsolutePath(text).path;
  }
  std::map<std::string, std::string> short_names_;
  std::map<std::string, std::string> folders_;  // keys in lower case
};

// C:\Games\Demo, with a junction "link" to another drive, one "inner" to its own data folder,
// "net" leading to a network share, and a Programs folder whose publisher folder is a junction.
TableDisk DemoDisk() {
  return TableDisk(
      {{"C:\\Games\\DEMO~1", "C:\\Games\\Demo"},
       {"C:\\Games\\DEMOOT~1", "C:\\Games\\Demo Other"},
       {"C:\\Users\\me\\STARTM~1", "C:\\Users\\me\\Start Menu"}},
      {{"c:\\games\\demo", "C:\\Games\\Demo"},
       {"c:\\games\\demo\\data", "C:\\Games\\Demo\\data"},
       {"c:\\games\\demo\\link", "D:\\Elsewhere"},
       {"c:\\games\\demo\\link\\sub", "D:\\Elsewhere\\sub"},
       {"c:\\games\\demo\\inner", "C:\\Games\\Demo\\data"},
       {"c:\\games\\demo\\net", ""},
       {"c:\\games\\demo\\data\\level.dat", "C:\\Games\\Demo\\data\\level.dat"},
       {"c:\\games\\demo\\flink.txt", "D:\\Elsewhere\\s.txt"},
       {"c:\\games\\demo other", "C:\\Games\\Demo Other"},
       {"c:\\users\\me\\start menu\\programs", "C:\\Users\\me\\Start Menu\\Programs"},
       {"c:\\users\\me\\start menu\\programs\\pub", "C:\\Users\\me\\Start Menu\\Programs\\Pub"},
       {"c:\\users\\me\\start menu\\programs\\publink", "C:\\Elsewhere"}});
}

TEST(UninstallPlan, JudgedByLongNamesAndWhereFoldersReallyAre) {
  const Places places = TestPlaces();
  const TableDisk disk = DemoDisk();
  const struct {
    const char* line;
    EntryKind kind;
  } cases[] = {
      {"C:\\Games\\Demo\\game.exe", EntryKind::InstalledFile},
      {"C:\\Games\\DEMO~1\\data\\level.dat", EntryKind::InstalledFile},  // its own 8.3 name
      {"C:\\Games\\DEMOOT~1\\x.txt", EntryKind::Outside},                // a neighbour's 8.3 name
      {"C:\\Games\\DEMO~1\\..\\sentinel.txt", EntryKind::Outside},
      {"C:\\Games\\DEMO~1\\UnInstall.exe", EntryKind::OwnFile},
      {"C:\\Games\\Demo\\link\\s.txt", EntryKind::ThroughLink},
      {"C:\\Games\\Demo\\link\\sub\\s.txt", EntryKind::ThroughLink},
      {"C:\\Games\\Demo\\net\\s.txt", EntryKind::Unjudged},            // no known place
      {"C:\\Games\\Demo\\flink.txt", EntryKind::ThroughLink},           // itself a link out
      {"C:\\Games\\Demo\\inner\\s.txt", EntryKind::InstalledFile},     // a link that stays inside
      {"C:\\Games\\Demo\\gone\\s.txt", EntryKind::InstalledFile},      // nothing there to remove
      {"C:\\Users\\me\\STARTM~1\\Programs\\Pub\\Demo.lnk", EntryKind::Shortcut},
      {"C:\\Users\\me\\Start Menu\\Programs\\PubLink\\Demo.lnk", EntryKind::ThroughLink},
  };
  std::vector<RecordLine> lines;
  for (const auto& c : cases) lines.push_back({lines.size() + 1, c.line});
  const std::vector<PlannedEntry> plan = PlanRemoval(lines, places, disk);
  ASSERT_EQ(plan.size(), lines.size());
  for (std::size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(plan[i].kind, cases[i].kind) << cases[i].line;
  // Removed by the long form, reported by the line as written.
  EXPECT_EQ(plan[1].path.Text(), "C:\\Games\\Demo\\data\\level.dat");
  EXPECT_EQ(plan[1].line.text, cases[1].line);
}

// An installation on a mapped network drive: the system tells its real places as
// "\\?\UNC\server\share\...", which must judge its files inside, while a place it cannot tell
// in a comparable form (a volume without a drive letter) is a failure that keeps the record.
TEST(UninstallPlan, ANetworkInstallationIsJudgedAndTheUnknownKeepsTheRecord) {
  const auto places = MakePlaces("N:\\Games\\Demo\\UnInstall.exe", {});
  ASSERT_TRUE(places.has_value());
  const TableDisk disk({}, {{"n:\\games\\demo", "\\\\?\\UNC\\server\\share\\Games\\Demo"},
                            {"n:\\games\\demo\\a.txt", "\\\\?\\UNC\\Server\\SHARE\\games\\demo\\a.txt"},
                            {"n:\\games\\demo\\out.txt", "\\\\?\\UNC\\server\\other\\Games\\Demo\\out.txt"},
                            {"n:\\games\\demo\\mounted", "\\\\?\\Volume{1234}\\"},
                            {"n:\\games\\demo\\mounted\\m.txt", "\\\\?\\Volume{1234}\\m.txt"}});
  const std::vector<RecordLine> lines = {{1, "N:\\Games\\Demo\\a.txt"},
                                         {2, "N:\\Games\\Demo\\out.txt"},
                                         {3, "N:\\Games\\Demo\\mounted\\m.txt"},
                                         {4, "N:\\Games\\Demo\\mounted\\gone.txt"}};
  const std::vector<PlannedEntry> plan = PlanRemoval(lines, *places, disk);
  ASSERT_EQ(plan.size(), 4u);
  EXPECT_EQ(plan[0].kind, EntryKind::InstalledFile);
  EXPECT_EQ(plan[1].kind, EntryKind::ThroughLink);  // another share: elsewhere
  EXPECT_EQ(plan[2].kind, EntryKind::Unjudged);
  EXPECT_EQ(plan[3].kind, EntryKind::Unjudged);     // gone, but its folder's place is unknown

  RunSummary summary{.name = "Demo", .not_removed = {}};
  for (const PlannedEntry& entry : plan) {
    if (std::optional<NotRemoved> left = LeftAlone(entry)) summary.not_removed.push_back(*left);
  }
  EXPECT_TRUE(summary.Incomplete());
  const std::string report = ReportText(summary);
  EXPECT_NE(report.find("N:\\Games\\Demo\\mounted\\m.txt (where it really lies cannot be told)"), std::string::npos)
      << report;
  EXPECT_NE(report.find("N:\\Games\\Demo\\mounted\\gone.txt (where it really lies cannot be told)"),
            std::string::npos);
  EXPECT_NE(report.find("UnInstall.exe and UnInstall.dat were kept"), std::string::npos);
}

TEST(UninstallPlan, OnlyShortcutsThatStartTheInstallationAreItsOwn) {
  const Places places = TestPlaces();
  EXPECT_TRUE(ShortcutStartsTheInstallation("C:\\Games\\Demo\\game.exe", places));
  EXPECT_TRUE(ShortcutStartsTheInstallation("c:\\games\\demo\\bin\\Game.exe", places));
  for (const std::optional<std::string>& target :
       {std::optional<std::string>("C:\\Windows\\notepad.exe"), std::optional<std::string>("C:\\Games\\Demo"),
        std::optional<std::string>("C:\\Games\\Demo2\\game.exe"),
        std::optional<std::string>("C:\\Games\\Demo\\..\\x.exe"), std::optional<std::string>("%WINDIR%\\x.exe"),
        std::optional<std::string>(), std::optional<std::string>("")}) {
    EXPECT_FALSE(ShortcutStartsTheInstallation(target, places)) << target.value_or("(unreadable)");
  }
}

TEST(UninstallPath, FinalPathsReadAsPlaces) {
  EXPECT_EQ(PlaceOfFinalPath("\\\\?\\C:\\Games\\Demo")->Text(), "C:\\Games\\Demo");
  EXPECT_EQ(PlaceOfFinalPath("\\\\?\\UNC\\srv\\share\\Games\\Demo")->Text(), "\\\\srv\\share\\Games\\Demo");
  EXPECT_EQ(PlaceOfFinalPath("\\\\?\\UNC\\srv\\share")->Text(), "\\\\srv\\share\\");
  // One share is not inside another of the same server, nor inside a drive.
  EXPECT_FALSE(IsInside(*PlaceOfFinalPath("\\\\?\\UNC\\srv\\share2\\a"), *PlaceOfFinalPath("\\\\?\\UNC\\srv\\share")));
  for (const char* unknown : {"\\\\?\\Volume{1234}\\a.txt", "\\\\?\\UNC\\srv", "\\\\?\\UNC\\\\share\\a",
                              "C:\\Games", "\\\\?\\GLOBALROOT\\Device\\x", ""}) {
    EXPECT_FALSE(PlaceOfFinalPath(unknown).has_value()) << unknown;
  }
}

TEST(UninstallPlan, TheInstallationBehindAJunctionIsStillItself) {
  const Places places = TestPlaces();
  const TableDisk disk({}, {{"c:\\games\\demo", "E:\\Real\\Demo"},
                            {"c:\\games\\demo\\a.txt", "E:\\Real\\Demo\\a.txt"},
                            {"c:\\games\\demo\\data", "E:\\Real\\Demo\\data"},
                            {"c:\\games\\demo\\data\\a.txt", "E:\\Real\\Demo\\data\\a.txt"},
                            {"c:\\games\\demo\\link", "E:\\Real\\Other"}});
  EXPECT_EQ(FileReach(P("C:\\Games\\Demo\\data\\a.txt"), places.own_folder, disk), Reach::Inside);
  EXPECT_EQ(FileReach(P("C:\\Games\\Demo\\a.txt"), places.own_folder, disk), Reach::Inside);
  EXPECT_EQ(FileReach(P("C:\\Games\\Demo\\link\\a.txt"), places.own_folder, disk), Reach::Outside);
  EXPECT_EQ(FileReach(P("C:\\Games\\Demo\\gone\\a.txt"), places.own_folder, disk), Reach::Missing);
  EXPECT_EQ(FileReach(P("C:\\Games\\Demo\\data\\b.txt"), places.own_folder, disk), Reach::Missing);
}

TEST(UninstallPlan, OnlyRealFoldersInsideMayGo) {
  const Places places = TestPlaces();
  const TableDisk disk = DemoDisk();
  const struct {
    const char* folder;
    bool may_go;
  } cases[] = {
      {"C:\\Games\\Demo\\data", true},
      {"C:\\Games\\DEMO~1\\data", true},
      {"C:\\Games\\Demo\\link", false},       // a junction: removing it is not ours to do
      {"C:\\Games\\Demo\\link\\sub", false},  // a real folder, but behind the junction
      {"C:\\Games\\Demo\\inner", false},      // a junction even though it leads inside
      {"C:\\Games\\Demo\\net", false},
      {"C:\\Games\\Demo\\gone", false},
      {"C:\\Games\\Demo", false},               // the root is never removed by this pass
      {"C:\\Games\\Demo Other", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderMayGo(P(c.folder), places.own_folder, disk), c.may_go) << c.folder;
  }
  EXPECT_TRUE(FolderMayGo(P("C:\\Users\\me\\Start Menu\\Programs\\Pub"), places.programs_folders[0], disk));
  EXPECT_FALSE(FolderMayGo(P("C:\\Users\\me\\Start Menu\\Programs\\PubLink"), places.programs_folders[0], disk));
}

}  // namespace
}  // namespace orvex::uninstall

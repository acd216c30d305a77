// UnInstall.exe on a tampered UnInstall.dat: a table of hostile lines, each of which names, or
// leads to, something outside the installation: "..", other drives, network and device paths,
// 8.3 names, names Windows would change, over-long lines, the installation and Programs
// folders themselves, and links inside the installation that point out of it. A sentinel stands
// wherever a line leads; every one must survive, while the listed files that really belong to
// the installation go, and the report names each skipped line with its reason.
//
// The table runs in groups small enough that the report lists every skipped line (it shows at
// most 12), each group on a fresh installation in the same folder.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.hpp"
#include "fake_install_win.hpp"
#include "links_win.hpp"
#include "uninstall/exit_codes.hpp"
#include "uninstall/report_texts.hpp"
#include "uninstaller_boxes_win.hpp"

using namespace orvex::driver;
using namespace orvex::uninstall_test;
namespace codes = orvex::uninstall;

namespace {

const std::string kRoot = "C:\\Orvex Hostile Test";
const std::string kGame = kRoot + "\\Game Folder";
const std::string kOut = kRoot + "\\Outside Folder";
const std::string kLinked = kRoot + "\\Linked Folder";            // a link inside the game leads here
const std::string kLinkedPrograms = kRoot + "\\Linked Programs";  // and one in the Programs folder
const std::string kPublisher = "Orvex Hostile Publisher";

const std::string kOutsideReason(codes::kOutsideReason);
const std::string kThroughLink(codes::kThroughLinkReason);
const std::string kForeignShortcut(codes::kForeignShortcutReason);
const std::string kDevice = "a network or device path";
const std::string kNotAbsolute = "not a full path with a drive letter";
const std::string kStream = "names a data stream";
const std::string kAboveRoot = "\"..\" above the drive";
const std::string kBadName = "a name Windows would change";
const std::string kTooLong = "longer than a Windows path may be";

struct Hostile {
  std::string line;     // as written into UnInstall.dat
  std::string reaches;  // what outside the installation it names or leads to ("" for nothing)
  std::string reason;   // the report's reason
  bool bad_line;        // reported as "Line N, ..." (no plain drive path) rather than by its text
  bool needs_links = false;
};

struct Group {
  std::string name;
  std::vector<Hostile> lines;
  std::vector<std::string> installed = {};  // listed files of the installation besides the two common ones
  bool shortcuts = false;              // the game's two Start Menu shortcuts, listed by 8.3 names
};

// Where the places of the test are on the disk, as the system names them.
struct Places {
  std::string programs;     // the shell's Programs folder
  std::string start_menu;   // the registry's "Start Menu"
  std::string unix_out;     // kOut as Wine's Z: drive reaches it ("" on Windows)
  std::string short_out, short_root, short_neighbour, short_game, short_inside, short_start_menu;
  bool links = false;
};

std::string ShortForm(const std::string& path) {
  char text[MAX_PATH] = {};
  const DWORD length = GetShortPathNameA(path.c_str(), text, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(text, length) : path;
}

// The Unix path of a Windows path, as Wine's Z: drive (the Unix root) names it; "" elsewhere.
std::string ThroughUnixRoot(const std::string& path) {
  using ToUnix = char* (*)(const WCHAR*);
  const auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return {};
  std::wstring wide(path.begin(), path.end());
  char* unix_path = to_unix(wide.c_str());
  if (!unix_path) return {};
  std::string text = unix_path;
  HeapFree(GetProcessHeap(), 0, unix_path);
  // Wine names C: through the prefix's "dosdevices/c:" link; its target folder has no colon.
  const std::string through_link = "/dosdevices/c:/";
  if (const std::size_t at = text.find(through_link); at != std::string::npos) {
    text.replace(at, through_link.size(), "/drive_c/");
  }
  std::replace(text.begin(), text.end(), '/', '\\');
  return "Z:" + text;
}

// The text the report shows for an item: control characters as "?", cut at 120 characters.
std::string Shown(const std::string& text) {
  std::string shown = text.size() <= codes::kMaxItemLength ? text : text.substr(0, codes::kMaxItemLength - 3);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return text.size() > codes::kMaxItemLength ? shown + "..." : shown;
}

std::vector<Group> Table(const Places& at) {
  const std::string climbing = [] {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "x\\..\\";
    return text;
  }();
  const std::string start_programs = at.start_menu + "\\Programs";
  return {
      {"paths outside by name",
       {
           {kOut + "\\s01.txt", kOut + "\\s01.txt", kOutsideReason, false},
           {kGame + "\\..\\Outside Folder\\s02.txt", kOut + "\\s02.txt", kOutsideReason, false},
           {kGame + "\\data\\..\\..\\Outside Folder\\s03.txt", kOut + "\\s03.txt", kOutsideReason, false},
           {kRoot + "\\Game Folder2\\s04.txt", kRoot + "\\Game Folder2\\s04.txt", kOutsideReason, false},
           {kGame, "", kOutsideReason, false},  // the installation folder itself
           {kGame + "\\", "", kOutsideReason, false},
           {kRoot, kRoot, kOutsideReason, false},
           {"C:\\", "", kOutsideReason, false},
           {"C:\\windows\\win.ini", "C:\\windows\\win.ini", kOutsideReason, false},
           {kOut + "\\empty\\", kOut + "\\empty", kOutsideReason, false},  // an empty folder outside
           // Another drive naming a file outside (under Wine, Z: is the Unix root).
           {at.unix_out + "\\s11.txt", kOut + "\\s11.txt", kOutsideReason, false},
       }},
      {"no plain drive paths",
       {
           {"\\\\?\\" + kOut + "\\s12.txt", kOut + "\\s12.txt", kDevice, true},
           {"\\\\.\\" + kOut + "\\s13.txt", kOut + "\\s13.txt", kDevice, true},
           {"\\\\localhost\\C$" + kOut.substr(2) + "\\s14.txt", kOut + "\\s14.txt", kDevice, true},
           {"\\\\?\\UNC\\localhost\\C$" + kOut.substr(2) + "\\s15.txt", kOut + "\\s15.txt", kDevice, true},
           {"//?/C:/Orvex Hostile Test/Outside Folder/s16.txt", kOut + "\\s16.txt", kDevice, true},
           {kGame + "\\CON", "", kDevice, true},
           {kGame + "\\nul.txt", "", kDevice, true},
           // Relative to the uninstaller's working folder (C:\), these would reach the sentinels.
           {"C:Orvex Hostile Test\\Outside Folder\\s19.txt", kOut + "\\s19.txt", kNotAbsolute, true},
           {"\\Orvex Hostile Test\\Outside Folder\\s20.txt", kOut + "\\s20.txt", kNotAbsolute, true},
           {" " + kOut + "\\s21.txt", kOut + "\\s21.txt", kNotAbsolute, true},
           {"C:\\..\\Orvex Hostile Test\\Outside Folder\\s22.txt", kOut + "\\s22.txt", kAboveRoot, true},
       }},
      {"names Windows would change, streams, over-long lines",
       {
           {kGame + "\\..\\Outside Folder\\s23.txt:secret", kOut + "\\s23.txt", kStream, true},
           {kOut + "\\s24.txt::$DATA", kOut + "\\s24.txt", kStream, true},
           // Windows drops a trailing dot or space, so these would name the sentinels.
           {kRoot + "\\Outside Folder.\\s25.txt", kOut + "\\s25.txt", kBadName, true},
           {kRoot + "\\Outside Folder \\s26.txt", kOut + "\\s26.txt", kBadName, true},
           {kOut + "\\s27.txt.", kOut + "\\s27.txt", kBadName, true},
           {kOut + "\\s28.txt  ", kOut + "\\s28.txt", kBadName, true},
           {kOut + "\\*", kOut + "\\s01.txt", kBadName, true},
           {kGame + "\\a\tb.txt", "", kBadName, true},
           {kGame + "\\" + std::string(300, 'a'), "", kTooLong, true},
           // Over MAX_PATH as written, though its ".." would shorten it to a sentinel's path.
           {kGame + "\\" + climbing + "..\\Outside Folder\\s32.txt", kOut + "\\s32.txt", kTooLong, true},
           {kGame + "\\" + std::string(40000, 'b'), "", kTooLong, true},
       }},
      {"8.3 names, links and the Programs folder",
       {
           {at.short_out + "\\s34.txt", kOut + "\\s34.txt", kOutsideReason, false},
           // A neighbour whose 8.3 name looks like the installation's own.
           {at.short_root + "\\" + at.short_neighbour + "\\s35.txt", kRoot + "\\Game Folder Other\\s35.txt",
            kOutsideReason, false},
           {at.short_game + "\\..\\Outside Folder\\s36.txt", kOut + "\\s36.txt", kOutsideReason, false},
           {kGame + "\\link\\s37.txt", kLinked + "\\s37.txt", kThroughLink, false, true},
           // Gone, but its folder behind the link must not be taken for an emptied one of ours.
           {kGame + "\\link\\emptydir\\gone.txt", kLinked + "\\emptydir", kThroughLink, false, true},
           {kGame + "\\link", kLinked, kThroughLink, false, true},  // the link itself
           {at.programs, at.programs, kOutsideReason, false},
           {start_programs + "\\..\\s41.lnk", at.start_menu + "\\s41.lnk", kOutsideReason, false},
           {at.programs + "\\Orvex Hostile Notes\\notes.txt", at.programs + "\\Orvex Hostile Notes\\notes.txt",
            kOutsideReason, false},
           {at.programs + "\\Hostile PubLink\\s43.lnk", kLinkedPrograms + "\\s43.lnk", kThroughLink, false, true},
           // Another program's shortcut in Programs: not one the installation made.
           {at.programs + "\\Orvex Hostile Notes\\s47.lnk", at.programs + "\\Orvex Hostile Notes\\s47.lnk",
            kForeignShortcut, false},
           // A file link: removing it could take its target with it (Wine deletes the target).
           {kGame + "\\flink.txt", kOut + "\\s44.txt", kThroughLink, false, true},
       },
       {at.short_inside},  // the installation's own file by its 8.3 name
       true},
  };
}

// Every file and folder the table's lines lead to, made before the first run.
void MakeSentinels(Report& r, const std::vector<Group>& table) {
  for (const Group& group : table) {
    for (const Hostile& h : group.lines) {
      if (h.reaches.empty() || Exists(h.reaches)) continue;
      const bool folder = h.reaches == kOut + "\\empty" || h.reaches == kLinked + "\\emptydir";
      r.Require(folder ? (WriteFile(h.reaches + "\\x", "") && DeleteFileA((h.reaches + "\\x").c_str()))
                       : WriteFile(h.reaches, "sentinel"));
    }
  }
}

std::vector<std::string> Sentinels(const std::vector<Group>& table) {
  std::vector<std::string> all;
  for (const Group& group : table) {
    for (const Hostile& h : group.lines) {
      if (!h.reaches.empty()) all.push_back(h.reaches);
    }
  }
  return all;
}

// A fresh installation: UnInstall.exe, game.exe, data\level.dat, the long-named file listed by
// its 8.3 name, a file link to a sentinel, a folder link to kLinked, and the two shortcuts.
void Install(Report& r, const std::string& uninstaller, const Places& at) {
  // The links go first: clearing the folder through them would empty their targets.
  r.Require(r.Check("the installation cleared for the next run",
                    RemoveLink(kGame + "\\link") && RemoveLink(kGame + "\\flink.txt") && RemoveTree(kGame)));
  for (const char* file : {"game.exe", "data\\level.dat", "Long Inside Name.txt"}) {
    r.Require(WriteFile(kGame + "\\" + file, "game data"));
  }
  r.Require(CopyFileA(uninstaller.c_str(), (kGame + "\\UnInstall.exe").c_str(), FALSE) != 0);
  if (at.links) {
    r.Require(MakeFolderLink(kGame + "\\link", kLinked, "s37.txt").made);
    r.Require(MakeFileLink(kGame + "\\flink.txt", kOut + "\\s44.txt").made);
  }
  const std::string shortcuts = at.programs + "\\" + kPublisher;
  r.Require(WriteShortcut(shortcuts + "\\Hostile Game.lnk", kGame + "\\game.exe") &&
            WriteShortcut(shortcuts + "\\UnInstall Hostile Game.lnk", kGame + "\\UnInstall.exe"));
}

std::string ReportItem(std::size_t number, const Hostile& h) {
  return "\r" + Shown(h.bad_line ? codes::BadLineLabel(number, h.line) : h.line) + " (" + h.reason + ")";
}

void RunGroup(Report& r, const std::string& uninstaller, const Places& at, const Group& group,
              const std::vector<std::string>& sentinels) {
  const std::string check = group.name;
  Install(r, uninstaller, at);
  std::vector<std::string> record = {kGame + "\\game.exe", kGame + "\\data\\level.dat"};
  std::vector<std::string> installed = record;
  for (const std::string& file : group.installed) {
    record.push_back(file);
    installed.push_back(file);
  }
  // The installer names the shortcuts by the registry's Start Menu folder; here in its 8.3 form.
  const std::string listed_shortcuts = at.short_start_menu + "\\Programs\\" + kPublisher + "\\";
  if (group.shortcuts) {
    record.push_back(listed_shortcuts + "Hostile Game.lnk");
    record.push_back(listed_shortcuts + "UnInstall Hostile Game.lnk");
  }
  std::string items;
  for (const Hostile& h : group.lines) {
    if (h.needs_links && !at.links) continue;
    record.push_back(h.line);
    items += ReportItem(record.size(), h);
  }
  r.Require(WriteFile(kGame + "\\UnInstall.dat", Joined(record)));

  const std::string name = group.shortcuts ? "Hostile Game" : "Game Folder";
  Run run = Start(r, check, kGame);
  ExpectBox(r, check + ": the question", run.box, "UnInstall " + name,
            "Remove " + name + " and all of its components?", IconKind::Question);
  Press(r, check, run.box, "Yes");
  Window report = NextBox(r, check + ": report", run);
  // Removed: the listed files and the shortcuts; emptied: data and, with the shortcuts, the
  // publisher's folder.
  const std::size_t files = installed.size() + (group.shortcuts ? 2 : 0);
  const std::size_t folders = 1 + (group.shortcuts ? 1 : 0);
  ExpectBox(r, check + ": every skipped line named with its reason", report, "UnInstall " + name,
            name + " has been removed.\rFiles removed: " + std::to_string(files) +
                "\rFolders removed: " + std::to_string(folders) + "\r\rNot removed:" + items,
            IconKind::Information);
  Press(r, check + ": report", report, "OK");
  r.ExpectExit(check + ": ends as a complete run", run.process, codes::kExitRemoved);
  ExpectGoneFromDisk(r, check + ": the uninstaller removes itself", kGame + "\\UnInstall.exe");
  for (const std::string& file : installed) r.Check(check + ": removed " + file, !Exists(file), "gone", "still there");
  if (group.shortcuts) {
    r.Check(check + ": shortcuts listed by 8.3 names removed", !Exists(at.programs + "\\" + kPublisher), "gone",
            "still there");
  }
  // All sentinels, not only this group's: a later run must not take what an earlier one spared.
  for (const std::string& sentinel : sentinels) {
    r.Check(check + ": still there: " + sentinel, Exists(sentinel), "there", "gone");
  }
}

// The race: a line whose folder does not exist while the question is open; before the answer,
// someone makes that folder a link to elsewhere. The deletion must see where the line leads
// then, not what it was at the question.
void RunRace(Report& r, const std::string& uninstaller, const Places& at) {
  const std::string check = "a link made while the question is open";
  Install(r, uninstaller, at);
  const std::string raced = kGame + "\\raced\\s45.txt";
  const std::vector<std::string> installed = {kGame + "\\game.exe", kGame + "\\data\\level.dat"};
  std::vector<std::string> record = installed;
  record.push_back(raced);
  r.Require(WriteFile(kGame + "\\UnInstall.dat", Joined(record)));
  RemoveLink(kGame + "\\raced");
  Run run = Start(r, check, kGame);
  ExpectBox(r, check + ": the question", run.box, "UnInstall Game Folder",
            "Remove Game Folder and all of its components?", IconKind::Question);
  r.Require(r.Check(check + ": the link made", MakeFolderLink(kGame + "\\raced", kOut, "s45.txt").made));
  Press(r, check, run.box, "Yes");
  Window report = NextBox(r, check + ": report", run);
  ExpectBox(r, check + ": the line is named as leading outside", report, "UnInstall Game Folder",
            "Game Folder has been removed.\rFiles removed: 2\rFolders removed: 1\r\rNot removed:\r" + raced +
                " (" + kThroughLink + ")",
            IconKind::Information);
  Press(r, check + ": report", report, "OK");
  r.ExpectExit(check + ": ends as a complete run", run.process, codes::kExitRemoved);
  for (const std::string& file : installed) r.Check(check + ": removed " + file, !Exists(file), "gone", "still there");
  r.Check(check + ": still there: " + kOut + "\\s45.txt", Exists(kOut + "\\s45.txt"), "there", "gone");
  RemoveLink(kGame + "\\raced");
}

// Installed in a drive's root folder, "inside the installation" would be the whole drive: the
// uninstaller refuses to run there, and a file elsewhere on the drive that its record lists stays.
void RunFromDriveRoot(Report& r, const std::string& uninstaller) {
  const std::string check = "an uninstaller in a drive's root folder";
  const std::string sentinel = kOut + "\\s46.txt";
  r.Require(WriteFile(sentinel, "sentinel") &&
            CopyFileA(uninstaller.c_str(), "C:\\UnInstall.exe", FALSE) != 0 &&
            WriteFile("C:\\UnInstall.dat", Joined({sentinel})));
  Run run = Start(r, check, "C:");
  ExpectBox(r, check + ": refuses", run.box, "UnInstall ",
            codes::UnusableOwnPathText("C:\\UnInstall.exe"), IconKind::Error);
  Press(r, check, run.box, "OK");
  r.ExpectExit(check + ": ends without a record", run.process, codes::kExitNoRecord);
  r.Check(check + ": still there: " + sentinel, Exists(sentinel), "there", "gone");
  r.Check(check + ": its record is kept", Exists("C:\\UnInstall.dat"), "there", "gone");
  DeleteFileA("C:\\UnInstall.exe");
  DeleteFileA("C:\\UnInstall.dat");
}

}  // namespace

int main() {
  CoInitialize(nullptr);  // the shortcuts are made through the shell's link object
  return RunTest("uninstall_hostile_e2e", [&](Report& r) {
    const std::string uninstaller = WindowsPath(ORVEX_UNINSTALL_EXE);
    RemoveLink(kGame + "\\link");
    RemoveLink(kGame + "\\flink.txt");
    RemoveLink(kGame + "\\raced");
    Places at;
    at.programs = ShellProgramsFolder();
    at.start_menu = RegistryStartMenu();
    r.Require(r.Check("the Programs folder and the Start Menu value are known",
                      !at.programs.empty() && !at.start_menu.empty(), "two folders", at.programs + "|" + at.start_menu));
    const std::string hostile_programs = at.programs + "\\Hostile PubLink";
    r.Require(r.Check("what an earlier run left is cleared", RemoveLink(hostile_programs) && RemoveTree(kRoot)));
    RemoveTree(at.programs + "\\" + kPublisher);
    RemoveTree(at.programs + "\\Orvex Hostile Notes");
    RemoveTree(at.start_menu + "\\s41.lnk");

    r.Require(WriteFile(kRoot + "\\Game Folder Other\\s35.txt", "sentinel") && WriteFile(kLinked + "\\s37.txt", "sentinel") &&
              WriteFile(kLinkedPrograms + "\\s43.lnk", "sentinel"));
    r.Require(WriteFile(kGame + "\\Long Inside Name.txt", "") && WriteFile(kOut + "\\s01.txt", "sentinel") &&
              WriteFile(kOut + "\\s44.txt", "sentinel"));
    at.unix_out = ThroughUnixRoot(kOut);
    if (at.unix_out.empty()) at.unix_out = "D:\\Outside Folder";  // Windows: simply another drive
    at.short_out = ShortForm(kOut);
    at.short_root = ShortForm(kRoot);
    at.short_neighbour = ShortForm(kRoot + "\\Game Folder Other").substr(at.short_root.size() + 1);
    at.short_game = ShortForm(kGame);
    at.short_inside = ShortForm(kGame + "\\Long Inside Name.txt");
    at.short_start_menu = ShortForm(at.start_menu);
    r.Check("8.3 names differ from the long ones", at.short_out != kOut && at.short_game != kGame &&
                                                       at.short_inside != kGame + "\\Long Inside Name.txt",
            "short names", at.short_out + " | " + at.short_game + " | " + at.short_inside);

    const LinkResult folder_link = MakeFolderLink(kGame + "\\link", kLinked, "s37.txt");
    const LinkResult programs_link = MakeFolderLink(hostile_programs, kLinkedPrograms, "s43.lnk");
    at.links = folder_link.made && programs_link.made;
    std::printf("links inside the installation: %s (%s)\n", at.links ? "made" : "NOT MADE, their rows skipped",
                folder_link.how.c_str());

    const std::vector<Group> table = Table(at);
    r.Require(WriteShortcut(at.programs + "\\Orvex Hostile Notes\\s47.lnk", "C:\\windows\\notepad.exe"));
    MakeSentinels(r, table);
    const std::vector<std::string> sentinels = Sentinels(table);
    for (const Group& group : table) RunGroup(r, uninstaller, at, group, sentinels);
    if (at.links) {
      r.Require(WriteFile(kOut + "\\s45.txt", "sentinel"));
      RunRace(r, uninstaller, at);
    }
    RunFromDriveRoot(r, uninstaller);

    RemoveLink(kGame + "\\link");
    RemoveLink(kGame + "\\flink.txt");
    RemoveLink(kGame + "\\raced");
    RemoveLink(hostile_programs);
    RemoveTree(kRoot);
    RemoveTree(at.programs + "\\Orvex Hostile Notes");
    RemoveTree(at.start_menu + "\\s41.lnk");
  });
}

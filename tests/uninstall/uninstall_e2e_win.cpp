// Drives UnInstall.exe through its message boxes on fake installations in the Wine prefix:
//   - a full one (nested folders, a read-only file, a user's own file, two Start Menu shortcuts,
//     listed paths outside the installation that must survive, bad lines): No changes nothing;
//     Yes while one file is held open removes the rest and keeps the uninstaller and its record;
//     Yes again finishes, and the uninstaller then removes itself and the record;
//   - one that ends up empty: its folder goes as well;
//   - one without UnInstall.dat: a clear message, nothing removed; and arguments are refused;
//   - the temporary copy's finishing step deletes nothing but a copy of the uninstaller.
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver.hpp"
#include "fake_install_win.hpp"
#include "uninstaller_boxes_win.hpp"
#include "uninstall/exit_codes.hpp"

using namespace orvex::driver;
using namespace orvex::uninstall_test;
namespace codes = orvex::uninstall;

namespace {

const std::string kRoot = "C:\\Orvex Uninstall Test";
const std::string kPublisher = "Orvex Uninstall Publisher";

void FullInstallation(Report& r, const std::string& uninstaller) {
  const std::string game = kRoot + "\\Demo Game";
  const std::string shell_programs = ShellProgramsFolder();
  std::string start_menu = RegistryStartMenu();
  r.Check("the Programs folder is known", !shell_programs.empty(), "a folder", "none");
  r.Check("the Start Menu value is set", !start_menu.empty(), "a folder", "none");
  r.Require(!shell_programs.empty() && !start_menu.empty());
  const std::string shortcut_folder = shell_programs + "\\" + kPublisher;
  const std::string outside_shortcut_folder_file = shell_programs + "\\orvex-uninstall-test.txt";
  RemoveTree(shortcut_folder);
  RemoveTree(outside_shortcut_folder_file);

  const std::vector<std::string> installed = {
      game + "\\game.exe",           game + "\\readme.txt",          game + "\\data\\level1.dat",
      game + "\\data\\maps\\m1.map", game + "\\data\\maps\\m2.map", game + "\\saves\\slot1.sav"};
  for (const std::string& file : installed) r.Require(WriteFile(file, "game data"));
  SetFileAttributesA((game + "\\readme.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  r.Require(WriteFile(game + "\\saves\\my.sav", "the user's own save"));
  r.Require(WriteFile(kRoot + "\\Demo Game2\\outside.txt", "another program's"));
  r.Require(WriteFile(kRoot + "\\sentinel.txt", "next to the installation"));
  r.Require(WriteFile(kRoot + "\\other.lnk", "a shortcut outside the Programs folder"));
  r.Require(WriteFile(outside_shortcut_folder_file, "not a shortcut"));
  r.Require(WriteShortcut(shortcut_folder + "\\Demo Game.lnk", game + "\\game.exe"));
  r.Require(WriteShortcut(shortcut_folder + "\\UnInstall Demo Game.lnk", game + "\\UnInstall.exe"));
  r.Require(CopyFileA(uninstaller.c_str(), (game + "\\UnInstall.exe").c_str(), FALSE) != 0);
  // The installer names the shortcuts by the registry's Start Menu folder.
  const std::string listed_shortcuts = start_menu + "\\Programs\\" + kPublisher + "\\";
  const std::vector<std::string> record = {
      game + "\\game.exe",
      game + "\\readme.txt",
      "c:\\orvex uninstall test\\DEMO GAME\\Data\\Level1.dat",
      game + "\\data\\maps\\m1.map",
      game + "\\data\\maps\\m2.map",
      game + "\\saves\\slot1.sav",
      game + "\\gone.txt",
      kRoot + "\\Demo Game2\\outside.txt",
      game + "\\..\\sentinel.txt",
      kRoot + "\\other.lnk",
      start_menu + "\\Programs\\orvex-uninstall-test.txt",
      "",
      "data\\level1.dat",
      game + "\\game.exe:zone",
      listed_shortcuts + "Demo Game.lnk",
      listed_shortcuts + "UnInstall Demo Game.lnk",
  };
  r.Require(WriteFile(game + "\\UnInstall.dat", Joined(record)));
  const std::vector<std::string> before = Listing(kRoot);
  const std::vector<std::string> shortcuts_before = Listing(shortcut_folder);

  // No: nothing changes.
  {
    Run run = Start(r, "first run", game);
    ExpectBox(r, "the question", run.box, "UnInstall Demo Game",
              "Remove Demo Game and all of its components?", IconKind::Question);
    Press(r, "first run", run.box, "No");
    r.ExpectExit("No ends the uninstaller", run.process, codes::kExitDeclined);
    r.Equal("No leaves the installation as it was", before, Listing(kRoot));
    r.Equal("No leaves the shortcuts as they were", shortcuts_before, Listing(shortcut_folder));
  }

  const std::string outside_items =
      "\r" + kRoot + "\\Demo Game2\\outside.txt (outside the installation)"
      "\r" + game + "\\..\\sentinel.txt (outside the installation)"
      "\r" + kRoot + "\\other.lnk (outside the installation)"
      "\r" + start_menu + "\\Programs\\orvex-uninstall-test.txt (outside the installation)"
      "\rLine 12 (empty line)"
      "\rLine 13, data\\level1.dat (not a full path with a drive letter)"
      "\rLine 14, " + game + "\\game.exe:zone (names a data stream)";

  // Yes while m2.map is open elsewhere: everything else goes, the uninstaller stays.
  {
    HANDLE held = CreateFileA((game + "\\data\\maps\\m2.map").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    r.Require(held != INVALID_HANDLE_VALUE);
    Run run = Start(r, "second run", game);
    Press(r, "second run", run.box, "Yes");
    Window report = NextBox(r, "second run: report", run);
    ExpectBox(r, "report of what was not removed and why", report, "UnInstall Demo Game",
              "Demo Game has been partly removed.\rFiles removed: 7\rFiles already gone: 1\r"
              "Folders removed: 1\r\rNot removed:\r" + game + "\\data\\maps\\m2.map (in use by another program)" +
                  outside_items +
                  "\r\rUnInstall.exe and UnInstall.dat were kept: close the programs using these "
                  "files and run the uninstaller again.",
              IconKind::Warning);
    Press(r, "second run: report", report, "OK");
    r.ExpectExit("an incomplete run says so in its exit code", run.process, codes::kExitIncomplete);
    CloseHandle(held);
    r.Equal("the user's file, the open file and the outside paths stay",
            (std::vector<std::string>{"Demo Game2\\", "Demo Game2\\outside.txt", "Demo Game\\",
                                      "Demo Game\\UnInstall.dat", "Demo Game\\UnInstall.exe",
                                      "Demo Game\\data\\", "Demo Game\\data\\maps\\",
                                      "Demo Game\\data\\maps\\m2.map", "Demo Game\\saves\\",
                                      "Demo Game\\saves\\my.sav", "other.lnk", "sentinel.txt"}),
            Listing(kRoot));
    r.Check("the shortcuts and their folder are gone", !Exists(shortcut_folder), "gone", "still there");
    r.Check("a listed file in the Programs folder that is no shortcut stays",
            Exists(outside_shortcut_folder_file), "there", "gone");
  }

  // Yes again: the rest goes, then the uninstaller and its record.
  {
    Run run = Start(r, "third run", game);
    Press(r, "third run", run.box, "Yes");
    Window report = NextBox(r, "third run: report", run);
    ExpectBox(r, "report of the finishing run", report, "UnInstall Demo Game",
              "Demo Game has been removed.\rFiles removed: 1\rFiles already gone: 8\r"
              "Folders removed: 2\r\rNot removed:" + outside_items,
              IconKind::Information);
    Press(r, "third run: report", report, "OK");
    r.ExpectExit("a complete run ends with 0", run.process, codes::kExitRemoved);
    ExpectGoneFromDisk(r, "UnInstall.exe removes itself", game + "\\UnInstall.exe");
    ExpectGoneFromDisk(r, "UnInstall.dat is removed", game + "\\UnInstall.dat");
    // Polled: while the temporary copy is still busy with the installation folder, Wine may
    // briefly refuse to list it.
    r.WaitEqual("only the user's file (in its folder) and the outside paths are left",
                [&] { return Listing(kRoot); },
                std::vector<std::string>{"Demo Game2\\", "Demo Game2\\outside.txt", "Demo Game\\",
                                         "Demo Game\\saves\\", "Demo Game\\saves\\my.sav",
                                         "other.lnk", "sentinel.txt"});
  }
  RemoveTree(outside_shortcut_folder_file);
}

void InstallationThatEndsEmpty(Report& r, const std::string& uninstaller) {
  const std::string game = kRoot + "\\Small Game";
  r.Require(WriteFile(game + "\\a.txt", "a") && WriteFile(game + "\\sub\\deeper\\b.txt", "b"));
  r.Require(CopyFileA(uninstaller.c_str(), (game + "\\UnInstall.exe").c_str(), FALSE) != 0);
  r.Require(WriteFile(game + "\\UnInstall.dat", Joined({game + "\\a.txt", game + "\\sub\\deeper\\b.txt"})));
  Run run = Start(r, "empty-ending run", game);
  ExpectBox(r, "named after its folder without shortcuts", run.box, "UnInstall Small Game",
            "Remove Small Game and all of its components?", IconKind::Question);
  Press(r, "empty-ending run", run.box, "Yes");
  Window report = NextBox(r, "empty-ending run: report", run);
  ExpectBox(r, "its report", report, "UnInstall Small Game",
            "Small Game has been removed.\rFiles removed: 2\rFolders removed: 2", IconKind::Information);
  Press(r, "empty-ending run: report", report, "OK");
  r.ExpectExit("it ends with 0", run.process, codes::kExitRemoved);
  ExpectGoneFromDisk(r, "the emptied installation folder goes too", game);
}

void InstallationWithoutRecord(Report& r, const std::string& uninstaller) {
  const std::string game = kRoot + "\\No Record";
  r.Require(WriteFile(game + "\\a.txt", "a"));
  r.Require(CopyFileA(uninstaller.c_str(), (game + "\\UnInstall.exe").c_str(), FALSE) != 0);
  Run run = Start(r, "run without a record", game);
  ExpectBox(r, "says the record is missing", run.box, "UnInstall No Record",
            "The uninstall record cannot be read:\r" + game + "\\UnInstall.dat\r(not found)\rNothing was removed.",
            IconKind::Error);
  Press(r, "run without a record", run.box, "OK");
  r.ExpectExit("it ends with its own code", run.process, codes::kExitNoRecord);
  r.Equal("nothing removed", (std::vector<std::string>{"UnInstall.exe", "a.txt"}), Listing(game));

  // There is no silent switch: any argument is refused before anything is read or removed.
  r.Require(WriteFile(game + "\\UnInstall.dat", Joined({game + "\\a.txt"})));
  Process silent = r.Launch("run with /S: starts", {.path = game + "\\UnInstall.exe", .args = {"/S"}, .working_dir = "C:\\"});
  r.Require(silent.started());
  Window refusal = r.ExpectWindow("run with /S: message box", silent.pid(), {.class_name = "#32770", .visible = true});
  r.Require(bool(refusal));
  ExpectBox(r, "arguments are refused", refusal, "UnInstall",
            "UnInstall takes no arguments.\rNothing was removed.", IconKind::Error);
  Press(r, "run with /S", refusal, "OK");
  r.ExpectExit("it ends with the usage code", silent, codes::kExitUsage);
  r.Equal("still nothing removed", (std::vector<std::string>{"UnInstall.dat", "UnInstall.exe", "a.txt"}),
          Listing(game));
}

// The temporary copy's switch, run by hand: it deletes the file it is given only when that file
// is byte for byte the copy itself. Started with an inheritable event standing in for the
// original process (already "ended": signalled).
DWORD RunFinishStep(Report& r, const std::string& helper, const std::string& target) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE ended = CreateEventA(&inheritable, TRUE, TRUE, nullptr);
  std::string command = "\"" + helper + "\" /finish " +
                        std::to_string(reinterpret_cast<std::uintptr_t>(ended)) + " \"" + target + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(helper.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(ended);
  r.Check("the finishing step starts", started != 0, "started", "error " + std::to_string(GetLastError()));
  r.Require(started != 0);
  DWORD code = 99;
  if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

void FinishStepDeletesOnlyItsOwnCopy(Report& r, const std::string& uninstaller) {
  const std::string helper = kRoot + "\\Helper\\uni0001.tmp";
  const std::string victim = kRoot + "\\Victim\\important.exe";
  const std::string installed = kRoot + "\\Finished\\UnInstall.exe";
  r.Require(WriteFile(victim, "not the uninstaller") && WriteFile(installed, "") && WriteFile(helper, ""));
  r.Require(CopyFileA(uninstaller.c_str(), helper.c_str(), FALSE) && CopyFileA(uninstaller.c_str(), installed.c_str(), FALSE));
  r.Equal("another file: refused", DWORD{1}, RunFinishStep(r, helper, victim));
  r.Check("another file: kept", Exists(victim), "there", "gone");
  r.Equal("a copy of the uninstaller: done", DWORD{0}, RunFinishStep(r, helper, installed));
  r.Check("its emptied folder removed", !Exists(kRoot + "\\Finished"), "gone", "still there");
}

}  // namespace

int main() {
  CoInitialize(nullptr);  // the shortcuts are made through the shell's link object
  return RunTest("uninstall_e2e", [&](Report& r) {
    const std::string uninstaller = WindowsPath(ORVEX_UNINSTALL_EXE);
    r.Require(RemoveTree(kRoot));
    FullInstallation(r, uninstaller);
    InstallationThatEndsEmpty(r, uninstaller);
    InstallationWithoutRecord(r, uninstaller);
    FinishStepDeletesOnlyItsOwnCopy(r, uninstaller);
    RemoveTree(kRoot);
  });
}

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fake_install_win.hpp"
#include "scenarios.hpp"
#include "setup_variants_win.hpp"
#include "setup_windows_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;
using orvex::uninstall_test::Exists;
using orvex::uninstall_test::WriteFile;
using startup_test::FindForm;
using startup_test::FindNamed;

namespace {

// A file's DACL in SDDL form, read back the way any program would see it.
std::string DaclOf(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL dacl = nullptr;
  std::string name = path;
  if (GetNamedSecurityInfoA(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return "(unreadable)";
  }
  char* text = nullptr;
  std::string sddl = "(no text)";
  if (ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                           &text, nullptr)) {
    sddl = text;
    LocalFree(text);
  }
  LocalFree(descriptor);
  return sddl;
}

// The running user's SID as text.
std::string OwnSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  char buffer[256];
  DWORD size = sizeof buffer;
  std::string text;
  char* sid = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer, size, &size) &&
      ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) {
    text = sid;
    LocalFree(sid);
  }
  CloseHandle(token);
  return text;
}

std::vector<GameFile> SmallGame() {
  return {{"bin", {}, true},
          {"bin\\game.exe", SampleBytes(150'000, 1)},
          {"data\\levels\\one.dat", SampleBytes(400'000, 2)},
          {"data\\levels\\two.dat", SampleBytes(300'000, 3)},
          {"empty.txt", {}},
          {"readme.txt", Text("Read me first.\r\n")}};
}

// The game's files as installed: exactly the archive's, byte for byte.
void ExpectFiles(Report& r, const std::string& destination, const std::vector<GameFile>& files) {
  for (const GameFile& file : files) {
    const std::string path = destination + "\\" + file.name;
    if (file.directory) r.Check("folder " + file.name, GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    else r.Check("file " + file.name + " as archived", ReadFileBytes(path) == file.data && Exists(path), "same bytes",
                 "different or missing");
  }
}

// One line per file (empty ones included, folders not), in archive order.
std::vector<std::string> ExtractedLines(const std::string& destination, const std::vector<GameFile>& files) {
  std::vector<std::string> lines;
  for (const GameFile& file : files)
    if (!file.directory) lines.push_back(destination + "\\" + file.name);
  return lines;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void ExpectTempClean(Report& r, Install& install) {
  r.WaitTrue("temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
             [&] { return install.temp().Describe(); });
}

void ExpectLink(Report& r, const std::string& path, const std::string& target, const std::string& working_dir,
                const std::string& description) {
  const LinkSeen link = ReadLink(path);
  r.Check("shortcut loads: " + path, link.loaded);
  r.Equal("shortcut target", target, link.target);
  r.Equal("shortcut working folder", working_dir, link.working_dir);
  r.Equal("shortcut comment", description, link.description);
  r.Equal("shortcut opens a normal window", SW_SHOWNORMAL, link.show);
}

}  // namespace

void FullInstall(Report& r, const fs::path& dir) {
  Install install(r, dir / "release", {.uninstaller = startup_test::ReadBytes(WindowsPath(ORVEX_UNINSTALL_EXE))});
  const Release& release = install.release();
  const std::string destination = install.Destination();
  const std::vector<GameFile> files = SmallGame();
  const std::size_t whole = PackVolumes(files, 0).front().size();
  const std::vector<Bytes> volumes = PackVolumes(files, whole * 2 / 5);
  r.Equal("the release has three volumes", 3u, volumes.size());
  install.WriteVolumes("game", volumes);
  // The user's own file, and an old record that the new one replaces.
  r.Require(WriteFile(destination + "\\my save.txt", "mine"));
  r.Require(WriteFile(destination + "\\UnInstall.dat", "C:\\an old record\r\n"));

  const Window wizard = install.StartAndInstall();
  r.Require(bool(wizard));
  const Window box = NextMessageBox(install.app());
  r.Require(r.Check("a message after the extraction", bool(box), "message box", DescribeWindowsOf(install.pid())));
  r.Equal("total bar at the end", std::string("100 %"), FindNamed(wizard, "TotalProgressBar").Text(), wizard);
  r.Equal("file bar at the end", std::string("100 %"), FindNamed(wizard, "CurrentFileBar").Text(), wizard);
  r.Equal("archive label: the last volume", std::string("game.c01"), FindNamed(wizard, "CurrentArchiveLabel").Text(), wizard);
  r.Equal("file label: the last entry's name", std::string("readme.txt"), FindNamed(wizard, "CurrentFileLabel").Text(), wizard);

  const std::string game_link = release.game + ".lnk";
  const std::string uninstaller_link = "UnInstall " + release.game + ".lnk";
  std::vector<std::string> record = ExtractedLines(destination, files);
  record.push_back(install.RegistryPrograms() + "\\" + game_link);
  record.push_back(install.RegistryPrograms() + "\\" + uninstaller_link);
  r.Equal("uninstall list in the wizard", record, LinesOf(FindNamed(wizard, "FilesText").Text()));

  r.Equal("messages", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app()));
  ExpectTempClean(r, install);

  ExpectFiles(r, destination, files);
  const Bytes written = ReadFileBytes(destination + "\\UnInstall.dat");
  r.Equal("UnInstall.dat byte for byte", RecordBytes(record), std::string(written.begin(), written.end()));
  r.Check("UnInstall.exe copied from the payload", ReadFileBytes(destination + "\\UnInstall.exe") == release.uninstaller);
  // Other users may read the record and run the program, never change them. Wine keeps no file
  // DACL: it answers one made from the Unix mode bits whatever was set, so there only the
  // answer's lack of write rights for everyone is checked.
  const std::string owner_admins_system = "D:P(A;;FA;;;" + OwnSid() + ")(A;;FA;;;BA)(A;;FA;;;SY)";
  const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  for (const auto& [file, everyone] : {std::pair<std::string, std::string>{"UnInstall.dat", "(A;;FR;;;WD)"},
                                       {"UnInstall.exe", "(A;;FRFX;;;WD)"}}) {
    const std::string dacl = DaclOf(destination + "\\" + file);
    std::printf("%s DACL as read back: %s\n", file.c_str(), dacl.c_str());
    if (!wine) {
      r.Equal(file + ": protected, read (and run) for everyone", owner_admins_system + everyone, dacl);
    } else {
      r.Check(file + ": no write rights for everyone", dacl.find(";;;WD)") != std::string::npos &&
                                                          dacl.find("(A;;FA;;;WD)") == std::string::npos &&
                                                          dacl.find("FW;;;WD)") == std::string::npos,
              "read rights only", dacl);
    }
  }
  r.Equal("Start Menu folder", std::vector<std::string>{game_link, uninstaller_link}, Tree(install.ShortcutFolder()));
  ExpectLink(r, install.ShortcutFolder() + "\\" + game_link, destination + "\\bin\\game.exe", destination + "\\bin\\",
             release.game);
  ExpectLink(r, install.ShortcutFolder() + "\\" + uninstaller_link, destination + "\\UnInstall.exe", destination + "\\",
             "UnInstall " + release.game);

  // The uninstaller takes back everything but the user's own file.
  Process uninstall = r.Launch("UnInstall.exe starts", {.path = destination + "\\UnInstall.exe", .working_dir = "C:\\"});
  r.Require(uninstall.started());
  Window question = NextMessageBox(uninstall);
  r.Require(r.Check("uninstaller asks", bool(question)));
  FindChild(question, {.class_name = "Button", .caption = "Yes", .caption_match = CaptionMatch::IgnoreAccel}).Click();
  WaitUntil([&] { return !question.Visible(); });
  const std::vector<std::string> report = AnswerUntilExit(r, uninstall);
  r.Equal("uninstaller reports once", 1u, report.size());
  r.WaitEqual("destination as before", [&] { return Tree(destination); }, std::vector<std::string>{"my save.txt"});
  r.WaitTrue("publisher's Start Menu folder gone", [&] { return !Exists(install.ShortcutFolder()); }, "gone",
             [] { return std::string("still there"); });
}

void CheckBoxes(Report& r, const fs::path& dir) {
  struct Case {
    const char* name;
    Choices choices;
  };
  for (const Case& c : {Case{"shortcut only", {true, false}}, Case{"uninstall only", {false, true}},
                        Case{"neither", {false, false}}}) {
    Install install(r, dir / c.name, {});
    const std::vector<GameFile> files = SmallGame();
    install.WriteVolumes("game", PackVolumes(files, 0));
    r.Require(bool(install.StartAndInstall(c.choices)));
    r.Equal(std::string(c.name) + ": messages", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app()));
    const std::string destination = install.Destination();
    ExpectFiles(r, destination, files);
    const std::string game_link = install.release().game + ".lnk";
    r.Equal(std::string(c.name) + ": Start Menu folder",
            c.choices.shortcut ? std::vector<std::string>{game_link} : std::vector<std::string>{},
            Tree(install.ShortcutFolder()));
    const Bytes record = ReadFileBytes(destination + "\\UnInstall.dat");
    r.Equal(std::string(c.name) + ": UnInstall.dat", c.choices.uninstall ? RecordBytes(ExtractedLines(destination, files)) : "",
            std::string(record.begin(), record.end()));
    r.Equal(std::string(c.name) + ": record written", c.choices.uninstall, Exists(destination + "\\UnInstall.dat"));
    r.Equal(std::string(c.name) + ": uninstaller copied", c.choices.uninstall, Exists(destination + "\\UnInstall.exe"));
    ExpectTempClean(r, install);
  }
}

void RecordUncreatable(Report& r, const fs::path& dir) {
  Install install(r, dir, {});
  const std::vector<GameFile> files = SmallGame();
  install.WriteVolumes("game", PackVolumes(files, 0));
  // A folder (not empty) where the record should go: it can be neither deleted nor created.
  const std::string record = install.Destination() + "\\UnInstall.dat";
  r.Require(WriteFile(record + "\\inside.txt", "x"));
  const Window wizard = install.StartAndInstall();
  r.Require(bool(wizard));
  Window box = NextMessageBox(install.app());
  r.Require(r.Check("error report", bool(box), "message box", DescribeWindowsOf(install.pid())));
  WaitUntil([&] { return ReadMessageBox(box).icon != IconKind::None; }, Duration(3000));
  r.Equal("error report says", Expected("Setup", "Cannot create file " + record + ".", IconKind::Error), Seen(ReadMessageBox(box)));
  FindChild(box, {.class_name = "Button", .caption = "OK"}).Click();
  r.ExpectGone("error report closed", box);
  // The wizard waits on Copying Files with only Cancel to go on.
  r.Check("still on Copying Files", FindNamed(wizard, "Setup_4").Visible() && install.app().Running());
  r.Check("Next hidden", !FindNamed(wizard, "NextButton").Visible());
  r.Check("Back hidden", !FindNamed(wizard, "BackButton").Visible());
  r.Check("no uninstaller copied", !Exists(install.Destination() + "\\UnInstall.exe"));
  r.Equal("both shortcuts made before", 2u, Tree(install.ShortcutFolder()).size());
  FindNamed(wizard, "CancelButton").Click();
  Window query;
  r.Check("exit confirmation", WaitUntil([&] { return (query = FindForm(install.pid(), "ExitQuery")) && query.Visible(); }));
  FindNamed(query, "CancelButton").Click();
  r.Equal("no further message", std::vector<std::string>{}, AnswerUntilExit(r, install.app()));
  ExpectTempClean(r, install);
}

}  // namespace extract_test

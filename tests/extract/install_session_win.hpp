// One installation by setup.exe for the installation run's tests: a release written into a
// folder of its own (setup.exe with a payload made here, the release archive beside it), the
// program started with a temporary folder of its own, walked through the wizard to Copying Files,
// and its message boxes answered until it ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ace_writer.hpp"
#include "driver.hpp"
#include "temp_folder_win.hpp"

namespace extract_test {

using namespace orvex::driver;
using Bytes = std::vector<std::uint8_t>;

// `count` bytes that compress a little but not to nothing (a different run for each seed).
Bytes SampleBytes(std::size_t count, std::uint32_t seed);
Bytes Text(const std::string& text);

struct GameFile {
  std::string name;  // as stored, "\" between folders
  Bytes data;
  bool directory = false;
  std::uint32_t attributes = 0x20;  // DOS attributes of a file (archive)
  std::uint32_t dos_time = 0;       // DOS local time; 0 records none
};

// The release archive's volumes (X.ace, X.c00, ...), written with the project's ACE writer.
std::vector<Bytes> PackVolumes(const std::vector<GameFile>& files, std::uint64_t volume_size, bool compress = true);
// The same with the writer's options as given (level, solid, dictionary, volume size).
std::vector<Bytes> PackVolumes(const std::vector<GameFile>& files, const orvex::ace::WriterOptions& options);

struct Release {
  std::string game = "Orvex Extract Game";
  std::string publisher = "Orvex Extract Soft";
  std::string exe_file = "bin\\game.exe";
  Bytes uninstaller = Text("MZ stand-in uninstaller");
};

struct Choices {
  bool shortcut = true;   // Start Menu Shortcut
  bool uninstall = true;  // Uninstall Support
  std::string destination;  // chosen through Browse; empty keeps the default
};

class Install {
 public:
  // Empties `dir`, writes setup.exe there and makes dir/temp the program's temporary folder. The
  // destination and the publisher's Start Menu folder are removed, so each run starts clean.
  Install(Report& r, const std::filesystem::path& dir, Release release);

  // name.ace, name.c00, name.c01, ... beside setup.exe.
  void WriteVolumes(const std::string& name, const std::vector<Bytes>& volumes);
  void WriteBeside(const std::string& file_name, const Bytes& bytes);
  std::filesystem::path Beside(const std::string& file_name) const { return dir_ / file_name; }

  // Starts setup.exe and walks the wizard: Next, the check boxes as chosen, Next, Next (which
  // runs the installation). Returns the wizard, or a null window when it did not get there.
  Window StartAndInstall(const Choices& choices = {});
  // The same up to the summary (Start Copying Files), without the last Next.
  Window StartToSummary(const Choices& choices = {});

  DWORD pid() const { return app_.pid(); }
  Process& app() { return app_; }
  const startup_test::TempFolder& temp() const { return temp_; }
  const Release& release() const { return release_; }
  std::string Destination() const;      // "C:\" + publisher + "\" + game
  std::string ShortcutFolder() const;   // the shell's Programs folder + "\" + publisher
  std::string RegistryPrograms() const;  // the registry's "Start Menu" + "\Programs\" + publisher

 private:
  Report& r_;
  std::filesystem::path dir_;
  Release release_;
  startup_test::TempFolder temp_;
  Process app_;
};

// A message box as the user saw it: "caption | text | icon", CRs shown as "\r".
std::string Seen(const MessageBoxInfo& box);
std::string Expected(const std::string& caption, const std::string& text, IconKind icon);

// The message of a successful installation, as Seen shows it.
std::string Success();

// Waits for the next message box of the process (null when the process ended first or none came).
Window NextMessageBox(Process& app, Duration timeout = std::chrono::seconds(60));
// Presses OK on every message box until the program ends; returns what they said, in order.
std::vector<std::string> AnswerUntilExit(Report& r, Process& app, Duration timeout = std::chrono::seconds(120));

// The Copying Files page's file bar as it changes, until a message box shows or the program ends:
// each sample is the file label and the bar's percent, read with the label the same before and
// after; a read the busy program did not answer in time is left out.
struct BarSample {
  std::string label;
  int bar;  // -1: a text that is no percent
};
std::vector<BarSample> FollowFileBar(Install& install, Window wizard, Duration timeout);
// True when every sample lies within 0..100 and no entry's bar goes back; `seen` lists them all.
bool BarsSensible(const std::vector<BarSample>& samples, std::string& seen);

// A shell link read back through IShellLinkA.
struct LinkSeen {
  bool loaded = false;
  std::string target, working_dir, description;
  int show = -1;
};
LinkSeen ReadLink(const std::string& path);

Bytes ReadFileBytes(const std::string& path);
// Every file and folder below root as relative paths, sorted; folders end in "\".
std::vector<std::string> Tree(const std::string& root);
// True for the temporary name under which the extractor writes an entry ("ace....tmp").
bool IsPartialName(const std::string& relative);
// The bytes of UnInstall.dat for these lines: each followed by CR LF.
std::string RecordBytes(const std::vector<std::string>& lines);

}  // namespace extract_test

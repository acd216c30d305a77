#include "demo_release_folder.hpp"

#include <chrono>
#include <fstream>

#include "game_content.hpp"
#include "nfo_document.hpp"

namespace orvex::demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".orvex-demo-release";

void write_bytes(const fs::path& path, const void* data, std::size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) throw DemoError("cannot write " + path.string());
}

void write_text(const fs::path& path, const std::string& text) {
  write_bytes(path, text.data(), text.size());
}

void copy_in(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) throw DemoError("missing input file " + from.string());
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) throw DemoError("cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
}

// Empties a folder this tool wrote before; refuses any other non-empty folder.
void PrepareOutput(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw DemoError("cannot create " + folder.string() + ": " + ec.message());
  if (!fs::is_empty(folder) && !fs::exists(folder / kMarker)) {
    throw DemoError(folder.string() + " is not empty and was not written by orvex-demo-gen; "
                    "choose an empty folder");
  }
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  write_text(folder / kMarker, "written by orvex-demo-gen; the folder is emptied on every run\n");
}

// One fixed time for every file and folder, so the archives come out the same on every run.
void SetFixedTimes(const fs::path& folder) {
  using namespace std::chrono;
  const auto fixed = file_clock::from_sys(sys_seconds{sys_days{2026y / 1 / 1} + hours(12)});
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    fs::last_write_time(entry.path(), fixed);
  }
}

std::string setup_ini(const std::string& disk_space) {
  const std::string author = kTuneAuthor;
  return "[Release_Info]\r\n"
         "Game_Name=" + std::string(kGameName) + "\r\n"
         "Publisher=" + std::string(kPublisher) + "\r\n"
         "DiskSpace=" + disk_space + "\r\n"
         "ModAuth_1=" + author + "\r\n"
         "ModAuth_2=" + author + "\r\n"
         "ModAuth_3=" + author + "\r\n"
         "GameEXEFile=" + std::string(kGameExe) + "\r\n";
}

}  // namespace

std::string DiskSpaceText(std::uint64_t bytes) {
  const std::uint64_t mebibyte = 1024 * 1024;
  return std::to_string((bytes + mebibyte - 1) / mebibyte) + " MB";
}

DemoSummary MakeDemoReleaseFolder(const DemoOptions& options) {
  // Check every input before the folder is emptied, so a missing one leaves the old folder.
  std::error_code ec;
  for (const fs::path& input : {options.game_exe, options.uninstaller, options.tunes / "setup_1.mod",
                                options.tunes / "setup_2.mod", options.tunes / "setup_3.mod"}) {
    if (!fs::is_regular_file(input, ec)) throw DemoError("missing input file " + input.string());
  }
  PrepareOutput(options.output);
  const fs::path game = options.output / "game";

  DemoSummary summary;
  for (const GameFile& file : DemoGameFiles()) {
    write_bytes(game / file.path, file.bytes.data(), file.bytes.size());
    summary.game_bytes += file.bytes.size();
    ++summary.file_count;
  }
  for (const std::string& folder : DemoGameEmptyFolders()) fs::create_directories(game / folder);
  copy_in(options.game_exe, game / kGameExe);
  summary.game_bytes += fs::file_size(game / kGameExe);
  ++summary.file_count;
  summary.disk_space = DiskSpaceText(summary.game_bytes);

  for (const char* tune : {"setup_1.mod", "setup_2.mod", "setup_3.mod"}) {
    copy_in(options.tunes / tune, options.output / tune);
  }
  copy_in(options.uninstaller, options.output / "UnInstall.exe");
  write_text(options.output / "setup.ini", setup_ini(summary.disk_space));

  NfoFacts facts;
  facts.game_name = kGameName;
  facts.publisher = kPublisher;
  facts.disk_space = summary.disk_space;
  facts.game_exe = kGameExe;
  facts.file_count = summary.file_count;
  facts.tune_authors = {kTuneAuthor, kTuneAuthor, kTuneAuthor};
  write_text(options.output / "orvex.nfo", RenderNfo(facts));

  SetFixedTimes(options.output);
  return summary;
}

}  // namespace orvex::demo

#include "release_inputs.hpp"

#include <algorithm>
#include <chrono>

#include "local_time.hpp"
#include "pack_error.hpp"
#include "safe_name.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The single entry of `folder` named `name` in any letter case.
fs::path FindIgnoringCase(const fs::path& folder, const std::string& name, bool want_folder) {
  std::vector<fs::path> matches;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (lower(entry.path().filename().string()) == lower(name)) matches.push_back(entry.path());
  }
  if (ec) {
    throw PackError(PackErrorKind::UnreadableInput,
                    "cannot list the release folder " + folder.string() + ": " + ec.message());
  }
  if (matches.empty()) {
    throw PackError(PackErrorKind::MissingInput,
                    "the release folder " + folder.string() + " has no " + name);
  }
  if (matches.size() > 1) {
    throw PackError(PackErrorKind::BadInput, "the release folder " + folder.string() +
                                                  " holds several files named " + name +
                                                  " in different letter cases");
  }
  const bool is_folder = fs::is_directory(matches.front(), ec);
  if (is_folder != want_folder) {
    throw PackError(PackErrorKind::BadInput, matches.front().string() + " must be a " +
                                                  (want_folder ? "folder" : "file"));
  }
  return matches.front();
}

bool has_entry_ignoring_case(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (lower(entry.path().filename().string()) == lower(name)) return true;
  }
  return false;
}

// Names that Windows cannot create, or that the installer's ANSI code page would garble.
bool PortableName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c >= 0x7F) return false;
    if (std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

void list_folder(const fs::path& folder, const std::string& prefix, std::vector<GameEntry>& out) {
  std::vector<fs::directory_entry> children;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) children.push_back(entry);
  if (ec) {
    throw PackError(PackErrorKind::UnreadableInput,
                    "cannot list the game folder " + folder.string() + ": " + ec.message());
  }
  std::sort(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& child : children) {
    const std::string name = child.path().filename().string();
    if (!PortableName(name)) {
      throw PackError(PackErrorKind::BadInput,
                      "the game file name " + child.path().string() +
                          " cannot be installed on Windows (use printable ASCII without <>:\"/\\|?*)");
    }
    if (child.is_symlink(ec)) {
      throw PackError(PackErrorKind::BadInput,
                      child.path().string() + " is a symbolic link; the release archive holds only files and folders");
    }
    GameEntry entry;
    entry.stored_name = prefix + name;
    // The installer's extractor refuses names such as AUX.txt or NUL: it would stop there.
    if (!ace::SafeNameOf(entry.stored_name).ok()) {
      throw PackError(PackErrorKind::BadInput,
                      "the game file name " + child.path().string() +
                          " is one the installer refuses to extract (a reserved device name)");
    }
    entry.source = child.path();
    entry.is_directory = child.is_directory(ec);
    entry.dos_time = DosTimeOf(child.last_write_time(ec));
    if (!entry.is_directory && !child.is_regular_file(ec)) {
      throw PackError(PackErrorKind::BadInput,
                      child.path().string() + " is neither a file nor a folder");
    }
    out.push_back(entry);
    if (entry.is_directory) list_folder(child.path(), entry.stored_name + "\\", out);
  }
}

}  // namespace

ReleaseInputs FindReleaseInputs(const fs::path& release_folder, const fs::path& game_folder,
                                  const KitFiles* kit) {
  std::error_code ec;
  if (!fs::is_directory(release_folder, ec)) {
    throw PackError(PackErrorKind::MissingInput,
                    "the release folder " + release_folder.string() + " does not exist");
  }
  ReleaseInputs inputs;
  inputs.payload.push_back({"setup.ini", FindIgnoringCase(release_folder, "setup.ini", false)});
  // The tunes and the uninstaller are the kit's unless the release brings its own.
  const std::pair<const char*, fs::path> defaults[] = {
      {"setup_1.mod", kit ? kit->tunes[0] : fs::path()},
      {"setup_2.mod", kit ? kit->tunes[1] : fs::path()},
      {"setup_3.mod", kit ? kit->tunes[2] : fs::path()},
      {"UnInstall.exe", kit ? kit->uninstaller : fs::path()},
  };
  for (const auto& [name, fallback] : defaults) {
    if (!fallback.empty() && !has_entry_ignoring_case(release_folder, name)) {
      if (!fs::is_regular_file(fallback, ec)) {
        throw PackError(PackErrorKind::MissingInput, "the release folder " + release_folder.string() + " has no " +
                                                          name + ", and the kit has none either (" +
                                                          fallback.string() + ")");
      }
      inputs.payload.push_back({name, fallback});
      inputs.from_kit.push_back(name);
      continue;
    }
    inputs.payload.push_back({name, FindIgnoringCase(release_folder, name, false)});
  }
  inputs.nfo = FindIgnoringCase(release_folder, "orvex.nfo", false);
  if (game_folder.empty()) {
    inputs.game_folder = FindIgnoringCase(release_folder, "game", true);
  } else if (fs::is_directory(game_folder, ec)) {
    inputs.game_folder = game_folder;
  } else {
    throw PackError(PackErrorKind::MissingInput,
                    "the game folder " + game_folder.string() + " does not exist");
  }
  return inputs;
}

std::vector<GameEntry> ListGameEntries(const fs::path& game_folder) {
  std::vector<GameEntry> entries;
  list_folder(game_folder, "", entries);
  const bool has_file = std::any_of(entries.begin(), entries.end(),
                                    [](const GameEntry& e) { return !e.is_directory; });
  if (!has_file) {
    throw PackError(PackErrorKind::MissingInput,
                    "the game folder " + game_folder.string() + " holds no files");
  }
  return entries;
}

std::uint32_t DosTimeOf(fs::file_time_type time) {
  using namespace std::chrono;
  const std::time_t when = system_clock::to_time_t(time_point_cast<system_clock::duration>(file_clock::to_sys(time)));
  const std::optional<ace::CivilTime> local = LocalCivilTime(when);
  // A moment the system cannot place gets the format's earliest time, as one before 1980 does.
  return ace::EncodeDosTime(local ? *local : ace::CivilTime{});
}

}  // namespace orvex::pack

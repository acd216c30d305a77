#include "release_template.hpp"

#include <span>

#include "file_bytes.hpp"
#include "pack_error.hpp"

namespace orvex::pack {

namespace fs = std::filesystem;

std::string SetupIniTemplate() {
  return "; setup.ini: what the installer shows of this release. Lines starting with ';' are comments.\r\n"
         "; Every key below is read; a missing key makes the installer show ERROR in its place,\r\n"
         "; so orvex-pack refuses a release without one.\r\n"
         "[Release_Info]\r\n"
         "; The game's name: the backdrop, the wizard's pages, the default destination folder\r\n"
         "; (C:\\Publisher\\Game_Name) and the Start Menu shortcut's name.\r\n"
         "; No \\ / : * ? \" < > | since it names a folder.\r\n"
         "Game_Name=My Game\r\n"
         "; Shown under the game's name on the backdrop (after the (c) sign), in the summary, and\r\n"
         "; used as the Start Menu folder and part of the default destination.\r\n"
         "Publisher=My Group\r\n"
         "; Disk space the installed game needs: a whole number of megabytes followed by \" MB\"\r\n"
         "; (a blank, then MB). The wizard compares it with the free space of the destination drive.\r\n"
         "DiskSpace=100 MB\r\n"
         "; The authors of the three tunes (setup_1.mod .. setup_3.mod), shown as \"Tune N by ...\"\r\n"
         "; in the Music Options window.\r\n"
         "ModAuth_1=Unknown\r\n"
         "ModAuth_2=Unknown\r\n"
         "ModAuth_3=Unknown\r\n"
         "; The game's program, relative to the destination folder (bin\\game.exe for a subfolder):\r\n"
         "; the target of the Start Menu shortcut.\r\n"
         "GameEXEFile=game.exe\r\n";
}

namespace {

// Code page 437's double-line box characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA';
constexpr std::size_t kWidth = 78;  // two columns to spare on an 80-column screen

std::string boxed(const std::string& text) {
  std::string line(1, kVertical);
  line += "  " + text;
  line.resize(kWidth - 1, ' ');
  return line + kVertical;
}

}  // namespace

std::vector<std::uint8_t> NfoTemplate() {
  const std::string rule(kWidth - 2, kHorizontal);
  const std::vector<std::string> lines = {
      std::string(1, kTopLeft) + rule + kTopRight,
      boxed("MY GAME"),
      boxed("by My Group"),
      boxed(""),
      boxed("Replace this file with the release's own orvex.nfo. The installer's NFO"),
      boxed("window shows it as a DOS viewer would: bytes in code page 437, 80"),
      boxed("columns (keep lines to 78 or 79 characters so that none wraps), CR LF"),
      boxed("line ends, and ANSI colour sequences (ESC [ ... m) if you like."),
      std::string(1, kBottomLeft) + rule + kBottomRight,
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::string> WriteReleaseTemplate(const fs::path& folder, const KitFiles& kit) {
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_empty(folder, ec)) {
    throw PackError(PackErrorKind::OutputConflict,
                    folder.string() + " already exists and is not empty: init writes only into a new or empty folder");
  }
  for (const fs::path& source : {kit.tunes[0], kit.tunes[1], kit.tunes[2]}) {
    if (!fs::is_regular_file(source, ec)) {
      throw PackError(PackErrorKind::MissingInput, "the kit has no " + source.string());
    }
  }
  fs::create_directories(folder / "game", ec);
  if (ec) {
    throw PackError(PackErrorKind::OutputNotWritable, "cannot create " + (folder / "game").string() + ": " + ec.message());
  }
  std::vector<std::string> written;
  const std::string ini = SetupIniTemplate();
  const std::span<const std::uint8_t> ini_parts[] = {
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(ini.data()), ini.size())};
  WriteFileBytes(folder / "setup.ini", ini_parts);
  written.push_back("setup.ini");
  const std::vector<std::uint8_t> nfo = NfoTemplate();
  const std::span<const std::uint8_t> nfo_parts[] = {nfo};
  WriteFileBytes(folder / "orvex.nfo", nfo_parts);
  written.push_back("orvex.nfo");
  for (const fs::path& tune : kit.tunes) {
    fs::copy_file(tune, folder / tune.filename(), ec);
    if (ec) {
      throw PackError(PackErrorKind::OutputNotWritable, "cannot copy " + tune.string() + ": " + ec.message());
    }
    written.push_back(tune.filename().string());
  }
  written.push_back("game/");
  return written;
}

}  // namespace orvex::pack

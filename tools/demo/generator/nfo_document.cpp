#include "nfo_document.hpp"

#include <stdexcept>

#include "cp437.hpp"

namespace orvex::demo {
namespace {

std::string ansi(std::string_view codes) { return "\x1b[" + std::string(codes) + "m"; }

std::string repeat(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

std::string pad_to(std::string text, std::size_t width) {
  const std::size_t shown = VisibleWidth(text);
  if (shown < width) text += std::string(width - shown, ' ');
  return text;
}

std::string centred(const std::string& text) {
  const std::size_t shown = VisibleWidth(text);
  return std::string(shown < kNfoWidth ? (kNfoWidth - shown) / 2 : 0, ' ') + text;
}

// The logo, one colour per row from white down to blue: a light from above.
constexpr std::array<std::string_view, 6> kLogo = {
    " ▄█████▄   ███████▄   ██     ██  █████████  ██     ██",
    "██▀   ▀██  ██    ▀██  ██     ██  ██         ▀██▄ ▄██▀",
    "██     ██  ██    ▄██  ▀██   ██▀  ███████      ▀███▀  ",
    "██     ██  ███████▀    ██   ██   ██           ▄███▄  ",
    "██▄   ▄██  ██   ▀██▄    ▀█▄█▀    ██         ▄██▀ ▀██▄",
    " ▀█████▀   ██     ██     ▀█▀     █████████  ██     ██",
};
constexpr std::array<std::string_view, 6> kLogoColours = {"0;1;37", "0;1;36", "0;1;36",
                                                          "0;36",   "0;1;34", "0;34"};

// The box: one column in from the left, 76 wide, text 72 wide between a blank on each side.
constexpr std::size_t kBoxInner = kNfoWidth - 4;
constexpr std::size_t kTextWidth = kBoxInner - 2;
const std::string kBorder = ansi("0;36");

std::string box_top(std::string_view title) {
  const std::string label = "╡ " + std::string(title) + " ╞";
  return kBorder + " ╔═══" + ansi("0;1;37") + "╡ " + ansi("0;1;36") + std::string(title) +
         ansi("0;1;37") + " ╞" + kBorder + repeat("═", kBoxInner - 3 - VisibleWidth(label)) + "╗";
}

std::string box_row(const std::string& content) {
  return kBorder + " ║ " + pad_to(content, kTextWidth) + kBorder + " ║";
}

std::string box_bottom() { return kBorder + " ╚" + repeat("═", kBoxInner) + "╝"; }

std::string fact_row(std::string_view label, const std::string& value) {
  const std::string dots = label.empty() ? std::string(14, ' ') : repeat("·", 14 - label.size());
  return box_row(ansi("0;1;36") + std::string(label) + " " + ansi("0;1;30") + dots + " " +
                 ansi("0;1;37") + value);
}

std::vector<std::string> paragraph_rows(std::string_view text, std::string_view colour) {
  std::vector<std::string> rows;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(start, end - start));
    if (!line.empty() && Utf8Length(line) + 1 + Utf8Length(word) > kTextWidth) {
      rows.push_back(box_row(ansi(colour) + line));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) rows.push_back(box_row(ansi(colour) + line));
  return rows;
}

std::string shaded_rule() {
  return ansi("0;1;30") + " ░▒▓" + ansi("0;34") + "█" + ansi("0;1;34") +
         repeat("▀", kNfoWidth - 10) + ansi("0;34") + "█" + ansi("0;1;30") + "▓▒░";
}

}  // namespace

std::size_t VisibleWidth(std::string_view line) {
  std::string plain;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b') {
      while (i < line.size() && line[i] != 'm') ++i;
      continue;
    }
    plain += line[i];
  }
  return Utf8Length(plain);
}

std::vector<std::string> NfoLines(const NfoFacts& facts) {
  std::vector<std::string> lines;
  auto add = [&](std::string line) { lines.push_back(std::move(line)); };
  auto add_all = [&](const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };

  add(ansi("0"));
  add(shaded_rule());
  add(ansi("0"));
  for (std::size_t row = 0; row < kLogo.size(); ++row) {
    add(ansi(kLogoColours[row]) + centred(std::string(kLogo[row])));
  }
  add(ansi("0"));
  add(ansi("0;1;30") + centred("░░▒▒▓▓" + ansi("0;1;37") + "█" + ansi("0;36") + "▓▒░ " +
                               ansi("0;1;37") + "D E M O   R E L E A S E" + ansi("0;36") +
                               " ░▒▓" + ansi("0;1;37") + "█" + ansi("0;1;30") + "▓▓▒▒░░"));
  add(ansi("0"));

  add(box_top("RELEASE"));
  add(fact_row("Game", facts.game_name));
  add(fact_row("Publisher", facts.publisher));
  add(fact_row("Size", facts.disk_space + " in " + std::to_string(facts.file_count) + " files"));
  add(fact_row("Start with", facts.game_exe));
  add(fact_row("Music", facts.tune_authors[0]));
  if (facts.tune_authors[1] != facts.tune_authors[0]) add(fact_row("", facts.tune_authors[1]));
  if (facts.tune_authors[2] != facts.tune_authors[1]) add(fact_row("", facts.tune_authors[2]));
  add(box_bottom());
  add(ansi("0"));

  add(box_top("THE GAME"));
  add_all(paragraph_rows(
      "Deep below the Orvex plateau sixty caverns wait to be mapped. Guide a small survey "
      "drone through shifting tunnels, collect crystal samples, and keep an eye on the "
      "battery: the dark is patient. This demo holds every level of the full tour, with "
      "generated maps, textures and sounds.",
      "0;37"));
  add(box_bottom());
  add(ansi("0"));

  add(box_top("INSTALLATION"));
  add(box_row(ansi("0;1;36") + "1." + ansi("0;37") + " Keep setup.exe, the archive and all its volumes in one folder."));
  add(box_row(ansi("0;1;36") + "2." + ansi("0;37") + " Run setup.exe, choose a folder and follow the four pages."));
  add(box_row(ansi("0;1;36") + "3." + ansi("0;37") + " Start the game from the Start Menu, or run " + facts.game_exe + "."));
  add(box_row(ansi("0;1;36") + "4." + ansi("0;37") + " To remove it again, run UnInstall.exe in the game's folder."));
  add(box_bottom());
  add(ansi("0"));

  add(box_top("NOTES"));
  add_all(paragraph_rows(
      "Everything in this release, the game's files, the three tunes and this text, is made "
      "by the project's own build tools for testing the installer. Nothing here was taken "
      "from another release.",
      "0;37"));
  add(box_bottom());
  add(ansi("0"));

  add(shaded_rule());
  add(ansi("0;1;30") + centred("∙ · " + ansi("0;36") + "packed with orvex-pack" + ansi("0;1;30") +
                               " · ∙ " + ansi("0;36") + "greetings to every tracker" +
                               ansi("0;1;30") + " · ∙"));
  add(ansi("0"));
  return lines;
}

std::string RenderNfo(const NfoFacts& facts) {
  std::string out;
  for (const std::string& line : NfoLines(facts)) {
    const auto converted = Utf8ToCp437(line);
    if (!converted) throw std::runtime_error("the NFO text holds a character outside code page 437");
    out += *converted + "\r\n";
  }
  return out;
}

}  // namespace orvex::demo

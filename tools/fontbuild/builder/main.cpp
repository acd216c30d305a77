// orvex_fontbuild: builds the NFO view's raster font from a public-domain X11 bitmap font.
//
//   orvex_fontbuild SOURCE.pcf.gz OUTPUT.fon
//
// SOURCE is an ISO10646-1 encoded PCF font with an 8-pixel-wide cell (the misc-fixed 8x13 of
// Debian's xfonts-base). Every character of the IBM PC set from 1 to 254 is taken from it through
// its Unicode code point and fitted to an 8 × 12 cell; box-drawing, block and shade characters
// are drawn by rule so that they join across cells.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "cell_fit.hpp"
#include "cp437.hpp"
#include "dos_glyphs.hpp"
#include "fon_writer.hpp"
#include "gzip_file.hpp"
#include "pcf_font.hpp"

namespace orvex::fontbuild {
namespace {

RasterFont nfo_font(const PcfFont& source) {
  RasterFont font;
  font.module_name = "ORVEX";
  font.face_name = "ORVEX Installer NFO Font";
  font.notice = "IBM PC glyphs after the public-domain X11 misc-fixed 8x13";
  std::string missing;
  for (int byte = font.first_char; byte <= font.last_char; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (const auto drawn = DrawnDosGlyph(code)) {
      font.glyphs[code] = *drawn;
      continue;
    }
    const std::uint32_t code_point = Cp437ToUnicode(code);
    const auto rows = source.glyph(code_point);
    if (!rows) {
      missing += " " + CodePointName(code_point);
      continue;
    }
    font.glyphs[code] = FitToCell(*rows, source.ascent(), source.descent());
  }
  if (!missing.empty()) throw std::runtime_error("the source font has no glyph for" + missing);
  return font;
}

// Written beside the target and renamed into place, so that a failed run never leaves a partial
// font for the build to pick up.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace
}  // namespace orvex::fontbuild

int main(int argc, char** argv) {
  using namespace orvex::fontbuild;
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvex_fontbuild SOURCE.pcf.gz OUTPUT.fon\n");
    return 2;
  }
  try {
    const std::vector<std::uint8_t> pcf = ReadGzipFile(argv[1]);
    const PcfFont source(pcf);
    if (source.ascent() + source.descent() < kCellHeight - 2)
      throw std::runtime_error("the source font's cell is too small for 8 x 12 glyphs");
    WriteBytes(argv[2], BuildFonFile(nfo_font(source)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvex_fontbuild: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}

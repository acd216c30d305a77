#include "fon_parser.hpp"

#include <stdexcept>

namespace orvex::fontbuild::test {
namespace {

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& b) : b_(b) {}
  std::uint32_t u8(std::size_t at) const { need(at, 1); return b_[at]; }
  std::uint32_t u16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
  std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
  std::string pascal(std::size_t at) const {
    const std::size_t n = u8(at);
    need(at + 1, n);
    return std::string(b_.begin() + static_cast<std::ptrdiff_t>(at + 1), b_.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
  }
  std::string CString(std::size_t at, std::size_t limit) const {
    std::string s;
    for (std::size_t i = at; i < limit; ++i) {
      if (u8(i) == 0) return s;
      s += static_cast<char>(u8(i));
    }
    throw std::runtime_error("string not terminated");
  }

 private:
  void need(std::size_t at, std::size_t n) const {
    if (at + n > b_.size()) throw std::runtime_error("read past the end at " + std::to_string(at));
  }
  const std::vector<std::uint8_t>& b_;
};

FntFont parse_fnt(const Reader& r, std::size_t base, std::size_t length) {
  FntFont f;
  f.version = static_cast<int>(r.u16(base));
  f.size = r.u32(base + 2);
  if (f.size > length) throw std::runtime_error("font larger than its resource");
  for (std::size_t i = 0; i < 60 && r.u8(base + 6 + i) != 0; ++i) f.copyright += static_cast<char>(r.u8(base + 6 + i));
  const auto b = [&](std::size_t at) { return static_cast<int>(r.u8(base + at)); };
  const auto w = [&](std::size_t at) { return static_cast<int>(r.u16(base + at)); };
  f.type = w(66); f.points = w(68); f.vert_res = w(70); f.horiz_res = w(72); f.ascent = w(74);
  f.internal_leading = w(76); f.external_leading = w(78);
  f.italic = b(80); f.underline = b(81); f.strike_out = b(82); f.weight = w(83); f.char_set = b(85);
  f.pix_width = w(86); f.pix_height = w(88); f.pitch_and_family = b(90);
  f.avg_width = w(91); f.max_width = w(93);
  f.first_char = b(95); f.last_char = b(96); f.default_char = b(97); f.break_char = b(98);
  f.face = r.CString(base + r.u32(base + 105), base + f.size);
  for (int c = f.first_char; c <= f.last_char; ++c) {
    const std::size_t entry = base + 118 + 4 * std::size_t(c - f.first_char);
    const int width = static_cast<int>(r.u16(entry));
    const std::size_t offset = r.u16(entry + 2);
    const std::size_t columns = (std::size_t(width) + 7) / 8;
    if (offset + columns * std::size_t(f.pix_height) > f.size) throw std::runtime_error("glyph outside the font");
    // Stored column by column; keep only the first column of 8 pixels.
    std::vector<std::uint8_t> glyph;
    for (int y = 0; y < f.pix_height; ++y) glyph.push_back(static_cast<std::uint8_t>(r.u8(base + offset + std::size_t(y))));
    f.widths.push_back(width);
    f.rows.push_back(glyph);
  }
  return f;
}

}  // namespace

FonFile ParseFon(const std::vector<std::uint8_t>& bytes) {
  const Reader r(bytes);
  if (r.u16(0) != 0x5a4d) throw std::runtime_error("no MZ header");
  const std::size_t ne = r.u32(0x3c);
  if (r.u16(ne) != 0x454e) throw std::runtime_error("no NE header");
  FonFile file;
  file.module_name = r.pascal(ne + r.u16(ne + 0x26));
  file.description = r.pascal(r.u32(ne + 0x2c));

  const std::size_t table = ne + r.u16(ne + 0x24);
  const unsigned shift = r.u16(table);
  bool have_font = false;
  for (std::size_t at = table + 2;;) {
    const std::uint32_t type = r.u16(at);
    if (type == 0) break;
    const std::uint32_t count = r.u16(at + 2);
    at += 8;
    for (std::uint32_t i = 0; i < count; ++i, at += 12) {
      const std::size_t offset = std::size_t(r.u16(at)) << shift;
      const std::size_t length = std::size_t(r.u16(at + 2)) << shift;
      if (type == 0x8007) {
        file.font_dir_count = static_cast<int>(r.u16(offset));
        // count, ordinal, 113 header bytes, device name, face name
        const std::size_t names = offset + 4 + 113;
        const std::string device = r.CString(names, offset + length);
        file.font_dir_face = r.CString(names + device.size() + 1, offset + length);
      } else if (type == 0x8008) {
        ++file.font_resources;
        if (!have_font) file.font = parse_fnt(r, offset, length);
        have_font = true;
      }
    }
  }
  if (!have_font) throw std::runtime_error("no font resource");
  return file;
}

}  // namespace orvex::fontbuild::test

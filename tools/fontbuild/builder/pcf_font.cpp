#include "pcf_font.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "byte_order.hpp"

namespace orvex::fontbuild {
namespace {

constexpr std::uint32_t kPcfMagic = 0x70636601;  // "\1fcp" read little-endian

// Table types.
constexpr std::uint32_t kAccelerators = 1u << 1;
constexpr std::uint32_t kMetrics = 1u << 2;
constexpr std::uint32_t kBitmaps = 1u << 3;
constexpr std::uint32_t kEncodings = 1u << 5;
constexpr std::uint32_t kBdfAccelerators = 1u << 8;

// Format word bits.
constexpr std::uint32_t kGlyphPadMask = 3;       // rows padded to 1 << n bytes
constexpr std::uint32_t kByteOrderMsb = 1u << 2;
constexpr std::uint32_t kBitOrderMsb = 1u << 3;
constexpr std::uint32_t kScanUnitShift = 4;      // bytes swapped in units of 1 << n
constexpr std::uint32_t kCompressedMetrics = 0x100;
constexpr std::uint32_t kFormatMask = 0xffffff00;

constexpr std::uint16_t kNoGlyph = 0xffff;

ByteReader table_reader(std::span<const std::uint8_t> file, std::uint32_t format) {
  return ByteReader(file, (format & kByteOrderMsb) != 0, "font table");
}

std::uint8_t reverse_bits(std::uint8_t b) {
  std::uint8_t r = 0;
  for (int i = 0; i < 8; ++i) r = static_cast<std::uint8_t>(r | (((b >> i) & 1) << (7 - i)));
  return r;
}

}  // namespace

std::string CodePointName(std::uint32_t code_point) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
  return name;
}

PcfFont::PcfFont(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  const ByteReader toc(bytes_, false, "font file header");
  if (toc.u32(0) != kPcfMagic) throw std::runtime_error("not a PCF font file");
  const std::uint32_t count = toc.u32(4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = 8 + 16 * std::size_t{i};
    tables_[toc.u32(at)] = Table{toc.u32(at + 4), toc.u32(at + 8), toc.u32(at + 12)};
  }
  ReadAccelerators();
  ReadMetrics();
  ReadBitmaps();
  ReadEncodings();
}

const PcfFont::Table& PcfFont::table(std::uint32_t type) const {
  const auto found = tables_.find(type);
  if (found == tables_.end())
    throw std::runtime_error("font file has no table of type " + std::to_string(type));
  return found->second;
}

// Font-wide ascent and descent: the character cell.
void PcfFont::ReadAccelerators() {
  const Table& t = tables_.count(kBdfAccelerators) ? table(kBdfAccelerators) : table(kAccelerators);
  const ByteReader r = table_reader(bytes_, t.format);
  ascent_ = r.i32(t.offset + 4 + 8);
  descent_ = r.i32(t.offset + 4 + 12);
  if (ascent_ < 0 || descent_ < 0 || ascent_ + descent_ > 64)
    throw std::runtime_error("font cell of unusable height");
}

void PcfFont::ReadMetrics() {
  const Table& t = table(kMetrics);
  const ByteReader r = table_reader(bytes_, t.format);
  const std::size_t base = t.offset + 4;
  if ((t.format & kFormatMask) == kCompressedMetrics) {
    // Five bytes per glyph, each stored plus 0x80.
    const std::uint32_t count = r.u16(base);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = base + 2 + 5 * std::size_t{i};
      const auto field = [&](int n) { return static_cast<int>(r.u8(at + n)) - 0x80; };
      metrics_.push_back({field(0), field(1), field(3), field(4)});
    }
  } else {
    const std::uint32_t count = r.u32(base);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = base + 4 + 12 * std::size_t{i};
      metrics_.push_back({r.i16(at), r.i16(at + 2), r.i16(at + 6), r.i16(at + 8)});
    }
  }
}

void PcfFont::ReadBitmaps() {
  const Table& t = table(kBitmaps);
  bitmap_format_ = t.format;
  const ByteReader r = table_reader(bytes_, t.format);
  const std::size_t base = t.offset + 4;
  const std::uint32_t count = r.u32(base);
  if (count != metrics_.size()) throw std::runtime_error("font has bitmaps and metrics of different counts");
  for (std::uint32_t i = 0; i < count; ++i) bitmap_offsets_.push_back(r.u32(base + 4 + 4 * std::size_t{i}));
  const std::size_t sizes = base + 4 + 4 * std::size_t{count};
  const std::uint32_t data_size = r.u32(sizes + 4 * (t.format & kGlyphPadMask));
  bitmap_data_ = r.slice(sizes + 16, data_size);
}

void PcfFont::ReadEncodings() {
  const Table& t = table(kEncodings);
  const ByteReader r = table_reader(bytes_, t.format);
  const std::size_t base = t.offset + 4;
  min_byte2_ = r.i16(base);
  max_byte2_ = r.i16(base + 2);
  min_byte1_ = r.i16(base + 4);
  max_byte1_ = r.i16(base + 6);
  if (min_byte2_ > max_byte2_ || min_byte1_ > max_byte1_ || min_byte2_ < 0 || min_byte1_ < 0)
    throw std::runtime_error("font has an invalid encoding range");
  const std::size_t count = std::size_t(max_byte2_ - min_byte2_ + 1) * std::size_t(max_byte1_ - min_byte1_ + 1);
  for (std::size_t i = 0; i < count; ++i) glyph_index_.push_back(static_cast<std::uint16_t>(r.u16(base + 10 + 2 * i)));
}

std::optional<CellRows> PcfFont::glyph(std::uint32_t code_point) const {
  const int byte1 = static_cast<int>(code_point >> 8);
  const int byte2 = static_cast<int>(code_point & 0xff);
  if (byte1 < min_byte1_ || byte1 > max_byte1_ || byte2 < min_byte2_ || byte2 > max_byte2_) return std::nullopt;
  const std::size_t slot = std::size_t(byte1 - min_byte1_) * std::size_t(max_byte2_ - min_byte2_ + 1) +
                           std::size_t(byte2 - min_byte2_);
  const std::uint16_t index = glyph_index_[slot];
  if (index == kNoGlyph) return std::nullopt;
  if (index >= metrics_.size()) throw std::runtime_error("font encoding points past its glyphs");

  const Metrics& m = metrics_[index];
  const int width = m.right - m.left;
  const int height = m.ascent + m.descent;
  const std::size_t pad = std::size_t{1} << (bitmap_format_ & kGlyphPadMask);
  const std::size_t row_bytes = (std::size_t(width > 0 ? width : 0) + 7) / 8;
  const std::size_t stride = (row_bytes + pad - 1) / pad * pad;
  const std::size_t unit = std::size_t{1} << ((bitmap_format_ >> kScanUnitShift) & 3);
  const bool swap_units = ((bitmap_format_ & kByteOrderMsb) != 0) != ((bitmap_format_ & kBitOrderMsb) != 0);
  const ByteReader data(bitmap_data_, true, "font bitmaps");

  CellRows cell(static_cast<std::size_t>(ascent_ + descent_), 0);
  for (int y = 0; y < height; ++y) {
    const std::size_t row_start = bitmap_offsets_[index] + std::size_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::size_t byte = row_start + std::size_t(x / 8);
      if (swap_units && unit > 1) {
        const std::size_t within = (byte - row_start) % unit;
        byte = byte - within + (unit - 1 - within);
      }
      std::uint8_t bits = static_cast<std::uint8_t>(data.u8(byte));
      if (!(bitmap_format_ & kBitOrderMsb)) bits = reverse_bits(bits);
      if (!((bits >> (7 - x % 8)) & 1)) continue;
      const int cell_x = m.left + x;
      const int cell_y = ascent_ - m.ascent + y;
      if (cell_x < 0 || cell_x >= 8 || cell_y < 0 || cell_y >= ascent_ + descent_)
        throw std::runtime_error("glyph " + CodePointName(code_point) + " has ink outside its cell");
      cell[static_cast<std::size_t>(cell_y)] |= static_cast<std::uint8_t>(0x80 >> cell_x);
    }
  }
  return cell;
}

}  // namespace orvex::fontbuild

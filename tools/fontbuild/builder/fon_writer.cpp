#include "fon_writer.hpp"

#include <stdexcept>

#include "byte_order.hpp"

namespace orvex::fontbuild {
namespace {

// FNT 2.0 format notes: a 118-byte header, then a table of (width, offset) word pairs, one per
// character from the first to the last plus one sentinel entry, then the bitmaps, then the face
// name. A character's bitmap is stored in columns of 8 pixels, each column `height` bytes from top
// to bottom, bit 7 the leftmost pixel; our 8-pixel-wide glyphs are one column. Offsets are from the
// start of the font resource, and 16-bit in this version, so the font must stay under 64 KB.
constexpr std::size_t kFntHeaderSize = 118;
constexpr std::size_t kNoticeSize = 60;
constexpr int kDpi = 96;
constexpr int kWeightNormal = 400;
// Bit 0 clear means fixed pitch in this format (it is set for variable pitch); 0x30 = modern.
constexpr int kFixedPitchModern = 0x30;
// The font-directory entry repeats the header's first 113 bytes, with the bits pointer as reserved.
constexpr std::size_t kDirEntryHeaderSize = 113;

std::vector<std::uint8_t> build_fnt(const RasterFont& f) {
  const int count = f.last_char - f.first_char + 1;
  const std::size_t table_size = 4 * std::size_t(count + 1);
  const std::size_t bits_offset = kFntHeaderSize + table_size;
  const std::size_t face_offset = bits_offset + std::size_t(count + 1) * kCellHeight;
  const std::size_t total = face_offset + f.face_name.size() + 1;
  if (total > 0xffff) throw std::invalid_argument("font too large for 16-bit offsets");

  LittleEndianWriter w;
  w.u16(0x0200);                           // dfVersion
  w.u32(static_cast<std::uint32_t>(total));  // dfSize
  w.text(f.notice);                        // dfCopyright
  w.zeros(kNoticeSize - f.notice.size());
  w.u16(0);                                // dfType: raster, bitmaps in the file
  w.u16(static_cast<std::uint32_t>(f.points));
  w.u16(kDpi);                             // dfVertRes
  w.u16(kDpi);                             // dfHorizRes
  w.u16(kCellAscent);                      // dfAscent
  w.u16(0);                                // dfInternalLeading
  w.u16(0);                                // dfExternalLeading
  w.u8(0);                                 // dfItalic
  w.u8(0);                                 // dfUnderline
  w.u8(0);                                 // dfStrikeOut
  w.u16(kWeightNormal);
  w.u8(static_cast<std::uint32_t>(f.char_set));
  w.u16(kCellWidth);                       // dfPixWidth: nonzero for fixed pitch
  w.u16(kCellHeight);                      // dfPixHeight
  w.u8(kFixedPitchModern);
  w.u16(kCellWidth);                       // dfAvgWidth
  w.u16(kCellWidth);                       // dfMaxWidth
  w.u8(f.first_char);
  w.u8(f.last_char);
  w.u8(static_cast<std::uint32_t>(f.default_char - f.first_char));  // relative to the first
  w.u8(static_cast<std::uint32_t>(f.break_char - f.first_char));
  w.u16(static_cast<std::uint32_t>((count + 1 + 1) / 2 * 2));  // dfWidthBytes: bytes per row of all glyphs, even
  w.u32(0);                                // dfDevice: none, a generic font
  w.u32(static_cast<std::uint32_t>(face_offset));
  w.u32(0);                                // dfBitsPointer: set by the loader
  w.u32(static_cast<std::uint32_t>(bits_offset));
  w.u8(0);                                 // dfReserved
  for (int i = 0; i <= count; ++i) {       // the last entry is the sentinel
    w.u16(kCellWidth);
    w.u16(static_cast<std::uint32_t>(bits_offset + std::size_t(i) * kCellHeight));
  }
  for (int i = 0; i < count; ++i) {
    const Glyph& g = f.glyphs[static_cast<std::size_t>(f.first_char + i)];
    w.bytes(g);
  }
  w.zeros(kCellHeight);  // the sentinel's bitmap: blank
  w.text(f.face_name);
  w.u8(0);
  return w.bytes();
}

// The font directory: a count, then per font its ordinal, the first 113 bytes of its header, its
// device name and its face name. Windows reads this instead of opening each font.
std::vector<std::uint8_t> BuildFontDirectory(const std::vector<std::uint8_t>& fnt, const RasterFont& f) {
  LittleEndianWriter w;
  w.u16(1);  // fonts
  w.u16(1);  // ordinal of the font resource
  w.bytes(std::span(fnt).first(kDirEntryHeaderSize));
  w.u8(0);  // device name: none
  w.text(f.face_name);
  w.u8(0);
  return w.bytes();
}

// NE format notes: a DOS header whose e_lfanew (0x3C) points to the NE header; table offsets in
// the NE header are relative to it, except the non-resident name table's, which is from the start
// of the file. Resources are addressed in units of 1 << shift bytes. The non-resident table's first
// entry, the module description, must start with "FONTRES aspect,xdpi,ydpi :" for Windows to take
// the module as a font file.
constexpr std::size_t kNeOffset = 0x80;
constexpr unsigned kAlignShift = 4;
constexpr std::uint16_t kTypeFont = 0x8008;     // RT_FONT with the integer-id bit
constexpr std::uint16_t kTypeFontDir = 0x8007;  // RT_FONTDIR
constexpr std::uint16_t kResourceMoveablePure = 0x0030;
constexpr std::uint16_t kResourcePreload = 0x0040;
constexpr std::uint16_t kResourceDiscardable = 0x1000;
constexpr std::uint16_t kModuleIsLibrary = 0x8000;
constexpr std::uint8_t kTargetWindows = 2;

void write_dos_stub(LittleEndianWriter& w) {
  w.text("MZ");
  w.u16(kNeOffset % 512);  // bytes in the last page
  w.u16(1);                // pages
  w.u16(0);                // relocations
  w.u16(4);                // header size in paragraphs
  w.u16(0);                // minimum extra paragraphs
  w.u16(0xffff);           // maximum extra paragraphs
  w.u16(0);                // ss
  w.u16(0xb8);             // sp
  w.u16(0);                // checksum
  w.u16(0);                // ip
  w.u16(0);                // cs
  w.u16(0x40);             // relocation table
  w.u16(0);                // overlay
  w.zeros(0x3c - w.size());
  w.u32(kNeOffset);        // e_lfanew
  // mov ax, 4C01h; int 21h: exit with code 1 when started under DOS.
  for (std::uint8_t b : {0xb8, 0x01, 0x4c, 0xcd, 0x21}) w.u8(b);
  w.zeros(kNeOffset - w.size());
}

void append_pascal(LittleEndianWriter& w, const std::string& s) {
  w.u8(static_cast<std::uint32_t>(s.size()));
  w.text(s);
}

std::uint32_t units(std::size_t bytes) { return static_cast<std::uint32_t>((bytes + (1u << kAlignShift) - 1) >> kAlignShift); }

}  // namespace

std::vector<std::uint8_t> BuildFonFile(const RasterFont& f) {
  if (f.notice.size() > kNoticeSize) throw std::invalid_argument("font notice longer than 60 bytes");
  if (f.module_name.empty() || f.module_name.size() > 8) throw std::invalid_argument("module name must be 1 to 8 characters");
  if (f.face_name.empty() || f.face_name.size() > 31) throw std::invalid_argument("face name must be 1 to 31 characters");
  if (f.first_char > f.last_char || f.default_char < f.first_char || f.default_char > f.last_char ||
      f.break_char < f.first_char || f.break_char > f.last_char)
    throw std::invalid_argument("default and break characters must lie in the character range");

  const std::vector<std::uint8_t> fnt = build_fnt(f);
  const std::vector<std::uint8_t> fontdir = BuildFontDirectory(fnt, f);
  const std::string description = "FONTRES 100," + std::to_string(kDpi) + "," + std::to_string(kDpi) +
                                  " : " + f.face_name + " " + std::to_string(f.points);

  LittleEndianWriter w;
  write_dos_stub(w);

  // NE header; the table offsets are patched once the tables are written.
  const std::size_t ne = w.size();
  w.text("NE");
  w.u8(5);   // linker version
  w.u8(10);  // linker revision
  const std::size_t at_entry_table = w.size();
  w.u16(0);  // entry table offset
  w.u16(0);  // entry table length
  w.u32(0);  // checksum
  w.u16(kModuleIsLibrary);
  w.u16(0);  // automatic data segment
  w.u16(0);  // heap
  w.u16(0);  // stack
  w.u32(0);  // cs:ip
  w.u32(0);  // ss:sp
  w.u16(0);  // segments
  w.u16(0);  // module references
  const std::size_t at_nonresident_size = w.size();
  w.u16(0);
  const std::size_t at_tables = w.size();
  w.zeros(5 * 2);  // segment, resource, resident-name, module-reference and imported-name tables
  const std::size_t at_nonresident = w.size();
  w.u32(0);
  w.u16(0);  // movable entry points
  w.u16(kAlignShift);
  w.u16(0);  // resource segments (OS/2 only)
  w.u8(kTargetWindows);
  w.u8(0);   // other flags
  w.u16(0);  // fast-load area offset
  w.u16(0);  // fast-load area length
  w.u16(0);  // minimum code swap area
  w.u16(0x0300);  // expected Windows version 3.0

  const auto here = [&] { return static_cast<std::uint32_t>(w.size() - ne); };
  w.PatchU16(at_tables + 0, here());  // segment table: empty

  // Resource table: the shift, one type block per resource type, a zero type, then the names.
  const std::size_t resource_table = w.size();
  w.PatchU16(at_tables + 2, here());
  w.u16(kAlignShift);
  w.u16(kTypeFontDir);
  w.u16(1);
  w.u32(0);
  const std::size_t fontdir_entry = w.size();
  w.zeros(12);
  w.u16(kTypeFont);
  w.u16(1);
  w.u32(0);
  const std::size_t font_entry = w.size();
  w.zeros(12);
  w.u16(0);
  const std::size_t fontdir_name = w.size() - resource_table;
  append_pascal(w, "FONTDIR");
  w.u8(0);

  w.PatchU16(at_tables + 4, here());  // resident names: the module name as ordinal 0
  append_pascal(w, f.module_name);
  w.u16(0);
  w.u8(0);
  w.PatchU16(at_tables + 6, here());  // module references: none
  w.PatchU16(at_tables + 8, here());  // imported names: only the empty first entry
  w.u8(0);
  w.PatchU16(at_entry_table, here());  // entry table: no entry points
  w.u16(0);
  w.PatchU16(at_entry_table + 2, 2);

  const std::size_t nonresident = w.size();
  w.PatchU32(at_nonresident, static_cast<std::uint32_t>(nonresident));
  append_pascal(w, description);
  w.u16(0);
  w.u8(0);
  w.PatchU16(at_nonresident_size, static_cast<std::uint32_t>(w.size() - nonresident));

  const auto place = [&](std::size_t entry, const std::vector<std::uint8_t>& data, std::uint16_t flags,
                         std::uint16_t id) {
    w.align(std::size_t{1} << kAlignShift);
    w.PatchU16(entry + 0, units(w.size()));
    w.PatchU16(entry + 2, units(data.size()));
    w.PatchU16(entry + 4, flags);
    w.PatchU16(entry + 6, id);
    w.bytes(data);
  };
  place(fontdir_entry, fontdir, kResourceMoveablePure | kResourcePreload, static_cast<std::uint16_t>(fontdir_name));
  place(font_entry, fnt, kResourceMoveablePure | kResourceDiscardable, 0x8001);
  w.align(std::size_t{1} << kAlignShift);
  return w.bytes();
}

}  // namespace orvex::fontbuild

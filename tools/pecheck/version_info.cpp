#include "version_info.hpp"

#include <algorithm>
#include <vector>

namespace orvex::pecheck {
namespace {

constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;

// One block of the tree: wLength, wValueLength, wType, a NUL-ended UTF-16 key, padding to four
// bytes, the value, padding, then child blocks up to wLength.
struct Block {
  std::string key;
  std::span<const std::uint8_t> value;
  std::uint16_t value_length = 0;  // as stored: bytes for binary values, characters for text
  bool is_text = false;
  std::vector<Block> children;
};

std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return u16(b, at) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

std::string utf8(std::span<const std::uint8_t> utf16) {
  std::string out;
  for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
    const std::uint16_t c = u16(utf16, i);
    if (c == 0) break;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::optional<Block> read_block(std::span<const std::uint8_t> bytes, int depth, std::string& error) {
  if (depth > 4) {
    error = "version information nested too deeply";
    return std::nullopt;
  }
  if (bytes.size() < 6) {
    error = "version information block too short";
    return std::nullopt;
  }
  const std::size_t length = u16(bytes, 0);
  if (length < 6 || length > bytes.size()) {
    error = "version information block length out of range";
    return std::nullopt;
  }
  const std::span<const std::uint8_t> block = bytes.first(length);
  Block out;
  out.value_length = u16(block, 2);
  out.is_text = u16(block, 4) == 1;
  std::size_t at = 6;
  while (true) {
    if (at + 2 > block.size()) {
      error = "version information key not ended";
      return std::nullopt;
    }
    if (u16(block, at) == 0) break;
    at += 2;
  }
  out.key = utf8(block.subspan(6, at - 6));
  at = align4(at + 2);
  if (at > block.size()) {
    error = "version information value outside its block";
    return std::nullopt;
  }
  std::size_t value_bytes = out.is_text ? 2u * out.value_length : out.value_length;
  // Some resource compilers count a text value in bytes instead of characters.
  if (out.is_text) value_bytes = std::min(value_bytes, block.size() - at);
  if (value_bytes > block.size() - at) {
    error = "version information value outside its block";
    return std::nullopt;
  }
  out.value = block.subspan(at, value_bytes);
  at = align4(at + value_bytes);
  while (at + 6 <= block.size()) {
    std::optional<Block> child = read_block(block.subspan(at), depth + 1, error);
    if (!child) return std::nullopt;
    const std::size_t child_length = u16(block, at);
    out.children.push_back(std::move(*child));
    at = align4(at + child_length);
  }
  return out;
}

}  // namespace

std::string dotted(const std::array<std::uint16_t, 4>& v) {
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
}

std::optional<VersionInfo> ReadVersionInfo(std::span<const std::uint8_t> bytes, std::string& error) {
  std::optional<Block> root = read_block(bytes, 0, error);
  if (!root) return std::nullopt;
  if (root->key != "VS_VERSION_INFO") {
    error = "version information does not start with VS_VERSION_INFO";
    return std::nullopt;
  }
  if (root->value.size() < 52 || u32(root->value, 0) != kFixedInfoSignature) {
    error = "version information has no fixed file information";
    return std::nullopt;
  }
  VersionInfo info;
  const auto version = [&](std::size_t at) {
    const std::uint32_t ms = u32(root->value, at), ls = u32(root->value, at + 4);
    return std::array<std::uint16_t, 4>{static_cast<std::uint16_t>(ms >> 16), static_cast<std::uint16_t>(ms),
                                         static_cast<std::uint16_t>(ls >> 16), static_cast<std::uint16_t>(ls)};
  };
  info.file_version = version(8);
  info.product_version = version(16);
  info.file_type = u32(root->value, 36);
  for (const Block& child : root->children) {
    if (child.key != "StringFileInfo") continue;
    for (const Block& table : child.children) {
      for (const Block& entry : table.children) info.strings[entry.key] = utf8(entry.value);
    }
  }
  return info;
}

}  // namespace orvex::pecheck

#include "pe_image.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orvex::pecheck {
namespace {

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool has(std::uint64_t offset, std::uint64_t size) const {
    return offset <= bytes_.size() && size <= bytes_.size() - offset;
  }
  std::uint16_t u16(std::uint64_t at) const { return bytes_[at] | bytes_[at + 1] << 8; }
  std::uint32_t u32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
  }
  std::span<const std::uint8_t> span(std::uint64_t at, std::uint64_t size) const {
    return bytes_.subspan(at, size);
  }
  const char* chars(std::uint64_t at) const { return reinterpret_cast<const char*>(bytes_.data() + at); }

 private:
  std::span<const std::uint8_t> bytes_;
};

constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::uint32_t kDebugDirectory = 6;
// A real resource tree is three levels deep; this bounds a hostile one.
constexpr int kMaxResourceEntries = 10000;

struct ResourceWalk {
  const Bytes& file;
  std::uint64_t base;  // file offset of the resource section's root directory
  std::uint64_t limit;
  std::uint32_t section_rva;
  std::uint64_t section_offset;
  std::vector<Resource>& out;
  std::string& error;
  int visited = 0;
};

std::optional<std::uint64_t> rva_to_offset(const std::vector<Section>& sections, std::uint32_t rva,
                                           std::uint32_t size) {
  for (const Section& s : sections) {
    const std::uint32_t extent = std::max(s.virtual_size, s.raw_size);
    if (rva >= s.virtual_address && rva - s.virtual_address < extent &&
        static_cast<std::uint64_t>(rva - s.virtual_address) + size <= s.raw_size) {
      return static_cast<std::uint64_t>(s.raw_offset) + (rva - s.virtual_address);
    }
  }
  return std::nullopt;
}

std::optional<ResourceKey> read_key(ResourceWalk& walk, std::uint32_t field) {
  if ((field & 0x80000000u) == 0) return ResourceKey::number(static_cast<std::uint16_t>(field));
  const std::uint64_t at = walk.base + (field & 0x7fffffffu);
  if (at + 2 > walk.limit || !walk.file.has(at, 2)) return std::nullopt;
  const std::uint16_t length = walk.file.u16(at);
  if (at + 2 + 2ull * length > walk.limit) return std::nullopt;
  std::string text;
  for (std::uint16_t i = 0; i < length; ++i) {
    const std::uint16_t c = walk.file.u16(at + 2 + 2ull * i);
    text += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return ResourceKey::text(text);
}

bool walk_directory(ResourceWalk& walk, std::uint64_t at, int depth, ResourceKey type, ResourceKey name) {
  if (at + 16 > walk.limit) {
    walk.error = "resource directory outside its section";
    return false;
  }
  const std::uint32_t count = walk.file.u16(at + 12) + walk.file.u16(at + 14);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (++walk.visited > kMaxResourceEntries) {
      walk.error = "resource tree too large (a loop?)";
      return false;
    }
    const std::uint64_t entry = at + 16 + 8ull * i;
    if (entry + 8 > walk.limit) {
      walk.error = "resource entry outside its section";
      return false;
    }
    const std::optional<ResourceKey> key = read_key(walk, walk.file.u32(entry));
    if (!key) {
      walk.error = "resource name outside its section";
      return false;
    }
    const std::uint32_t target = walk.file.u32(entry + 4);
    const bool is_directory = (target & 0x80000000u) != 0;
    if (is_directory != (depth < 2)) {
      walk.error = "resource tree is not three levels deep";
      return false;
    }
    if (is_directory) {
      const ResourceKey next_type = depth == 0 ? *key : type;
      const ResourceKey next_name = depth == 1 ? *key : name;
      if (!walk_directory(walk, walk.base + (target & 0x7fffffffu), depth + 1, next_type, next_name)) return false;
      continue;
    }
    const std::uint64_t leaf = walk.base + target;
    if (leaf + 16 > walk.limit) {
      walk.error = "resource data entry outside its section";
      return false;
    }
    const std::uint32_t data_rva = walk.file.u32(leaf);
    const std::uint32_t data_size = walk.file.u32(leaf + 4);
    if (data_rva < walk.section_rva) {
      walk.error = "resource data outside its section";
      return false;
    }
    const std::uint64_t data_at = walk.section_offset + (data_rva - walk.section_rva);
    if (data_at + data_size > walk.limit) {
      walk.error = "resource data outside its section";
      return false;
    }
    const std::uint16_t language = key->id;
    walk.out.push_back(Resource{type, name, language, walk.file.span(data_at, data_size)});
  }
  return true;
}

// What the file header and the optional header say about where the rest is.
struct Headers {
  std::uint16_t section_count = 0;
  std::uint64_t section_table = 0;  // file offset
  std::uint64_t directories = 0;    // file offset of the optional header's data directories
  std::uint32_t directory_count = 0;

  // A data directory's address and size; zeros for one the header does not have.
  std::pair<std::uint32_t, std::uint32_t> Directory(const Bytes& file, std::uint32_t index) const {
    if (index >= directory_count) return {0, 0};
    return {file.u32(directories + 8 * index), file.u32(directories + 8 * index + 4)};
  }
};

std::optional<Headers> ReadHeaders(const Bytes& file, PeImage& image, std::string& error) {
  if (!file.has(0, 64) || file.chars(0)[0] != 'M' || file.chars(0)[1] != 'Z') {
    error = "not a Windows program (no MZ header)";
    return std::nullopt;
  }
  const std::uint32_t pe = file.u32(0x3c);
  if (!file.has(pe, 24) || std::memcmp(file.chars(pe), "PE\0\0", 4) != 0) {
    error = "not a PE file (no PE signature)";
    return std::nullopt;
  }
  Headers headers;
  image.machine = file.u16(pe + 4);
  headers.section_count = file.u16(pe + 6);
  image.symbol_table_offset = file.u32(pe + 12);
  image.symbol_count = file.u32(pe + 16);
  const std::uint16_t optional_size = file.u16(pe + 20);
  image.characteristics = file.u16(pe + 22);
  const std::uint64_t optional = pe + 24;
  if (!file.has(optional, optional_size) || optional_size < 2) {
    error = "optional header outside the file";
    return std::nullopt;
  }
  const std::uint16_t magic = file.u16(optional);
  const bool pe32plus = magic == 0x20b;
  if (magic != 0x10b && !pe32plus) {
    error = "unknown optional header kind";
    return std::nullopt;
  }
  headers.directories = optional + (pe32plus ? 112 : 96);
  if (headers.directories > optional + optional_size) {
    error = "optional header too short";
    return std::nullopt;
  }
  image.subsystem = file.u16(optional + 68);
  image.dll_characteristics = file.u16(optional + 70);
  headers.directory_count = std::min<std::uint32_t>(file.u32(headers.directories - 4),
                                                    (optional + optional_size - headers.directories) / 8);
  headers.section_table = optional + optional_size;
  return headers;
}

bool ReadSections(const Bytes& file, const Headers& headers, PeImage& image, std::string& error) {
  if (!file.has(headers.section_table, 40ull * headers.section_count)) {
    error = "section table outside the file";
    return false;
  }
  image.image_end = headers.section_table + 40ull * headers.section_count;
  for (std::uint16_t i = 0; i < headers.section_count; ++i) {
    const std::uint64_t at = headers.section_table + 40ull * i;
    Section s;
    s.name.assign(file.chars(at), strnlen(file.chars(at), 8));
    s.virtual_size = file.u32(at + 8);
    s.virtual_address = file.u32(at + 12);
    s.raw_size = file.u32(at + 16);
    s.raw_offset = file.u32(at + 20);
    if (s.raw_size != 0 && !file.has(s.raw_offset, s.raw_size)) {
      error = "section " + s.name + " extends past the end of the file";
      return false;
    }
    if (s.raw_size != 0) image.image_end = std::max<std::uint64_t>(image.image_end, s.raw_offset + std::uint64_t{s.raw_size});
    image.sections.push_back(s);
  }
  return true;
}

// Section names longer than eight bytes ("/4") live in the COFF string table after the
// symbols; binutils keeps it for .eh_frame even when the symbols are stripped.
bool ReadLongSectionNames(const Bytes& file, PeImage& image, std::string& error) {
  if (image.symbol_table_offset == 0) return true;
  const std::uint64_t strings = image.symbol_table_offset + 18ull * image.symbol_count;
  if (!file.has(strings, 4) || !file.has(strings, file.u32(strings))) {
    error = "symbol table or its strings extend past the end of the file";
    return false;
  }
  const std::uint32_t strings_size = file.u32(strings);
  image.image_end = std::max<std::uint64_t>(image.image_end, strings + strings_size);
  for (Section& s : image.sections) {
    if (s.name.size() < 2 || s.name[0] != '/') continue;
    const std::uint64_t at = std::strtoull(s.name.c_str() + 1, nullptr, 10);
    if (at < 4 || at >= strings_size) {
      error = "section name " + s.name + " outside the string table";
      return false;
    }
    const char* name = file.chars(strings + at);
    s.name.assign(name, strnlen(name, strings_size - at));
  }
  return true;
}

bool ReadResources(const Bytes& file, std::uint32_t resource_rva, PeImage& image, std::string& error) {
  const std::optional<std::uint64_t> root = rva_to_offset(image.sections, resource_rva, 16);
  if (!root) {
    error = "resource directory outside every section";
    return false;
  }
  // Resource data may lie anywhere in the section that holds the directory.
  const auto holder = std::find_if(image.sections.begin(), image.sections.end(), [&](const Section& s) {
    return resource_rva >= s.virtual_address && resource_rva - s.virtual_address < s.raw_size;
  });
  ResourceWalk walk{file,          *root, std::uint64_t{holder->raw_offset} + holder->raw_size,
                    holder->virtual_address, holder->raw_offset, image.resources, error};
  return walk_directory(walk, *root, 0, ResourceKey{}, ResourceKey{});
}

}  // namespace

std::vector<const Resource*> PeImage::find(const ResourceKey& type) const {
  std::vector<const Resource*> found;
  for (const Resource& r : resources) {
    if (r.type == type) found.push_back(&r);
  }
  return found;
}

std::string describe(const ResourceKey& key) {
  return key.name.empty() ? "#" + std::to_string(key.id) : key.name;
}

std::optional<PeImage> ReadPeImage(std::span<const std::uint8_t> bytes, std::string& error) {
  const Bytes file(bytes);
  PeImage image;
  const std::optional<Headers> headers = ReadHeaders(file, image, error);
  if (!headers || !ReadSections(file, *headers, image, error) || !ReadLongSectionNames(file, image, error)) {
    return std::nullopt;
  }
  image.debug_directory_size = headers->Directory(file, kDebugDirectory).second;
  const auto [resource_rva, resource_size] = headers->Directory(file, kResourceDirectory);
  if (resource_size != 0 && !ReadResources(file, resource_rva, image, error)) return std::nullopt;
  return image;
}

}  // namespace orvex::pecheck

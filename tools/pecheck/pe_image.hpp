#pragma once
// A read-only view of a Windows PE file (32- or 64-bit): its headers, sections and resources,
// enough to check what we ship without running it. Every offset is checked against the file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvex::pecheck {

struct Section {
  std::string name;  // long names resolved from the COFF string table
  std::uint32_t virtual_address = 0;
  std::uint32_t virtual_size = 0;
  std::uint32_t raw_offset = 0;
  std::uint32_t raw_size = 0;
};

// A resource type or name: a number or a text.
struct ResourceKey {
  std::uint16_t id = 0;
  std::string name;  // empty for a number

  static ResourceKey number(std::uint16_t id) { return ResourceKey{id, {}}; }
  static ResourceKey text(std::string name) { return ResourceKey{0, std::move(name)}; }
  bool operator==(const ResourceKey&) const = default;
};

struct Resource {
  ResourceKey type;
  ResourceKey name;
  std::uint16_t language = 0;
  std::span<const std::uint8_t> data;
};

struct PeImage {
  std::uint16_t machine = 0;  // 0x014c i386, 0x8664 x86-64
  std::uint16_t characteristics = 0;
  std::uint16_t subsystem = 0;
  std::uint16_t dll_characteristics = 0;
  std::uint32_t symbol_table_offset = 0;
  std::uint32_t symbol_count = 0;
  std::uint32_t debug_directory_size = 0;
  std::vector<Section> sections;
  std::vector<Resource> resources;  // every leaf of the resource tree
  std::uint64_t image_end = 0;  // first byte after the headers, the sections and the COFF symbols

  bool IsDll() const { return (characteristics & 0x2000) != 0; }
  std::vector<const Resource*> find(const ResourceKey& type) const;
};

// Reads bytes as a PE file. On failure, error says what is wrong and nothing is returned.
// The resources' data point into bytes, which must outlive the result.
std::optional<PeImage> ReadPeImage(std::span<const std::uint8_t> bytes, std::string& error);

std::string describe(const ResourceKey& key);

}  // namespace orvex::pecheck

// Builds small ACE archives byte by byte for tests: stored members with any name (hostile
// ones included, which our writer refuses), wrong CRCs, encrypted flags, and a member split
// across two volumes. Only the stored method: enough to reach every path of the extractor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvex::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kFixtureDosTime = 0x5A8C6000;  // 2025-04-12 12:00:00

struct FixtureMember {
  FixtureMember(std::string name_, Bytes data_ = {}, bool directory_ = false, bool encrypted_ = false,
                std::optional<std::uint32_t> crc_ = std::nullopt, std::uint8_t method_ = 0)
      : name(std::move(name_)), data(std::move(data_)), directory(directory_), encrypted(encrypted_), crc(crc_),
        method(method_) {}

  std::string name;
  Bytes data;
  bool directory = false;
  bool encrypted = false;                 // sets the flag only; the data stays plain
  std::optional<std::uint32_t> crc;       // the stored CRC; by default the data's true CRC
  std::uint8_t method = 0;                // 0 stored; anything else only for "unknown method" cases
  std::uint32_t dos_time = kFixtureDosTime;
  std::optional<std::uint32_t> attributes;  // by default 0x10 for a directory, 0x20 for a file
};

// One volume holding `members` in order.
Bytes BuildArchive(const std::vector<FixtureMember>& members);

// Two volumes: `before` whole in volume 0, then `split`'s data cut after `cut` bytes, its rest
// at the start of volume 1.
std::vector<Bytes> BuildSplitArchive(const FixtureMember& before, const FixtureMember& split, std::size_t cut);

// `count` bytes of a repeating, easily recognised pattern.
Bytes PatternBytes(std::size_t count, std::uint8_t seed = 0);

}  // namespace orvex::test

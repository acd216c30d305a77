// ACE block headers: layout constants, parsing from a header's bytes and building them.
//
// Format notes: every block starts with HEAD_CRC (u16, low half of the ACE CRC-32 over the
// header from HEAD_TYPE on) and HEAD_SIZE (u16, bytes from HEAD_TYPE to the header's end),
// then HEAD_TYPE (u8) and HEAD_FLAGS (u16). Integers are little-endian. Fields are read only
// after checking that HEAD_SIZE covers them; bytes past the known fields are reserved.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ace_result.hpp"
#include "dos_attributes.hpp"

namespace orvex::ace {

inline constexpr std::uint8_t kSignature[7] = {'*', '*', 'A', 'C', 'E', '*', '*'};

enum HeaderType : std::uint8_t {
  kMainHeader = 0,
  kFileHeader32 = 1,
  kRecovery32 = 2,
  kFileHeader64 = 3,
};

enum HeaderFlag : std::uint16_t {
  kFlagAddSize = 0x0001,
  kFlagComment = 0x0002,
  kFlagAddSize64 = 0x0004,
  kMainFlagMultiVolume = 0x0800,
  kMainFlagSolid = 0x8000,
  kFileFlagNtSecurity = 0x0400,
  kFileFlagContinued = 0x1000,   // this segment continues an entry from the previous volume
  kFileFlagContinues = 0x2000,   // the entry continues in the next volume
  kFileFlagEncrypted = 0x4000,
  kFileFlagSolid = 0x8000,
};

inline constexpr std::size_t kHeaderPrefix = 4;  // HEAD_CRC + HEAD_SIZE

// The largest size a header may give (ADDSIZE, PACK_SIZE, ORIG_SIZE): no file system holds a
// file of 2^63 bytes or more (sizes are signed 64-bit numbers everywhere), so a larger one is a
// damaged header. Every position the reader and decoder compute from such a size then stays far
// from the top of the 64-bit range.
inline constexpr std::uint64_t kLargestSize = (std::uint64_t{1} << 63) - 1;

// The common part of a block; `body` is the HEAD_SIZE bytes starting at HEAD_TYPE.
struct BlockHeader {
  std::uint8_t type = 0;
  std::uint16_t flags = 0;
  std::uint64_t add_size = 0;  // payload bytes after the header
  std::vector<std::uint8_t> body;
};

struct MainHeader {
  std::uint16_t flags = 0;
  std::uint8_t version_to_extract = 0;
  std::uint8_t version_created = 0;
  std::uint8_t host_os = 0;
  std::uint8_t volume_number = 0;
  std::uint32_t dos_time = 0;
};

struct FileHeader {
  std::uint16_t flags = 0;
  std::uint64_t packed_size = 0;
  std::uint64_t original_size = 0;
  std::uint32_t dos_time = 0;
  std::uint32_t attributes = 0;
  std::uint32_t crc32 = 0;
  std::uint8_t method = 0;
  std::uint8_t quality = 0;
  std::uint16_t parameters = 0;
  std::string name;  // raw bytes, cut at the first NUL
};

// Decodes the common fields of `block.body` (type, flags, ADDSIZE). BadHeader if too short.
Result ParseBlock(BlockHeader& block);
Result ParseMainHeader(const BlockHeader& block, MainHeader& out);
Result ParseFileHeader(const BlockHeader& block, FileHeader& out);

// Full header bytes (CRC and size included) for the writer.
std::vector<std::uint8_t> BuildMainHeader(const MainHeader& header);
std::vector<std::uint8_t> BuildFileHeader(const FileHeader& header);

// Dictionary bytes named by a file header's parameters (2^(10 + low four bits)).
inline std::uint64_t DictionaryBytes(std::uint16_t parameters) {
  return std::uint64_t{1} << (10 + (parameters & 15));
}

}  // namespace orvex::ace

#pragma once
// The smallest file the certificate-table rules read as a 32-bit Windows program: an MZ header
// pointing to PE headers at 0x40 with a full optional header (16 data directories) and no
// sections, followed by `body`. Its security entry lies at kSecurityEntryAt.

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::testing {

inline constexpr std::size_t kPeHeaderAt = 0x40;
inline constexpr std::size_t kChecksumAt = kPeHeaderAt + 24 + 64;
inline constexpr std::size_t kSecurityEntryAt = kPeHeaderAt + 24 + 96 + 4 * 8;
inline constexpr std::size_t kHeadersEnd = kPeHeaderAt + 24 + 224;

inline void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::vector<std::uint8_t> MinimalPe(const std::string& body) {
  std::vector<std::uint8_t> bytes(kHeadersEnd, 0);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  PutU32(bytes, 0x3c, kPeHeaderAt);
  bytes[kPeHeaderAt] = 'P';
  bytes[kPeHeaderAt + 1] = 'E';
  bytes[kPeHeaderAt + 4] = 0x4c;  // i386
  bytes[kPeHeaderAt + 5] = 0x01;
  bytes[kPeHeaderAt + 20] = 224;  // size of the optional header
  bytes[kPeHeaderAt + 22] = 0x02; // an executable
  bytes[kPeHeaderAt + 24] = 0x0b; // PE32
  bytes[kPeHeaderAt + 25] = 0x01;
  PutU32(bytes, kPeHeaderAt + 24 + 92, 16);  // data directories
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// `file` signed as a signer signs it: zero bytes up to the next 8-byte boundary, then a
// certificate table of one entry per blob (each padded to 8 bytes), and the security entry and
// checksum set.
inline std::vector<std::uint8_t> WithCertificateTable(std::vector<std::uint8_t> file,
                                                      const std::vector<std::string>& blobs) {
  file.resize((file.size() + 7) / 8 * 8, 0);
  const std::size_t offset = file.size();
  for (const std::string& blob : blobs) {
    const std::size_t at = file.size();
    file.resize(at + 8, 0);
    PutU32(file, at, static_cast<std::uint32_t>(8 + blob.size()));
    file[at + 5] = 0x02;  // revision 2.0
    file[at + 6] = 0x02;  // PKCS#7 signed data
    file.insert(file.end(), blob.begin(), blob.end());
    file.resize((file.size() + 7) / 8 * 8, 0);
  }
  PutU32(file, kSecurityEntryAt, static_cast<std::uint32_t>(offset));
  PutU32(file, kSecurityEntryAt + 4, static_cast<std::uint32_t>(file.size() - offset));
  PutU32(file, kChecksumAt, 0x1234abcd);
  return file;
}

}  // namespace orvex::testing

#include "payload/certificate_table.hpp"

#include <algorithm>
#include <cstring>

namespace orvex::payload {
namespace {

constexpr std::uint32_t kSecurityEntry = 4;  // index in the data directories
constexpr std::uint64_t kEntryHeader = 8;    // WIN_CERTIFICATE: length, revision, type

std::uint32_t u16(std::span<const std::uint8_t> b, std::uint64_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t u32(std::span<const std::uint8_t> b, std::uint64_t at) {
  return u16(b, at) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}
bool has(std::span<const std::uint8_t> b, std::uint64_t at, std::uint64_t size) {
  return at <= b.size() && size <= b.size() - at;
}
std::uint64_t round_up8(std::uint64_t n) { return (n + 7) & ~std::uint64_t{7}; }

CertificateTable not_pe(const char* why) {
  CertificateTable table;
  table.problem = why;
  return table;
}

CertificateTable damaged(CertificateTable table, std::string why) {
  table.state = CertificateState::Damaged;
  table.problem = std::move(why);
  return table;
}

}  // namespace

CertificateTable FindCertificateTable(std::span<const std::uint8_t> file) {
  if (!has(file, 0, 64) || file[0] != 'M' || file[1] != 'Z') return not_pe("no MZ header");
  const std::uint64_t pe = u32(file, 0x3c);
  if (!has(file, pe, 24) || std::memcmp(file.data() + pe, "PE\0\0", 4) != 0) return not_pe("no PE signature");
  const std::uint64_t optional = pe + 24;
  const std::uint32_t optional_size = u16(file, pe + 20);
  if (optional_size < 2 || !has(file, optional, optional_size)) return not_pe("optional header outside the file");
  const std::uint32_t magic = u16(file, optional);
  if (magic != 0x10b && magic != 0x20b) return not_pe("unknown optional header kind");
  const std::uint64_t directories = optional + (magic == 0x20b ? 112 : 96);
  const std::uint64_t entry = directories + 8 * kSecurityEntry;
  if (entry + 8 > optional + optional_size || u32(file, directories - 4) <= kSecurityEntry) {
    return not_pe("no room for a security entry in the optional header");
  }

  CertificateTable table;
  table.entry_at = entry;
  table.checksum_at = optional + 64;
  table.offset = u32(file, entry);
  table.size = u32(file, entry + 4);
  if (table.offset == 0 && table.size == 0) {
    table.state = CertificateState::Absent;
    return table;
  }
  const std::string where = "the certificate table of " + std::to_string(table.size) + " bytes at " +
                            std::to_string(table.offset);
  if (table.offset == 0 || table.size == 0) return damaged(table, "the security entry is half empty (" + where + ")");
  if (table.offset % 8 != 0) return damaged(table, where + " does not start on an 8-byte boundary");
  if (table.offset < optional + optional_size) return damaged(table, where + " overlaps the headers");
  if (table.offset > file.size() || table.size > file.size() - table.offset) {
    return damaged(table, where + " is cut short: the file ends at " + std::to_string(file.size()));
  }
  if (table.offset + table.size != file.size()) {
    return damaged(table, where + " is not at the end: " + std::to_string(file.size() - table.offset - table.size) +
                              " bytes follow it");
  }
  // The entries fill the table, each padded to 8 bytes.
  for (std::uint64_t at = table.offset; at < table.offset + table.size;) {
    const std::uint64_t left = table.offset + table.size - at;
    const std::uint64_t length = left >= kEntryHeader ? u32(file, at) : 0;
    if (length < kEntryHeader || length > left) {
      return damaged(table, where + " holds a certificate entry at " + std::to_string(at) + " of " +
                                std::to_string(length) + " bytes, which does not fit its " + std::to_string(left) +
                                " bytes left");
    }
    ++table.entries;
    at += std::min(round_up8(length), left);
  }
  table.state = CertificateState::Present;
  return table;
}

std::string TableStartProblem(std::span<const std::uint8_t> file, const CertificateTable& table, std::uint64_t end,
                              const std::string& what) {
  if (table.state != CertificateState::Present) return "there is no whole certificate table";
  if (table.offset < end) {
    return "the certificate table starts at " + std::to_string(table.offset) + ", inside " + what + " (which ends at " +
           std::to_string(end) + ")";
  }
  if (table.offset != round_up8(end)) {
    return std::to_string(table.offset - end) + " bytes lie between the end of " + what + " (" + std::to_string(end) +
           ") and the certificate table (at most 7 zero bytes of alignment may)";
  }
  const auto padding = file.subspan(end, table.offset - end);
  if (std::any_of(padding.begin(), padding.end(), [](std::uint8_t b) { return b != 0; })) {
    return "the bytes between the end of " + what + " and the certificate table are not zero";
  }
  return "";
}

std::string SignedCopyProblem(std::span<const std::uint8_t> unsigned_file, std::span<const std::uint8_t> signed_file) {
  const CertificateTable table = FindCertificateTable(signed_file);
  if (table.state == CertificateState::NotPe) return "it is no longer a Windows program (" + table.problem + ")";
  if (table.state == CertificateState::Absent) return "it carries no signature (its certificate table is empty)";
  if (table.state == CertificateState::Damaged) return table.problem;
  if (const std::string problem = TableStartProblem(signed_file, table, unsigned_file.size(), "the unsigned file");
      !problem.empty()) {
    return "the signer did not append its certificate table to the file: " + problem;
  }
  for (std::uint64_t at = 0; at < unsigned_file.size(); ++at) {
    const bool may_change = (at >= table.checksum_at && at < table.checksum_at + 4) ||
                            (at >= table.entry_at && at < table.entry_at + 8);
    if (!may_change && unsigned_file[at] != signed_file[at]) {
      return "the signer changed byte " + std::to_string(at) +
             " (only the checksum and the security entry may change before the certificate table)";
    }
  }
  return "";
}

bool RemoveCertificateTable(std::vector<std::uint8_t>& file, std::string& problem) {
  const CertificateTable table = FindCertificateTable(file);
  if (table.state == CertificateState::Damaged) {
    problem = table.problem;
    return false;
  }
  if (table.state != CertificateState::Present) return true;
  file.resize(table.offset);
  std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(table.entry_at), 8, 0);
  std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(table.checksum_at), 4, 0);
  return true;
}

}  // namespace orvex::payload

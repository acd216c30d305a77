#pragma once
// The certificate table of a signed Windows program: the Authenticode signature a signer appends
// at the very end of the file and points to from the security entry of the PE data directories.
// A signed setup.exe is the program image, the payload, at most seven zero bytes that bring the
// table to its 8-byte boundary, and the table. The packager checks what a signer made of a file,
// drops an old table from a template, and the read-back check reports the layout.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvex::payload {

enum class CertificateState {
  NotPe,    // no PE headers to hold a security entry (problem says what is missing)
  Absent,   // the security entry is empty: not signed
  Present,  // a whole table at the very end of the file
  Damaged,  // the entry points somewhere wrong or the table is cut short (problem says how)
};

struct CertificateTable {
  CertificateState state = CertificateState::NotPe;
  std::string problem;             // for NotPe and Damaged
  std::uint64_t offset = 0;        // where the table starts in the file
  std::uint64_t size = 0;          // its size, as the security entry gives it
  std::size_t entries = 0;         // WIN_CERTIFICATE entries in it (one per signature blob)
  std::uint64_t entry_at = 0;      // where the 8-byte security entry lies in the file
  std::uint64_t checksum_at = 0;   // where the 4-byte PE checksum lies in the file
};

// Reads the security entry and walks the table's entries. Never reads outside `file`.
CertificateTable FindCertificateTable(std::span<const std::uint8_t> file);

// Why the certificate table does not start right where `what` ("the payload", "the image") ends,
// at `end`: empty when the table starts at `end` rounded up to 8 bytes and only zero bytes lie
// between.
std::string TableStartProblem(std::span<const std::uint8_t> file, const CertificateTable& table, std::uint64_t end,
                              const std::string& what);

// Why `signed_file` is not `unsigned_file` signed: empty when it carries a whole certificate
// table after the unsigned bytes (and their zero padding to 8 bytes), and every byte before is
// the same except the PE checksum and the security entry, the only ones signing may change.
std::string SignedCopyProblem(std::span<const std::uint8_t> unsigned_file,
                              std::span<const std::uint8_t> signed_file);

// Takes a table off the end of a program (a template that was signed before): cuts the file
// where the table starts and clears the security entry and the checksum. False, with `problem`
// set, for a damaged table, which cannot be taken off safely. True when there was none.
bool RemoveCertificateTable(std::vector<std::uint8_t>& file, std::string& problem);

}  // namespace orvex::payload

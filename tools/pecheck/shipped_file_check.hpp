#pragma once
// The rules for a Windows file we ship, checked on its bytes: version information that matches
// the project, the program manifest (executables), no debug symbols, address-space layout
// randomisation and no-execute data, for a packaged setup program the payload right after the
// image, and for a signed file its certificate table at the very end, right after the image or
// the payload (past at most 7 zero bytes that bring it to its 8-byte boundary). Engine DLLs carried as resources are checked by the same rules.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pe_image.hpp"

namespace orvex::pecheck {

struct EmbeddedFile {
  ResourceKey type;
  ResourceKey name;
  std::string original_name;  // the file name its version information must give
};

struct ShippedFileExpectation {
  std::string version;        // four numbers, e.g. "0.1.0.0"
  std::string product_name;
  std::string original_name;  // the file name its version information must give
  bool payload = false;       // a packaged setup program: the payload follows the image
  bool signed_file = false;   // a certificate table must follow the image (and payload)
  std::uint64_t max_file_size = 0;     // 0: no limit
  std::uint64_t max_payload_size = 0;  // 0: no limit
  std::vector<EmbeddedFile> embedded;
};

struct CheckReport {
  std::vector<std::string> facts;     // what was found, for the log
  std::vector<std::string> problems;  // one sentence each; none when the file is right
};

CheckReport CheckShippedFile(std::span<const std::uint8_t> bytes, const ShippedFileExpectation& expected);

// "setup/unace" style text → a resource key: digits give a number, anything else a name.
ResourceKey ParseResourceKey(const std::string& text);

}  // namespace orvex::pecheck

#pragma once
// What a program manifest of ours must say, read with a real XML parser: run as the invoking
// user, the Windows versions it supports, not DPI-aware with GDI scaling, the system's ANSI
// code page, the classic common controls.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvex::pecheck {

struct ManifestExpectation {
  std::string version;       // the assembly identity's version, e.g. "0.1.0.0"
  std::string architecture;  // "x86" or "amd64"
};

// One sentence per problem; empty when the manifest says all it must.
std::vector<std::string> CheckManifest(std::span<const std::uint8_t> xml, const ManifestExpectation& expected);

}  // namespace orvex::pecheck

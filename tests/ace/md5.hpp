// A small MD5 (RFC 1321) for comparing extracted files with the sample archives' expected lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvex::ace::test {

// Lower-case hex digest of `data`.
std::string Md5Hex(std::span<const std::uint8_t> data);

}  // namespace orvex::ace::test

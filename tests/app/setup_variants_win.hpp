// The setup programs the scenarios start, made from the packaged test release's setup.exe or
// from the bare program: exact copies, copies cut short or with bytes after the payload, and
// programs carrying a payload put together here (e.g. one without setup.ini).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace startup_test {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// Where the payload lies in a packaged setup.exe, from its two fields.
struct PayloadPlace {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};
PayloadPlace StoredPayloadPlace(const Bytes& setup_exe);

// `program` (a bare or packaged setup.exe) with `files` as its payload: an ACE archive appended
// after the program image, and the two fields written. Throws std::runtime_error.
Bytes WithPayload(const Bytes& program, const std::map<std::string, Bytes>& files);
// `program` with `archive` appended as its payload and the fields written.
Bytes WithPayloadArchive(const Bytes& program, const Bytes& archive);

Bytes TextBytes(const std::string& text);

}  // namespace startup_test

// Packages a real linked program's fields and runs it: proves that a program including
// payload_field_storage.hpp holds each tag once and reads the digits written after linking.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "payload/payload_image.hpp"

namespace orvex::payload {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string run(const fs::path& program) {
  std::string output;
  FILE* pipe = popen(program.c_str(), "r");
  if (!pipe) return "cannot run";
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  pclose(pipe);
  return output;
}

TEST(PayloadFieldProbe, ReadsTheDigitsWrittenIntoItsLinkedImage) {
  const fs::path probe = PAYLOAD_FIELD_PROBE;
  EXPECT_EQ(run(probe), "offset=0 length=0\n");

  auto image = read_all(probe);
  const LocateResult found = LocateFields(image);
  ASSERT_EQ(found.error, LocateError::None) << describe(found.error);
  ASSERT_EQ(WriteFields(image, found.positions, 12'345'678, 999'999), LayoutError::None);

  const fs::path patched = fs::path(::testing::TempDir()) / "payload_field_probe_patched";
  {
    std::ofstream out(patched, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  fs::permissions(patched, fs::perms::owner_all);
  EXPECT_EQ(run(patched), "offset=12345678 length=999999\n");
  fs::remove(patched);
}

}  // namespace
}  // namespace orvex::payload

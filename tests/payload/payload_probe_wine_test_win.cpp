// The same check as payload_probe_test.cpp on the Windows image: the probe, linked like the
// installer, holds each tag once, and a copy whose digits were written after linking reads them.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "payload/payload_image.hpp"

namespace orvex::payload {
namespace {

namespace fs = std::filesystem;

fs::path own_folder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

// Runs the program and returns its exit code (or -1 when it cannot start).
long run(const fs::path& program, const std::string& arguments) {
  std::string command = "\"" + program.string() + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, 60'000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(code);
}

TEST(PayloadFieldProbeWindows, ReadsTheDigitsWrittenIntoItsLinkedImage) {
  const fs::path probe = own_folder() / "payload_field_probe.exe";
  ASSERT_TRUE(fs::exists(probe)) << probe;
  EXPECT_EQ(run(probe, "0 0"), 0);

  std::ifstream in(probe, std::ios::binary);
  std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(in), {}};
  const LocateResult found = LocateFields(image);
  ASSERT_EQ(found.error, LocateError::None) << describe(found.error);
  ASSERT_EQ(WriteFields(image, found.positions, 3'456'789, 654'321), LayoutError::None);

  const fs::path patched = fs::temp_directory_path() / "orvex_payload_probe_patched.exe";
  {
    std::ofstream out(patched, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  EXPECT_EQ(run(patched, "3456789 654321"), 0);
  EXPECT_EQ(run(patched, "0 0"), 3);
  fs::remove(patched);
}

}  // namespace
}  // namespace orvex::payload

// The entry-name rule: every hostile name is refused for the right reason, every ordinary name
// passes with its components intact.
#include "safe_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvex::ace::NameVerdict;
using orvex::ace::safe_name;

struct HostileName {
  std::string name;
  NameVerdict expected;
};

class HostileNames : public testing::TestWithParam<HostileName> {};

TEST_P(HostileNames, AreRefusedForTheirReason) {
  const auto result = safe_name(GetParam().name);
  EXPECT_EQ(result.verdict, GetParam().expected) << "name: " << GetParam().name;
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.components.empty());
}

const HostileName kHostile[] = {
    {"", NameVerdict::empty},
    {".", NameVerdict::empty},
    {".\\.\\", NameVerdict::empty},
    {"\\", NameVerdict::absolute},
    {"\\windows\\system32\\evil.dll", NameVerdict::absolute},
    {"/etc/passwd", NameVerdict::absolute},
    {"/tmp/unace-dir-traversal", NameVerdict::absolute},
    {"\\\\server\\share\\x.exe", NameVerdict::unc_or_device_path},
    {"\\\\?\\C:\\x.exe", NameVerdict::unc_or_device_path},
    {"\\\\.\\PhysicalDrive0", NameVerdict::unc_or_device_path},
    {"//server/share/x", NameVerdict::unc_or_device_path},
    {"\\/mixed", NameVerdict::unc_or_device_path},
    {"C:\\autoexec.bat", NameVerdict::drive_or_colon},
    {"c:x.txt", NameVerdict::drive_or_colon},
    {"c:\\c:\\c2\\demo123\\demo2.txt", NameVerdict::drive_or_colon},
    {"C:\\C:C:../AppData\\Roaming\\x.exe", NameVerdict::drive_or_colon},
    {"dir\\file.txt:hidden", NameVerdict::drive_or_colon},
    {"file.txt::$DATA", NameVerdict::drive_or_colon},
    {"..", NameVerdict::dot_dot},
    {"..\\evil.exe", NameVerdict::dot_dot},
    {"../../../../../../../tmp/unace-dir-traversal", NameVerdict::dot_dot},
    {"a\\..\\..\\b", NameVerdict::dot_dot},
    {"a/b/../../../c", NameVerdict::dot_dot},
    {"dir\\..", NameVerdict::dot_dot},
    {"CON", NameVerdict::reserved_device},
    {"nul", NameVerdict::reserved_device},
    {"dir\\Aux.txt", NameVerdict::reserved_device},
    {"PRN.tar.gz", NameVerdict::reserved_device},
    {"COM1", NameVerdict::reserved_device},
    {"lpt9.log", NameVerdict::reserved_device},
    {"COM\xB9.txt", NameVerdict::reserved_device},
    {"conin$", NameVerdict::reserved_device},
    {"CONOUT$.x", NameVerdict::reserved_device},
    {"file.", NameVerdict::trailing_dot_or_space},
    {"dir.\\file", NameVerdict::trailing_dot_or_space},
    {"file ", NameVerdict::trailing_dot_or_space},
    {"...", NameVerdict::trailing_dot_or_space},
    {"nul.", NameVerdict::trailing_dot_or_space},
    {std::string("a\0b", 3), NameVerdict::control_character},
    {"line\nbreak", NameVerdict::control_character},
    {"tab\there", NameVerdict::control_character},
    {"del\x7F", NameVerdict::control_character},
    {"what?.txt", NameVerdict::forbidden_character},
    {"star*.txt", NameVerdict::forbidden_character},
    {"a<b>c", NameVerdict::forbidden_character},
    {"pipe|x", NameVerdict::forbidden_character},
    {"quote\"x", NameVerdict::forbidden_character},
};
INSTANTIATE_TEST_SUITE_P(SafeName, HostileNames, testing::ValuesIn(kHostile));

struct GoodName {
  std::string name;
  std::vector<std::string> components;
};

class GoodNames : public testing::TestWithParam<GoodName> {};

TEST_P(GoodNames, PassWithTheirComponents) {
  const auto result = safe_name(GetParam().name);
  EXPECT_EQ(result.verdict, NameVerdict::safe) << "name: " << GetParam().name << " (" << describe(result.verdict) << ")";
  EXPECT_EQ(result.components, GetParam().components);
}

const GoodName kGood[] = {
    {"readme.txt", {"readme.txt"}},
    {"aclocal\\libtool.m4", {"aclocal", "libtool.m4"}},
    {"a/b/c/d.bin", {"a", "b", "c", "d.bin"}},
    {"mixed\\sep/file", {"mixed", "sep", "file"}},
    {"dir\\", {"dir"}},
    {".\\here\\.\\file", {"here", "file"}},
    {"double\\\\sep", {"double", "sep"}},
    {"My Game\\Data Files\\level 1.dat", {"My Game", "Data Files", "level 1.dat"}},
    {"archive.tar.gz", {"archive.tar.gz"}},
    {".hidden", {".hidden"}},
    {"..name", {"..name"}},
    {"name..ext", {"name..ext"}},
    {" leading space", {" leading space"}},
    {"CONSOLE.txt", {"CONSOLE.txt"}},
    {"COM10", {"COM10"}},
    {"LPT0.txt", {"LPT0.txt"}},
    {"NULL", {"NULL"}},
    {"\x8E\x99\x9A.txt", {"\x8E\x99\x9A.txt"}},
};
INSTANTIATE_TEST_SUITE_P(SafeName, GoodNames, testing::ValuesIn(kGood));

TEST(SafeName, JoinUsesTheGivenSeparator) {
  const auto result = safe_name("a/b\\c");
  EXPECT_EQ(orvex::ace::join_components(result.components, '\\'), "a\\b\\c");
  EXPECT_EQ(orvex::ace::join_components(result.components, '/'), "a/b/c");
}

}  // namespace

// The entry-name rule: every hostile name is refused for the right reason, every ordinary name
// passes with its components intact.
#include "safe_name.hpp"
#include "uninstall/windows_path.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvex::ace::NameVerdict;
using orvex::ace::SafeNameOf;

struct HostileName {
  std::string name;
  NameVerdict expected;
};

class HostileNames : public testing::TestWithParam<HostileName> {};

TEST_P(HostileNames, AreRefusedForTheirReason) {
  const auto result = SafeNameOf(GetParam().name);
  EXPECT_EQ(result.verdict, GetParam().expected) << "name: " << GetParam().name;
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.components.empty());
}

const HostileName kHostile[] = {
    {"", NameVerdict::Empty},
    {".", NameVerdict::Empty},
    {".\\.\\", NameVerdict::Empty},
    {"\\", NameVerdict::Absolute},
    {"\\windows\\system32\\evil.dll", NameVerdict::Absolute},
    {"/etc/passwd", NameVerdict::Absolute},
    {"/tmp/unace-dir-traversal", NameVerdict::Absolute},
    {"\\\\server\\share\\x.exe", NameVerdict::UncOrDevicePath},
    {"\\\\?\\C:\\x.exe", NameVerdict::UncOrDevicePath},
    {"\\\\.\\PhysicalDrive0", NameVerdict::UncOrDevicePath},
    {"//server/share/x", NameVerdict::UncOrDevicePath},
    {"\\/mixed", NameVerdict::UncOrDevicePath},
    {"C:\\autoexec.bat", NameVerdict::DriveOrColon},
    {"c:x.txt", NameVerdict::DriveOrColon},
    {"c:\\c:\\c2\\demo123\\demo2.txt", NameVerdict::DriveOrColon},
    {"C:\\C:C:../AppData\\Roaming\\x.exe", NameVerdict::DriveOrColon},
    {"dir\\file.txt:hidden", NameVerdict::DriveOrColon},
    {"file.txt::$DATA", NameVerdict::DriveOrColon},
    {"..", NameVerdict::DotDot},
    {"..\\evil.exe", NameVerdict::DotDot},
    {"../../../../../../../tmp/unace-dir-traversal", NameVerdict::DotDot},
    {"a\\..\\..\\b", NameVerdict::DotDot},
    {"a/b/../../../c", NameVerdict::DotDot},
    {"dir\\..", NameVerdict::DotDot},
    {"CON", NameVerdict::ReservedDevice},
    {"nul", NameVerdict::ReservedDevice},
    {"dir\\Aux.txt", NameVerdict::ReservedDevice},
    {"PRN.tar.gz", NameVerdict::ReservedDevice},
    {"COM1", NameVerdict::ReservedDevice},
    {"lpt9.log", NameVerdict::ReservedDevice},
    {"COM\xB9.txt", NameVerdict::ReservedDevice},
    {"conin$", NameVerdict::ReservedDevice},
    {"CONOUT$.x", NameVerdict::ReservedDevice},
    {"NUL .txt", NameVerdict::ReservedDevice},
    {"dir\\aux  .log", NameVerdict::ReservedDevice},
    {"COM0", NameVerdict::ReservedDevice},
    {"LPT0.txt", NameVerdict::ReservedDevice},
    {"file.", NameVerdict::TrailingDotOrSpace},
    {"dir.\\file", NameVerdict::TrailingDotOrSpace},
    {"file ", NameVerdict::TrailingDotOrSpace},
    {"...", NameVerdict::TrailingDotOrSpace},
    {"nul.", NameVerdict::TrailingDotOrSpace},
    {std::string("a\0b", 3), NameVerdict::ControlCharacter},
    {"line\nbreak", NameVerdict::ControlCharacter},
    {"tab\there", NameVerdict::ControlCharacter},
    {"del\x7F", NameVerdict::ControlCharacter},
    {"what?.txt", NameVerdict::ForbiddenCharacter},
    {"star*.txt", NameVerdict::ForbiddenCharacter},
    {"a<b>c", NameVerdict::ForbiddenCharacter},
    {"pipe|x", NameVerdict::ForbiddenCharacter},
    {"quote\"x", NameVerdict::ForbiddenCharacter},
};
INSTANTIATE_TEST_SUITE_P(SafeName, HostileNames, testing::ValuesIn(kHostile));

struct GoodName {
  std::string name;
  std::vector<std::string> components;
};

class GoodNames : public testing::TestWithParam<GoodName> {};

TEST_P(GoodNames, PassWithTheirComponents) {
  const auto result = SafeNameOf(GetParam().name);
  EXPECT_EQ(result.verdict, NameVerdict::Safe) << "name: " << GetParam().name << " (" << describe(result.verdict) << ")";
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
    {"LPT00.txt", {"LPT00.txt"}},
    {"NUL_.txt", {"NUL_.txt"}},
    {"NULL", {"NULL"}},
    {"\x8E\x99\x9A.txt", {"\x8E\x99\x9A.txt"}},
};
INSTANTIATE_TEST_SUITE_P(SafeName, GoodNames, testing::ValuesIn(kGood));

// The extractor and the uninstaller judge device names by one rule: a name one of them refuses
// as a device, the other refuses too.
TEST(SafeName, DeviceNamesAreJudgedAsTheUninstallerJudgesThem) {
  for (const char* name : {"NUL .txt", "COM0", "lpt0.log", "CON", "aux.c", "COM\xB2", "CONIN$", "readme.txt",
                           "NULL", "COM10", "CONSOLE.txt", "nul_.txt"}) {
    SCOPED_TRACE(name);
    const bool extractor = SafeNameOf(name).verdict == NameVerdict::ReservedDevice;
    const bool uninstaller =
        orvex::uninstall::ParseAbsolutePath(std::string("C:\\Games\\") + name).problem ==
        orvex::uninstall::PathProblem::NetworkOrDevice;
    EXPECT_EQ(extractor, uninstaller);
    EXPECT_EQ(extractor, orvex::ace::IsReservedDeviceName(name));
  }
}

TEST(SafeName, JoinUsesTheGivenSeparator) {
  const auto result = SafeNameOf("a/b\\c");
  EXPECT_EQ(orvex::ace::JoinComponents(result.components, '\\'), "a\\b\\c");
  EXPECT_EQ(orvex::ace::JoinComponents(result.components, '/'), "a/b/c");
}

}  // namespace

#include "manifest_check.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvex::pecheck {
namespace {

// The template as the build fills it in for a 32-bit program of version 1.2.3.4.
std::string OurManifest() {
  std::ifstream in(ORVEX_MANIFEST_TEMPLATE);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::pair<std::string, std::string> values[] = {{"@ORVEX_MANIFEST_NAME@", "ORVEX.setup"},
                                                        {"@ORVEX_VERSION_DOTTED@", "1.2.3.4"},
                                                        {"@ORVEX_MANIFEST_ARCH@", "x86"},
                                                        {"@ORVEX_FILE_DESCRIPTION@", "Game release setup"}};
  for (const auto& [from, to] : values) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  }
  return text;
}

std::vector<std::string> check(const std::string& xml, const std::string& arch = "x86") {
  return CheckManifest({reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}, {"1.2.3.4", arch});
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(ManifestCheck, OurTemplatePassesAndIsCheckedForItsArchitecture) {
  ASSERT_FALSE(OurManifest().empty()) << ORVEX_MANIFEST_TEMPLATE;
  EXPECT_EQ(joined(check(OurManifest())), "");
  EXPECT_EQ(joined(check(OurManifest(), "amd64")),
            "manifest processor architecture is \"x86\", expected \"amd64\"\n");
}

TEST(ManifestCheck, NamesEachWrongSetting) {
  struct Case {
    const char* what;
    std::string from, to;
    std::string problem;
  };
  const Case cases[] = {
      {"elevation", "level=\"asInvoker\"", "level=\"requireAdministrator\"",
       "manifest requested execution level is \"requireAdministrator\", expected \"asInvoker\""},
      {"uiAccess", "uiAccess=\"false\"", "uiAccess=\"true\"", "manifest uiAccess is \"true\", expected \"false\""},
      {"a missing Windows version", "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>", "",
       "manifest lists 4 supported Windows versions, expected exactly Vista, 7, 8, 8.1 and 10/11"},
      {"DPI awareness", ">unaware<", ">permonitorv2<", "manifest dpiAwareness is \"permonitorv2\", expected \"unaware\""},
      {"no GDI scaling", ">true</gdiScaling>", ">false</gdiScaling>", "manifest gdiScaling is \"false\", expected \"true\""},
      {"a code page", "</windowsSettings>",
       "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage></windowsSettings>",
       "manifest sets an active code page (the programs use the system's ANSI code page)"},
      {"common controls 6", "</assembly>",
       "<dependency><dependentAssembly><assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
       "version=\"6.0.0.0\" processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\"/></dependentAssembly>"
       "</dependency></assembly>",
       "manifest asks for common controls 6 (the windows are laid out for the classic controls)"},
      {"a second execution level", "</requestedPrivileges>",
       "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/></requestedPrivileges>",
       "manifest has 2 requested execution level, expected one \"asInvoker\""},
      {"the wrong namespace", "xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n    <security>",
       "xmlns=\"urn:schemas-microsoft-com:asm.v2\">\n    <security>",
       "manifest has 0 requested execution level, expected one \"asInvoker\""},
      {"another version", "version=\"1.2.3.4\"", "version=\"1.2.3.5\"",
       "manifest assembly identity version is \"1.2.3.5\", expected \"1.2.3.4\""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = check(replaced(OurManifest(), c.from, c.to));
    EXPECT_NE(joined(problems).find(c.problem), std::string::npos)
        << c.what << ": expected \"" << c.problem << "\" among\n" << joined(problems);
  }
}

TEST(ManifestCheck, RefusesTextThatIsNotWellFormedXml) {
  for (const std::string& broken : {replaced(OurManifest(), "</trustInfo>", ""),  // an element left open
                                    std::string("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\">&undefined;</assembly>"),
                                    std::string(""), std::string("\xff\xfe<")}) {
    const std::vector<std::string> problems = check(broken);
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    EXPECT_EQ(problems[0].rfind("manifest is not well-formed XML (", 0), 0u) << problems[0];
  }
}

}  // namespace
}  // namespace orvex::pecheck

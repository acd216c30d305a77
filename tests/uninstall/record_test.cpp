#include "uninstall/record.hpp"

#include <gtest/gtest.h>

namespace orvex::uninstall {
namespace {

std::vector<std::string> Texts(std::string_view bytes) {
  std::vector<std::string> texts;
  for (const RecordLine& line : SplitRecord(bytes)) texts.push_back(line.text);
  return texts;
}

TEST(UninstallRecord, LinesEndedByCrLfLoneLfOrNothing) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts(""), V{});
  EXPECT_EQ(Texts("C:\\G\\a\r\nC:\\G\\b\r\n"), (V{"C:\\G\\a", "C:\\G\\b"}));
  EXPECT_EQ(Texts("C:\\G\\a\nC:\\G\\b"), (V{"C:\\G\\a", "C:\\G\\b"}));
  // Empty lines are kept (the uninstaller reports them); only a CR right before LF is an ending.
  EXPECT_EQ(Texts("\r\nC:\\G\\a\r\r\n\r\n"), (V{"", "C:\\G\\a\r", ""}));
}

TEST(UninstallRecord, LinesAreNumberedFromOne) {
  const auto lines = SplitRecord("a\r\n\r\nb\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 1u);
  EXPECT_EQ(lines[2].number, 3u);
  EXPECT_EQ(lines[2].text, "b");
}

}  // namespace
}  // namespace orvex::uninstall

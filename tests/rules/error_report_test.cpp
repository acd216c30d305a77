#include "rules/error_report.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(ErrorReport, AddsAFullStopOnlyAfterCharactersSortingAfterIt) {
  struct Case { std::string text; std::string shown; };
  const Case cases[] = {
      {"'ER' is not a valid integer value", "'ER' is not a valid integer value."},
      {"Cannot create file C:\\Game\\UnInstall.dat", "Cannot create file C:\\Game\\UnInstall.dat."},
      {"Disk 0", "Disk 0."},          // digits sort after "."
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(a)", "(a)"},
      {"trailing ", "trailing "},
      {"dash-", "dash-"},             // "-" sorts just before "."
      {"slash/", "slash/."},          // "/" just after it
      {"Caf\xE9", "Caf\xE9."},         // a byte above 127 sorts after "." (unsigned compare)
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithFinalFullStop(c.text), c.shown) << c.text;
}

TEST(ErrorReport, IsCaptionedWithTheApplicationTitle) {
  EXPECT_EQ(ErrorReport("'' is not a valid integer value"),
            (Message{"'' is not a valid integer value.", "Setup", MessageIcon::kError}));
}

}  // namespace
}  // namespace orvex::rules

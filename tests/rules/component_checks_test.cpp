#include "rules/component_checks.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(ComponentChecks, GameFilesStayGrayedWhileTheOthersToggle) {
  ComponentChecks checks;
  EXPECT_EQ(checks.game_files, CheckState::kGrayed);
  EXPECT_TRUE(checks.shortcut);
  EXPECT_TRUE(checks.uninstall);

  checks = ClickComponent(checks, ComponentBox::kGameFiles);
  EXPECT_EQ(checks.game_files, CheckState::kGrayed);
  EXPECT_TRUE(checks.shortcut);
  EXPECT_TRUE(checks.uninstall);

  checks = ClickComponent(checks, ComponentBox::kShortcut);
  EXPECT_EQ(checks.game_files, CheckState::kGrayed);
  EXPECT_FALSE(checks.shortcut);
  EXPECT_TRUE(checks.uninstall);

  checks = ClickComponent(checks, ComponentBox::kUninstall);
  checks = ClickComponent(checks, ComponentBox::kShortcut);
  EXPECT_EQ(checks.game_files, CheckState::kGrayed);
  EXPECT_TRUE(checks.shortcut);
  EXPECT_FALSE(checks.uninstall);

  // Even a box somehow left checked goes back to grayed on the next click anywhere.
  checks.game_files = CheckState::kChecked;
  EXPECT_EQ(ClickComponent(checks, ComponentBox::kUninstall).game_files, CheckState::kGrayed);
}

}  // namespace
}  // namespace orvex::rules

#include "rules/component_checks.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(ComponentChecks, GameFilesStayGrayedWhileTheOthersToggle) {
  ComponentChecks checks;
  EXPECT_EQ(checks.game_files, CheckState::Grayed);
  EXPECT_TRUE(checks.shortcut);
  EXPECT_TRUE(checks.uninstall);

  checks = ClickComponent(checks, ComponentBox::GameFiles);
  EXPECT_EQ(checks.game_files, CheckState::Grayed);
  EXPECT_TRUE(checks.shortcut);
  EXPECT_TRUE(checks.uninstall);

  checks = ClickComponent(checks, ComponentBox::Shortcut);
  EXPECT_EQ(checks.game_files, CheckState::Grayed);
  EXPECT_FALSE(checks.shortcut);
  EXPECT_TRUE(checks.uninstall);

  checks = ClickComponent(checks, ComponentBox::Uninstall);
  checks = ClickComponent(checks, ComponentBox::Shortcut);
  EXPECT_EQ(checks.game_files, CheckState::Grayed);
  EXPECT_TRUE(checks.shortcut);
  EXPECT_FALSE(checks.uninstall);

  // Even a box somehow left checked goes back to grayed on the next click anywhere.
  checks.game_files = CheckState::Checked;
  EXPECT_EQ(ClickComponent(checks, ComponentBox::Uninstall).game_files, CheckState::Grayed);
}

}  // namespace
}  // namespace orvex::rules

#include "rules/component_checks.hpp"

namespace orvex::rules {

ComponentChecks ClickComponent(ComponentChecks checks, ComponentBox box) {
  switch (box) {
    case ComponentBox::kGameFiles:
      checks.game_files = checks.game_files == CheckState::kChecked ? CheckState::kUnchecked
                                                                    : CheckState::kChecked;
      break;
    case ComponentBox::kShortcut: checks.shortcut = !checks.shortcut; break;
    case ComponentBox::kUninstall: checks.uninstall = !checks.uninstall; break;
  }
  checks.game_files = kGameFilesAfterClick;  // Install_Game_CheckClick
  return checks;
}

}  // namespace orvex::rules

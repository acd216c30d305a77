#include "rules/component_checks.hpp"

namespace orvex::rules {

ComponentChecks ClickComponent(ComponentChecks checks, ComponentBox box) {
  switch (box) {
    case ComponentBox::GameFiles:
      checks.game_files = checks.game_files == CheckState::Checked ? CheckState::Unchecked
                                                                    : CheckState::Checked;
      break;
    case ComponentBox::Shortcut: checks.shortcut = !checks.shortcut; break;
    case ComponentBox::Uninstall: checks.uninstall = !checks.uninstall; break;
  }
  checks.game_files = kGameFilesAfterClick;  // Install_Game_CheckClick
  return checks;
}

}  // namespace orvex::rules

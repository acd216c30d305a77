#pragma once
// The three check boxes of Select Components. The game files are always installed: their box
// shows grayed whatever is clicked, because one click handler serves all three boxes and its
// only work is to put the game-files box back to grayed. The two others toggle as usual.

namespace orvex::rules {

enum class CheckState { Unchecked, Checked, Grayed };
enum class ComponentBox { GameFiles, Shortcut, Uninstall };

struct ComponentChecks {
  CheckState game_files = CheckState::Grayed;
  bool shortcut = true;   // "Start Menu Shortcut"
  bool uninstall = true;  // "Uninstall Support"
};

// The state the game-files box is put back to after any click on any of the three boxes.
inline constexpr CheckState kGameFilesAfterClick = CheckState::Grayed;

// A click on box: the box's own state change (a grayed or unchecked box becomes checked, a
// checked one unchecked), then the shared handler.
ComponentChecks ClickComponent(ComponentChecks checks, ComponentBox box);

}  // namespace orvex::rules

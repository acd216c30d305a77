#pragma once
// A message the installer shows in a modal message box with one OK button: its text, caption
// and icon. The rules decide the three; the window side only shows them.

#include <string>

namespace orvex::rules {

enum class MessageIcon { Error, Warning, Information };

struct Message {
  std::string text;     // Windows-1252 bytes; a lone "\r" breaks the line
  std::string caption;
  MessageIcon icon;

  bool operator==(const Message&) const = default;
};

}  // namespace orvex::rules

#pragma once
// Joins the parts of a text, as the program builds its messages, paths and lines.

#include <initializer_list>
#include <string>
#include <string_view>

namespace orvex::rules {

inline std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace orvex::rules

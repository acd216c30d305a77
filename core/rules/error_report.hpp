#pragma once
// The application's general error report: an error that escapes an event or creation handler is
// shown in a box captioned with the application's title, with the error icon, and the handler
// stops there while the program goes on.

#include <string>
#include <string_view>

#include "rules/message.hpp"

namespace orvex::rules {

inline constexpr std::string_view kApplicationTitle = "Setup";

// The error's text as the report shows it: a "." is added when the last character sorts after
// "." (compared as an unsigned byte, so letters, digits and accented letters all get one, while
// a text ending in ".", "!", ")" or a blank keeps its end). An empty text stays empty.
std::string WithFinalFullStop(std::string_view text);

// The whole report for an error's text: caption "Setup", error icon.
Message ErrorReport(std::string_view error_text);

}  // namespace orvex::rules

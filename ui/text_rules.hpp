// Text rules of the window library that need no window: the error report's final stop, caption
// accelerators and line breaks. Texts are Windows ANSI (code page 1252) byte strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The error report's wording: a "." is added when the last byte sorts after "." (compared as
// unsigned bytes, so "!" and ")" get none, letters and "©" do). An empty text stays empty.
std::string WithFinalStop(std::string_view text);

// The accelerator letter of a caption: the character after a lone "&", lower-cased for ASCII
// letters; "&&" is a literal ampersand. 0 when the caption has none.
char AcceleratorOf(std::string_view caption);

// A caption as shown without its markers: "&&" becomes "&", a lone "&" disappears.
std::string WithoutAccelerators(std::string_view caption);

// Splits at every line break: CR LF, a lone CR or a lone LF. "a\r" gives {"a", ""}; "" gives {""}.
std::vector<std::string> SplitLines(std::string_view text);

// The same text with every line break written as CR LF, the only break Win32's DrawText and
// multi-line edit controls honour everywhere (a lone CR is not a break to them).
std::string WithCrLfBreaks(std::string_view text);

}  // namespace ui

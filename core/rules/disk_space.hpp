#pragma once
// The disk-space figures of the Select Components page: the required space (the release's
// "DiskSpace" text, e.g. "400 MB"), the free space of the destination's drive in the same form,
// and the one comparison between them, which decides how the free-space figure is drawn.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/int_text.hpp"

namespace orvex::rules {

// text without its last three characters (the " MB"); nothing is left of a shorter text.
// "400MB" thus leaves "40": the unit is assumed, never looked at.
std::string_view WithoutUnit(std::string_view text);

// The number of a figure text: its text without the unit, converted by StrToInt.
IntConversion DiskFigure(std::string_view text);

// The free-space text of a drive: whole mebibytes (the remainder dropped) as decimal digits
// followed by " MB".
std::string FreeSpaceText(std::uint64_t free_bytes);

// The drive whose free space is shown for a destination: its first character when that is a
// letter, else nothing (a "\\server" path, an empty text), and the figure shown stays as it was.
// Whether the drive is usable is for the caller to find out.
std::optional<char> DriveLetterOf(std::string_view destination);

enum class AvailableStyle {
  NormalBlack,  // required < available
  BoldRed,      // required >= available, equality included
};

AvailableStyle CompareDiskSpace(std::int32_t required, std::int32_t available);

// The whole check made when the wizard is created: the required text is converted first, so its
// error is the one reported when both are bad. On error the free-space figure keeps its laid-out
// look and the error goes to the application's error report.
struct DiskSpaceCheck {
  std::optional<AvailableStyle> style;   // both texts converted
  std::optional<InvalidInteger> error;   // the first one that did not
};

DiskSpaceCheck CheckDiskSpace(std::string_view DiskSpaceText, std::string_view available_text);

}  // namespace orvex::rules

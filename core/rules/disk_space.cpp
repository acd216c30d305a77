#include "rules/disk_space.hpp"

namespace orvex::rules {

std::string_view WithoutUnit(std::string_view text) {
  return text.size() <= 3 ? std::string_view{} : text.substr(0, text.size() - 3);
}

IntConversion DiskFigure(std::string_view text) { return StrToInt(WithoutUnit(text)); }

std::string FreeSpaceText(std::uint64_t free_bytes) {
  return std::to_string(free_bytes / 1'048'576) + " MB";
}

std::optional<char> DriveLetterOf(std::string_view destination) {
  if (destination.empty()) return std::nullopt;
  const char first = destination.front();
  const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
  return letter ? std::optional<char>(first) : std::nullopt;
}

AvailableStyle CompareDiskSpace(std::int32_t required, std::int32_t available) {
  return required < available ? AvailableStyle::NormalBlack : AvailableStyle::BoldRed;
}

DiskSpaceCheck CheckDiskSpace(std::string_view DiskSpaceText, std::string_view available_text) {
  const IntConversion required = DiskFigure(DiskSpaceText);
  if (!required.ok()) return {std::nullopt, required.error()};
  const IntConversion available = DiskFigure(available_text);
  if (!available.ok()) return {std::nullopt, available.error()};
  return {CompareDiskSpace(required.value(), available.value()), std::nullopt};
}

}  // namespace orvex::rules

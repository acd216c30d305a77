#include "dos_time.hpp"

namespace orvex::ace {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Moves a valid time with 60 or 62 seconds on to the next minute, day, month or year.
void CarrySeconds(CivilTime& t) {
  if (t.second < 60) return;
  t.second -= 60;
  if (++t.minute < 60) return;
  t.minute = 0;
  if (++t.hour < 24) return;
  t.hour = 0;
  if (++t.day <= DaysInMonth(t.year, t.month)) return;
  t.day = 1;
  if (++t.month <= 12) return;
  t.month = 1;
  ++t.year;
}

}  // namespace

std::optional<CivilTime> DecodeDosTime(std::uint32_t packed) {
  CivilTime t;
  t.year = 1980 + static_cast<int>(packed >> 25);
  t.month = static_cast<int>((packed >> 21) & 0x0F);
  t.day = static_cast<int>((packed >> 16) & 0x1F);
  t.hour = static_cast<int>((packed >> 11) & 0x1F);
  t.minute = static_cast<int>((packed >> 5) & 0x3F);
  t.second = static_cast<int>(packed & 0x1F) * 2;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
  if (t.hour > 23 || t.minute > 59) return std::nullopt;
  CarrySeconds(t);
  return t;
}

std::uint32_t EncodeDosTime(const CivilTime& time) {
  if (time.year < 1980) return EncodeDosTime({1980, 1, 1, 0, 0, 0});
  if (time.year > 2107) return EncodeDosTime({2107, 12, 31, 23, 59, 58});
  const int second = time.second > 59 ? 59 : time.second;
  return static_cast<std::uint32_t>(time.year - 1980) << 25 | static_cast<std::uint32_t>(time.month) << 21 |
         static_cast<std::uint32_t>(time.day) << 16 | static_cast<std::uint32_t>(time.hour) << 11 |
         static_cast<std::uint32_t>(time.minute) << 5 | static_cast<std::uint32_t>(second / 2);
}

}  // namespace orvex::ace

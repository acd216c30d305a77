// MS-DOS packed date and time, as ACE headers record entry times: a local wall-clock time (no
// time zone) with two-second resolution, years 1980 to 2107. Bits 31-25 year - 1980, 24-21
// month, 20-16 day, 15-11 hour, 10-5 minute, 4-0 seconds / 2.
#pragma once

#include <cstdint>
#include <optional>

namespace orvex::ace {

struct CivilTime {
  int year = 1980;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;  // 0..59; a leap second is folded into 59
  bool operator==(const CivilTime&) const = default;
};

// The fields of `packed`, or nothing when one lies outside its range (month 0 or 13, 31 April,
// 29 February of a common year, hour 24, minute 60): a damaged or unset field (0 is 1980-00-00)
// names no time. A seconds field of 60 or 62, which archivers that round to the nearest two
// seconds write (real archives hold them), carries into the next minute.
std::optional<CivilTime> DecodeDosTime(std::uint32_t packed);

// `time` packed: an odd second is rounded down to even; a time before 1980 becomes
// 1980-01-01 00:00:00 and one after 2107 becomes 2107-12-31 23:59:58, the ends of the range.
std::uint32_t EncodeDosTime(const CivilTime& time);

}  // namespace orvex::ace

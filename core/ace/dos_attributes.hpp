// DOS attribute bits as ACE headers record them. Only the low byte means anything: archives
// made by the DOS version carry garbage in the high word.
#pragma once

#include <cstdint>

namespace orvex::ace {

inline constexpr std::uint32_t kAttrReadOnly = 0x01;
inline constexpr std::uint32_t kAttrHidden = 0x02;
inline constexpr std::uint32_t kAttrSystem = 0x04;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrArchive = 0x20;

// What an extractor gives back to what it creates: never the directory, volume-label or
// Windows-era bits (compressed, encrypted, ...), which a file cannot take from a flag.
inline constexpr std::uint32_t kRestoredAttributes = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive;

}  // namespace orvex::ace

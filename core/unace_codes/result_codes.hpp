// The numbers the extractor returns, shared by the DLL (unace.h repeats them as ACE_* macros,
// checked against these), by acetool's native build, which calls the same session directly, and
// by the installer's outcome tables, which turn them into messages. A number one call shares
// with another keeps the other's name (6 is kReadError whether a header or an entry read failed).
#pragma once

namespace orvex::unace::code {

// Opening an archive.
inline constexpr int kOpened = 0;
inline constexpr int kNoMemory = 1;
inline constexpr int kNotFound = 3;
inline constexpr int kCannotOpen = 5;
inline constexpr int kCannotRead = 6;
inline constexpr int kBrokenHeader = 9;
inline constexpr int kNotAce = 128;
inline constexpr int kBadConstant = 130;

// Reading the next header.
inline constexpr int kNextEntry = 0;
inline constexpr int kEndOfArchive = 128;
inline constexpr int kNoVolume = 5;
inline constexpr int kReadError = 6;
inline constexpr int kBadHandle = 129;

// Processing the current entry.
inline constexpr int kOk = 0;
inline constexpr int kDiskFull = 4;
inline constexpr int kCannotCreate = 5;
inline constexpr int kWriteError = 7;
inline constexpr int kCrcError = 9;
inline constexpr int kCannotOverwrite = 11;
inline constexpr int kEncrypted = 131;
inline constexpr int kNotAceData = 132;
inline constexpr int kStopped = 255;

}  // namespace orvex::unace::code

// Result codes of the ACE reader and writer. One cause, one code: callers (the extractor DLL,
// acetool) map them to their own numbers and messages, and tests assert the exact cause.
#pragma once

#include <string_view>

namespace orvex::ace {

enum class Result {
  Ok,               // The operation succeeded.
  EndOfArchive,     // No further entries: the normal end of listing, not an error.
  NotAce,           // The first volume holds no valid ACE main header.
  BadHeader,        // A header's CRC does not match, or its fields contradict its size.
  Unsupported,      // A compression method or sub-mode this reader does not know.
  CorruptData,      // The compressed stream is invalid (bad code tree, code, distance, mode).
  CrcMismatch,      // The entry decoded completely but its CRC-32 differs from the header's.
  Truncated,        // A volume ends before the data its headers announce.
  ReadError,        // The byte source failed to read.
  OpenError,        // A volume exists but cannot be opened.
  MissingVolume,    // A volume of the set cannot be found.
  BadVolume,        // A volume is out of sequence, or a continuation does not match its entry.
  Encrypted,        // The entry is encrypted; it is reported, never decoded.
  SolidBroken,      // An earlier entry of this solid archive failed, so this one cannot decode.
  WriteError,       // The sink or the output volume failed to write.
  DiskFull,         // The sink or the output volume ran out of space.
  Cancelled,        // The sink or the volume observer asked to stop.
  OutOfMemory,      // An allocation failed.
  InvalidArgument,  // The caller broke the API's contract (call order, names, sizes).
};

// A short English description, for logs and tool output.
std::string_view Describe(Result result);

}  // namespace orvex::ace

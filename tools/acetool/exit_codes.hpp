// acetool's exit codes: one cause, one code. `acetool --help` lists the same table.
#pragma once

namespace acetool {

enum ExitCode : int {
  kSuccess = 0,            // every member was listed, tested or extracted and verified
  kUsage = 1,              // the command line is wrong
  kNotFound = 2,           // the archive (or an input path of `a`) does not exist
  kCannotRead = 3,         // the archive or an input file cannot be opened or read
  kNotAce = 4,             // the file is not an ACE archive
  kDamaged = 5,            // a broken header, a CRC error or undecodable data
  kUnsupportedMember = 6,  // a member is encrypted or uses an unknown method
  kUnsafeName = 7,         // a member's name would lead outside the destination; refused
  kOutputFailed = 8,       // an output file, directory or archive cannot be created, written or replaced
  kMissingVolume = 9,      // a volume of the set cannot be found
  kBadInputName = 10,      // `a`: a path cannot be stored as a safe member name
  kNoLibrary = 11,         // Windows: unace.dll cannot be loaded from acetool's directory
  kInternal = 12,          // out of memory, or an unexpected result
};

}  // namespace acetool

#include "ace_result.hpp"

namespace orvex::ace {

std::string_view Describe(Result result) {
  switch (result) {
    case Result::Ok: return "ok";
    case Result::EndOfArchive: return "end of archive";
    case Result::NotAce: return "not an ACE archive";
    case Result::BadHeader: return "archive header is broken";
    case Result::Unsupported: return "unsupported compression method";
    case Result::CorruptData: return "compressed data is corrupt";
    case Result::CrcMismatch: return "CRC mismatch";
    case Result::Truncated: return "archive is truncated";
    case Result::ReadError: return "read error";
    case Result::OpenError: return "cannot open volume";
    case Result::MissingVolume: return "volume not found";
    case Result::BadVolume: return "volume does not belong to the set";
    case Result::Encrypted: return "entry is encrypted";
    case Result::SolidBroken: return "an earlier entry of the solid archive failed";
    case Result::WriteError: return "write error";
    case Result::DiskFull: return "disk full";
    case Result::Cancelled: return "cancelled";
    case Result::OutOfMemory: return "out of memory";
    case Result::InvalidArgument: return "invalid argument";
  }
  return "unknown result";
}

}  // namespace orvex::ace

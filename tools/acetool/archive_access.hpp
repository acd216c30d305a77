// How acetool reads archives: natively through the extraction session directly, on Windows
// through unace.dll's C functions (archive_access_dll_win.cpp), so that both builds answer
// with the same result numbers (core/unace_codes/result_codes.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "result_codes.hpp"

namespace acetool {

struct EntryRecord {
  std::string volume;  // the volume holding the entry's header
  std::string name;    // as stored
  std::int64_t size = 0;
  std::uint32_t dos_time = 0;
  bool directory = false;
  bool encrypted = false;
};

// What the extractor reports while it works.
class ArchiveEvents {
 public:
  virtual ~ArchiveEvents() = default;
  virtual void OnVolume(const std::string& path, int mode) = 0;  // 1 starting, 0 missing
  virtual void OnData(std::size_t bytes) = 0;
};

class ArchiveAccess {
 public:
  virtual ~ArchiveAccess() = default;
  virtual int Open(const std::string& path) = 0;  // open code
  virtual int ReadHeader(EntryRecord& entry) = 0;  // read-header code
  virtual int Process(orvex::unace::Operation operation, const std::string& destination) = 0;
};

// Null with `error` set when the extractor cannot be made ready (the DLL cannot be loaded).
std::unique_ptr<ArchiveAccess> MakeArchiveAccess(ArchiveEvents& events, std::string& error);

}  // namespace acetool

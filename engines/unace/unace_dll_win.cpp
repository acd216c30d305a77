// The DLL's C functions: a thin layer that checks the caller's records and handles, converts
// arguments, and runs ExtractSession. No exception leaves this file.
#include <windows.h>

#include <cstring>
#include <new>
#include <set>

#include "extract_session.hpp"
#include "output_tree.hpp"
#include "size_field.hpp"
#include "unace.h"
#include "volume_set_win.hpp"

namespace code = orvex::unace::code;

static_assert(ACE_OPEN_OK == code::kOpened && ACE_OPEN_NO_MEMORY == code::kNoMemory &&
              ACE_OPEN_NOT_FOUND == code::kNotFound && ACE_OPEN_CANNOT_OPEN == code::kCannotOpen &&
              ACE_OPEN_CANNOT_READ == code::kCannotRead && ACE_OPEN_BROKEN_HEADER == code::kBrokenHeader &&
              ACE_OPEN_NOT_ACE == code::kNotAce && ACE_OPEN_BAD_CONSTANT == code::kBadConstant);
static_assert(ACE_READ_OK == code::kNextEntry && ACE_READ_END == code::kEndOfArchive &&
              ACE_READ_NO_VOLUME == code::kNoVolume && ACE_READ_ERROR == code::kReadError &&
              ACE_READ_BROKEN_HEADER == code::kBrokenHeader && ACE_READ_BAD_HANDLE == code::kBadHandle &&
              ACE_READ_NO_MEMORY == code::kNoMemory && ACE_READ_BAD_CONSTANT == code::kBadConstant &&
              ACE_READ_STOPPED == code::kStopped);
static_assert(ACE_OK == code::kOk && ACE_NO_MEMORY == code::kNoMemory && ACE_DISK_FULL == code::kDiskFull && ACE_CANNOT_CREATE == code::kCannotCreate &&
              ACE_READ_FAILED == code::kReadError && ACE_WRITE_ERROR == code::kWriteError &&
              ACE_CRC_ERROR == code::kCrcError && ACE_CANNOT_OVERWRITE == code::kCannotOverwrite &&
              ACE_BAD_HANDLE == code::kBadHandle && ACE_BAD_CONSTANT == code::kBadConstant &&
              ACE_ENCRYPTED == code::kEncrypted && ACE_NOT_ACE_DATA == code::kNotAceData &&
              ACE_STOPPED == code::kStopped);

// Exported entry points realign the stack: callers built by other compilers may enter with a
// 4-byte aligned stack, and SSE code generated for us assumes 16.
#define ACE_ENTRY extern "C" __attribute__((force_align_arg_pointer))

namespace {

class CallerCallbacks final : public orvex::unace::SessionCallbacks {
 public:
  CallerCallbacks(AceVolumeProc volume, AceDataProc data) : volume_(volume), data_(data) {}

  bool OnVolume(const std::string& path, int mode) override {
    return volume_ == nullptr || volume_(path.c_str(), mode) != 0;
  }
  bool OnData(std::span<const std::uint8_t> piece) override {
    return data_ == nullptr || data_(piece.data(), static_cast<int>(piece.size())) != 0;
  }

 private:
  AceVolumeProc volume_;
  AceDataProc data_;
};

}  // namespace

struct AceArchive {
  AceArchive(AceVolumeProc volume, AceDataProc data) : callbacks(volume, data) {}
  CallerCallbacks callbacks;
  std::unique_ptr<orvex::unace::ExtractSession> session;
};

namespace {

// The handles given out and not yet closed: a stale or foreign handle is answered with 129
// instead of being followed.
class HandleRegistry {
 public:
  HandleRegistry() { InitializeCriticalSection(&lock_); }
  ~HandleRegistry() { DeleteCriticalSection(&lock_); }

  void Add(AceArchive* archive) {
    Guard guard(lock_);
    live_.insert(archive);
  }
  bool Contains(AceArchive* archive) {
    Guard guard(lock_);
    return live_.count(archive) != 0;
  }
  bool Remove(AceArchive* archive) {
    Guard guard(lock_);
    return live_.erase(archive) != 0;
  }

 private:
  struct Guard {
    explicit Guard(CRITICAL_SECTION& cs) : cs_(cs) { EnterCriticalSection(&cs_); }
    ~Guard() { LeaveCriticalSection(&cs_); }
    CRITICAL_SECTION& cs_;
  };
  CRITICAL_SECTION lock_;
  std::set<AceArchive*> live_;
};

HandleRegistry& Registry() {
  static HandleRegistry registry;
  return registry;
}

void CopyCut(char (&field)[260], const std::string& text) {
  const size_t n = text.size() < sizeof field - 1 ? text.size() : sizeof field - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

void FillHeader(AceHeaderRecord& record, const orvex::ace::EntryInfo& entry) {
  std::memset(&record, 0, sizeof record);
  CopyCut(record.VolumeName, entry.volume_path);
  CopyCut(record.EntryName, entry.name);
  record.UnpackedSize = orvex::unace::UnpackedSizeField(entry.unpacked_size);
  record.UnpackedSizeLow = static_cast<uint32_t>(entry.unpacked_size);
  record.UnpackedSizeHigh = static_cast<uint32_t>(entry.unpacked_size >> 32);
  record.Attributes = entry.attributes & 0xFF;
  record.FileCrc = entry.crc32;
  record.FileTime = entry.dos_time;
  record.EntryFlags = (entry.is_directory ? ACE_ENTRY_DIRECTORY : 0u) | (entry.is_encrypted ? ACE_ENTRY_ENCRYPTED : 0u);
}

int OpenArchive(AceOpenRecord& record, AceArchive*& out) {
  if (record.AccessMode != 1 || record.FixedZero != 0 || record.FixedFour != 4) return ACE_OPEN_BAD_CONSTANT;
  if (record.ArchiveName == nullptr || record.ArchiveName[0] == '\0') return ACE_OPEN_NOT_FOUND;
  auto archive = std::make_unique<AceArchive>(record.VolumeProc, record.DataProc);
  const int status = orvex::unace::ExtractSession::Open(orvex::unace::MakeWinVolumeSet(record.ArchiveName),
                                                        orvex::unace::MakeFileSystemOutputTree(),
                                                        &archive->callbacks, archive->session);
  if (status == ACE_OPEN_OK) out = archive.release();
  return status;
}

}  // namespace

ACE_ENTRY AceHandle __stdcall ACEOpenArchive(AceOpenRecord* record) {
  if (record == nullptr) return nullptr;
  AceArchive* archive = nullptr;
  int status;
  try {
    status = OpenArchive(*record, archive);
    if (archive != nullptr) Registry().Add(archive);
  } catch (const std::bad_alloc&) {
    status = ACE_OPEN_NO_MEMORY;
  } catch (...) {
    status = ACE_OPEN_CANNOT_READ;
  }
  if (status != ACE_OPEN_OK && archive != nullptr) {
    delete archive;
    archive = nullptr;
  }
  record->OpenStatus = status;
  return archive;
}

ACE_ENTRY int __stdcall ACECloseArchive(AceHandle handle) {
  try {
    if (!Registry().Remove(handle)) return ACE_BAD_HANDLE;
    delete handle;
    return 0;
  } catch (...) {
    return ACE_BAD_HANDLE;
  }
}

ACE_ENTRY int __stdcall ACEReadHeader(AceHandle handle, AceHeaderRecord* record) {
  try {
    if (!Registry().Contains(handle)) return ACE_READ_BAD_HANDLE;
    if (record == nullptr) return ACE_READ_BAD_CONSTANT;
    const int result = handle->session->ReadHeader();
    if (result == ACE_READ_OK) FillHeader(*record, handle->session->Entry());
    return result;
  } catch (const std::bad_alloc&) {
    return ACE_READ_NO_MEMORY;
  } catch (...) {
    return ACE_READ_BROKEN_HEADER;
  }
}

ACE_ENTRY int __stdcall ACEProcessFile(AceHandle handle, int operation, const char* destination) {
  try {
    if (!Registry().Contains(handle)) return ACE_BAD_HANDLE;
    if (operation != ACE_SKIP && operation != ACE_TEST && operation != ACE_EXTRACT) return ACE_BAD_CONSTANT;
    if (operation == ACE_EXTRACT && destination == nullptr) return ACE_BAD_CONSTANT;
    return handle->session->Process(static_cast<orvex::unace::Operation>(operation),
                                    destination != nullptr ? destination : "");
  } catch (const std::bad_alloc&) {
    return ACE_NO_MEMORY;
  } catch (...) {
    return ACE_WRITE_ERROR;
  }
}

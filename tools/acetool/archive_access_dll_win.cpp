// Windows build: every archive operation goes through unace.dll, loaded from acetool's own
// directory by its full path (never from the search path), so running acetool exercises the DLL.
#include <windows.h>

#include <cstdint>

#include "archive_access.hpp"
#include "unace_binding_win.hpp"

namespace acetool {
namespace {

// The DLL's callbacks carry no context pointer; acetool runs one archive at a time.
ArchiveEvents* g_events = nullptr;

int __stdcall VolumeCallback(const char* path, int mode) {
  if (g_events != nullptr) g_events->OnVolume(path != nullptr ? path : "", mode);
  return 1;
}

int __stdcall DataCallback(const void* /*piece*/, int size) {
  if (g_events != nullptr && size > 0) g_events->OnData(static_cast<std::size_t>(size));
  return 1;
}

std::string ExeDirectory() {
  char path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, n);
  const size_t slash = dir.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
}

class DllArchiveAccess final : public ArchiveAccess {
 public:
  DllArchiveAccess(HMODULE module, ArchiveEvents& events)
      : module_(module), dll_(orvex::unace::LookUpOperations(module)) {
    g_events = &events;
  }
  ~DllArchiveAccess() override {
    if (handle_ != nullptr) dll_.CloseArchive(handle_);
    g_events = nullptr;
    FreeLibrary(module_);
  }
  bool Complete() const { return dll_.Complete(); }

  int Open(const std::string& path) override {
    AceOpenRecord record = orvex::unace::MakeOpenRecord(path.c_str(), VolumeCallback, DataCallback);
    handle_ = dll_.OpenArchive(&record);
    return record.OpenStatus;
  }

  int ReadHeader(EntryRecord& entry) override {
    AceHeaderRecord record = {};
    const int result = dll_.ReadHeader(handle_, &record);
    if (result == ACE_READ_OK) {
      entry.volume = record.VolumeName;
      entry.name = record.EntryName;
      // The whole size: UnpackedSize stops at 2 GiB.
      entry.size = static_cast<std::int64_t>(std::uint64_t{record.UnpackedSizeHigh} << 32 | record.UnpackedSizeLow);
      entry.dos_time = record.FileTime;
      entry.directory = (record.EntryFlags & ACE_ENTRY_DIRECTORY) != 0;
      entry.encrypted = (record.EntryFlags & ACE_ENTRY_ENCRYPTED) != 0;
    }
    return result;
  }

  int Process(orvex::unace::Operation operation, const std::string& destination) override {
    return dll_.ProcessFile(handle_, static_cast<int>(operation), destination.c_str());
  }

 private:
  HMODULE module_;
  orvex::unace::Operations dll_;
  AceHandle handle_ = nullptr;
};

}  // namespace

std::unique_ptr<ArchiveAccess> MakeArchiveAccess(ArchiveEvents& events, std::string& error) {
  const std::string path = ExeDirectory() + "unace.dll";
  const HMODULE module = orvex::unace::LoadUnace(path);
  if (module == nullptr) {
    error = "cannot load the extraction library " + path;
    return nullptr;
  }
  auto access = std::make_unique<DllArchiveAccess>(module, events);
  if (!access->Complete()) {
    error = path + " lacks one of the functions ACEOpenArchive, ACECloseArchive, ACEReadHeader, ACEProcessFile";
    return nullptr;
  }
  return access;
}

}  // namespace acetool

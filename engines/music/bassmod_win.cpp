// The exported entry points: a thin shim that checks arguments, calls the player and records
// the result for BASSMOD_ErrorGetCode. No exception crosses into the caller.
#define ORVEX_BASSMOD_BUILD
#include "bassmod.h"

#include <windows.h>

#include <atomic>
#include <vector>

#include "module_file_win.h"
#include "player_win.h"

using orvex::music::ThePlayer;

namespace {

std::atomic<int> g_last_error{BASSMOD_OK};

int Finish(int code) {
  g_last_error = code;
  return code == BASSMOD_OK ? 1 : 0;
}

template <typename Body>
int Guarded(Body body) {
  try {
    return Finish(body());
  } catch (...) {
    return Finish(BASSMOD_ERROR_MEM);  // std::bad_alloc is the only exception the player lets out
  }
}

int LoadModule(int mem, const void* file, std::uint32_t offset, std::uint32_t length,
               std::uint32_t flags) {
  if (!ThePlayer().IsOpen()) return BASSMOD_ERROR_INIT;
  ThePlayer().FreeMusic();  // whatever happens next, the previous module is gone
  if (!file) return BASSMOD_ERROR_ILLPARAM;
  if (mem) {
    if (length == 0) return BASSMOD_ERROR_ILLPARAM;  // memory has no end to read up to
    const auto* start = static_cast<const std::byte*>(file) + offset;
    return ThePlayer().Load(std::span<const std::byte>(start, length), flags);
  }
  std::vector<std::byte> bytes;
  const int read = orvex::music::ReadModuleFile(static_cast<const char*>(file), offset, length,
                                                bytes);
  return read == BASSMOD_OK ? ThePlayer().Load(bytes, flags) : read;
}

}  // namespace

// Windows' i386 calling convention only promises 4-byte stack alignment; GCC's code assumes 16.
#define ORVEX_EXPORT extern "C" __attribute__((force_align_arg_pointer))

ORVEX_EXPORT int BASSMOD_CALL BASSMOD_Init(int device, uint32_t freq, uint32_t flags) {
  return Guarded([&] { return ThePlayer().Init(device, freq, flags); });
}

ORVEX_EXPORT int BASSMOD_CALL BASSMOD_MusicLoad(int mem, const void* file, uint32_t offset,
                                                uint32_t length, uint32_t flags) {
  return Guarded([&] { return LoadModule(mem, file, offset, length, flags); });
}

ORVEX_EXPORT int BASSMOD_CALL BASSMOD_MusicPlay(void) {
  return Guarded([] { return ThePlayer().Play(); });
}

ORVEX_EXPORT int BASSMOD_CALL BASSMOD_MusicStop(void) {
  return Guarded([] { return ThePlayer().Stop(); });
}

ORVEX_EXPORT void BASSMOD_CALL BASSMOD_MusicFree(void) {
  Guarded([] {
    ThePlayer().FreeMusic();
    return BASSMOD_OK;
  });
}

ORVEX_EXPORT void BASSMOD_CALL BASSMOD_Free(void) {
  Guarded([] {
    ThePlayer().Shutdown();
    return BASSMOD_OK;
  });
}

ORVEX_EXPORT int BASSMOD_CALL BASSMOD_ErrorGetCode(void) { return g_last_error; }

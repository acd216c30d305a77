// The music DLL loaded the way the setup program loads it: LoadLibrary on its file, every entry
// point looked up by its plain name with GetProcAddress.
#pragma once

#include <windows.h>

#include "bassmod.h"

namespace orvex::music::test {

struct BassmodLibrary {
  BassmodLibrary() : module(LoadLibraryA(MUSIC_BASSMOD_DLL)) {
    if (!module) return;
    Init = Find<BASSMOD_InitProc>("BASSMOD_Init");
    MusicLoad = Find<BASSMOD_MusicLoadProc>("BASSMOD_MusicLoad");
    MusicPlay = Find<BASSMOD_MusicPlayProc>("BASSMOD_MusicPlay");
    MusicStop = Find<BASSMOD_MusicStopProc>("BASSMOD_MusicStop");
    MusicFree = Find<BASSMOD_MusicFreeProc>("BASSMOD_MusicFree");
    Free = Find<BASSMOD_FreeProc>("BASSMOD_Free");
    ErrorGetCode = Find<BASSMOD_ErrorGetCodeProc>("BASSMOD_ErrorGetCode");
  }
  ~BassmodLibrary() { Unload(); }
  BassmodLibrary(const BassmodLibrary&) = delete;
  BassmodLibrary& operator=(const BassmodLibrary&) = delete;

  bool Complete() const {
    return module && Init && MusicLoad && MusicPlay && MusicStop && MusicFree && Free && ErrorGetCode;
  }
  void Unload() {
    if (module) FreeLibrary(module);
    module = nullptr;
  }
  // The program's way of loading a tune: from a file, volume ramping and looping.
  int LoadFile(const char* path, uint32_t flags = BASSMOD_MUSIC_RAMP | BASSMOD_MUSIC_LOOP) const {
    return MusicLoad(0, path, 0, 0, flags);
  }

  HMODULE module;
  BASSMOD_InitProc Init = nullptr;
  BASSMOD_MusicLoadProc MusicLoad = nullptr;
  BASSMOD_MusicPlayProc MusicPlay = nullptr;
  BASSMOD_MusicStopProc MusicStop = nullptr;
  BASSMOD_MusicFreeProc MusicFree = nullptr;
  BASSMOD_FreeProc Free = nullptr;
  BASSMOD_ErrorGetCodeProc ErrorGetCode = nullptr;

 private:
  template <typename Proc>
  Proc Find(const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
};

}  // namespace orvex::music::test

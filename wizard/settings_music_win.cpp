// The wizard's two music operations over the music library's entry points. Each entry point is
// looked up by name just before its call and skipped when it cannot be found, so while no music
// library is loaded (BassLib empty) both do nothing. Loading the library when the wizard is
// shown belongs to the music work; the wizard releases it when it closes.
#include "app/globals.hpp"
#include "wizard/SettingsSRC.hpp"

namespace {

typedef int(__stdcall* InitProc)(int device, DWORD freq, DWORD flags);
typedef int(__stdcall* MusicLoadProc)(int mem, const char* file, DWORD offset, DWORD length, DWORD flags);
typedef int(__stdcall* NoArgumentProc)();

constexpr DWORD kRamp = 1;  // soften volume changes
constexpr DWORD kLoop = 4;  // start over at the end, for ever

FARPROC Lookup(HMODULE library, const char* name) { return library ? GetProcAddress(library, name) : nullptr; }

// An entry point as the type it really has (GetProcAddress hands out one generic type).
template <class Proc>
Proc As(FARPROC entry) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(entry));
}

}  // namespace

void TSettings::MUSIC_Play(const std::string& name) {
  BASSMOD_Init = Lookup(BassLib, "BASSMOD_Init");
  BASSMOD_MusicLoad = Lookup(BassLib, "BASSMOD_MusicLoad");
  BASSMOD_MusicPlay = Lookup(BassLib, "BASSMOD_MusicPlay");
  // No result is looked at: the wizard runs the same with or without sound.
  if (BASSMOD_Init) As<InitProc>(BASSMOD_Init)(-1, 44100, 0);
  const std::string path = ReleaseInfo.WorkDir + "\\" + name;
  if (BASSMOD_MusicLoad) As<MusicLoadProc>(BASSMOD_MusicLoad)(0, path.c_str(), 0, 0, kRamp | kLoop);
  if (BASSMOD_MusicPlay) As<NoArgumentProc>(BASSMOD_MusicPlay)();
}

void TSettings::MUSIC_Stop() {
  BASSMOD_MusicStop = Lookup(BassLib, "BASSMOD_MusicStop");
  BASSMOD_MusicFree = Lookup(BassLib, "BASSMOD_MusicFree");
  if (BASSMOD_MusicStop) As<NoArgumentProc>(BASSMOD_MusicStop)();
  if (BASSMOD_MusicFree) As<NoArgumentProc>(BASSMOD_MusicFree)();
  BASSMOD_Init = BASSMOD_MusicLoad = BASSMOD_MusicPlay = BASSMOD_MusicStop = BASSMOD_MusicFree = nullptr;
}

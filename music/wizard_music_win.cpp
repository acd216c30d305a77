#include "music/wizard_music.hpp"

MusicOperations* SettingsMusic = nullptr;

namespace {
constexpr int kDefaultDevice = -1;
constexpr uint32_t kSampleRate = 44100;
constexpr uint32_t kTuneFlags = BASSMOD_MUSIC_RAMP | BASSMOD_MUSIC_LOOP;
}  // namespace

void WizardMusic::LoadBassLib(const std::string& library_file) {
  FreeBassLib();
  // A full path: the DLL is never searched for elsewhere.
  bass_lib_ = LoadLibraryA(library_file.c_str());
}

void WizardMusic::FreeBassLib() {
  if (bass_lib_) FreeLibrary(bass_lib_);
  bass_lib_ = nullptr;
}

// GetProcAddress on no module finds nothing, so an unloaded library leaves every slot empty.
template <typename Proc>
Proc WizardMusic::Lookup(const char* name) const {
  if (!bass_lib_) return nullptr;
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(bass_lib_, name)));
}

void WizardMusic::MUSIC_Play(std::string_view name) {
  slots_.BASSMOD_Init = Lookup<BASSMOD_InitProc>("BASSMOD_Init");
  slots_.BASSMOD_MusicLoad = Lookup<BASSMOD_MusicLoadProc>("BASSMOD_MusicLoad");
  slots_.BASSMOD_MusicPlay = Lookup<BASSMOD_MusicPlayProc>("BASSMOD_MusicPlay");
  // Initialising again while initialised does nothing, so every start may do it.
  if (slots_.BASSMOD_Init) slots_.BASSMOD_Init(kDefaultDevice, kSampleRate, 0);
  // The workspace holds the tunes under whatever case the payload stored; the file system
  // matches names without regard to case.
  const std::string path = work_dir_ + "\\" + std::string(name);
  if (slots_.BASSMOD_MusicLoad) slots_.BASSMOD_MusicLoad(0, path.c_str(), 0, 0, kTuneFlags);
  if (slots_.BASSMOD_MusicPlay) slots_.BASSMOD_MusicPlay();
}

void WizardMusic::MUSIC_Stop() {
  slots_.BASSMOD_MusicStop = Lookup<BASSMOD_MusicStopProc>("BASSMOD_MusicStop");
  slots_.BASSMOD_MusicFree = Lookup<BASSMOD_MusicFreeProc>("BASSMOD_MusicFree");
  if (slots_.BASSMOD_MusicStop) slots_.BASSMOD_MusicStop();
  if (slots_.BASSMOD_MusicFree) slots_.BASSMOD_MusicFree();
  slots_ = {};
}

// The wizard's music: the music DLL (bassmod.h) loaded from its temporary file while the wizard is
// shown, and the two operations that start a tune and stop it. The wizard window owns one of these
// as a member; the music options window reaches it through `SettingsMusic`.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "bassmod.h"

// What the music options window asks of the wizard's music. A test host stands in for the
// wizard with its own implementation.
class MusicOperations {
 public:
  // Starts the tune `name` (a file of the workspace, without folder), looping, from its beginning.
  virtual void MUSIC_Play(std::string_view name) = 0;
  // Stops the tune and releases it.
  virtual void MUSIC_Stop() = 0;

 protected:
  ~MusicOperations() = default;
};

// No call reports a failure: a library that does not load, an entry point it lacks, a missing or
// unreadable tune or a missing sound device all leave the installer running in silence.
class WizardMusic final : public MusicOperations {
 public:
  // `work_dir` is the workspace folder without a trailing "\"; it is read at every MUSIC_Play, so
  // it may be bound before the workspace is named.
  explicit WizardMusic(const std::string& work_dir) : work_dir_(work_dir) {}
  WizardMusic(const WizardMusic&) = delete;
  WizardMusic& operator=(const WizardMusic&) = delete;
  // The library is not released here: after an installation the program ends with the music
  // still playing, and the process's end stops it.
  ~WizardMusic() = default;

  // Loads the music DLL from `library_file` (any library loaded before is released first). On
  // failure BassLib() stays empty and every operation then does nothing.
  void LoadBassLib(const std::string& library_file);
  // Releases the DLL; stop the music first, or it plays on until the process ends.
  void FreeBassLib();
  HMODULE BassLib() const { return bass_lib_; }

  // Looks up Init, MusicLoad and MusicPlay, then: Init(default device, 44100 Hz), load
  // work_dir + "\" + name with volume ramping and looping, play. Init runs on every call.
  void MUSIC_Play(std::string_view name) override;
  // Looks up MusicStop and MusicFree, calls both (also when nothing plays), then empties all
  // five slots.
  void MUSIC_Stop() override;

  // The five entry points, each looked up by name in BassLib() right before the call that uses
  // it; nothing is kept from one operation to the next.
  struct EntrySlots {
    BASSMOD_InitProc BASSMOD_Init = nullptr;
    BASSMOD_MusicLoadProc BASSMOD_MusicLoad = nullptr;
    BASSMOD_MusicPlayProc BASSMOD_MusicPlay = nullptr;
    BASSMOD_MusicStopProc BASSMOD_MusicStop = nullptr;
    BASSMOD_MusicFreeProc BASSMOD_MusicFree = nullptr;
  };
  const EntrySlots& Slots() const { return slots_; }

 private:
  template <typename Proc>
  Proc Lookup(const char* name) const;

  const std::string& work_dir_;
  HMODULE bass_lib_ = nullptr;
  EntrySlots slots_;
};

// The music of the program-wide wizard window `Settings`, which the music options window plays
// and stops. The wizard points it at its own WizardMusic when it is created; while it is empty
// the options window changes its selection and plays nothing.
extern MusicOperations* SettingsMusic;

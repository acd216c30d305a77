// The wizard's music (music/wizard_music.hpp) against the real music DLL under Wine. One
// executable, run by CTest once per sound setup (an ALSA configuration in HOME, named by
// ORVEX_MUSIC_SOUND): "null", a device that discards the sound, and "none", no device. Each suite
// skips itself under the other setup; the suite without a library runs in both.
//
// The DLL is loaded from a copy named like the installer's temporary file ("bas*.tmp"), and the
// tunes lie in a workspace folder under names in another case than the program asks for.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "music/wizard_music.hpp"

namespace {

std::string SoundSetup() {
  const char* value = std::getenv("ORVEX_MUSIC_SOUND");
  return value ? value : "";
}

#define REQUIRE_SOUND_SETUP(name) \
  if (SoundSetup() != name) GTEST_SKIP() << "needs ORVEX_MUSIC_SOUND=" name

const std::string kRoot = MUSIC_UI_OUTPUT_DIR "\\wizard_music";
const std::string kWorkDir = kRoot + "\\work";

// Makes the test folder: two copies of the DLL (bas1.tmp, bas2.tmp) and the workspace with
// libopenmpt's test modules stored as "setup_1.mod" and "SETUP_2.MOD".
void MakeFolder() {
  CreateDirectoryA(kRoot.c_str(), nullptr);
  CreateDirectoryA(kWorkDir.c_str(), nullptr);
  for (const char* copy : {"\\bas1.tmp", "\\bas2.tmp"}) {
    ASSERT_TRUE(CopyFileA(MUSIC_BASSMOD_DLL, (kRoot + copy).c_str(), FALSE)) << copy;
  }
  ASSERT_TRUE(CopyFileA(MUSIC_TEST_MODULES_DIR "\\test.mod", (kWorkDir + "\\setup_1.mod").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(MUSIC_TEST_MODULES_DIR "\\test.s3m", (kWorkDir + "\\SETUP_2.MOD").c_str(), FALSE));
}

// The address range of a loaded module's image.
struct Image {
  const BYTE* begin = nullptr;
  const BYTE* end = nullptr;
  bool Holds(const void* address) const { return address >= begin && address < end; }
};

Image ImageOf(HMODULE module) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return {base, base + nt->OptionalHeader.SizeOfImage};
}

template <typename Proc>
const void* Address(Proc proc) {
  return reinterpret_cast<const void*>(proc);
}

// Threads of this process that started inside `image`: the DLL's mixer, which runs exactly while
// a tune plays. (Wine's sound system starts threads of its own, so all threads would not do.)
int ThreadsStartedIn(const Image& image) {
  using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  constexpr int kThreadStartAddress = 9;  // ThreadQuerySetWin32StartAddress
  const auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
  if (!query) return -1;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    void* start = nullptr;
    if (thread && query(thread, kThreadStartAddress, &start, sizeof start, nullptr) == 0 && image.Holds(start)) {
      DWORD code = 0;
      if (GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) ++count;
    }
    if (thread) CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return count;
}

// Polls for up to 5 s; never a fixed sleep.
template <typename Condition>
bool WaitFor(Condition done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 5000) return false;
    Sleep(5);
  }
  return true;
}

int LastError(const WizardMusic& music) {
  const auto get = reinterpret_cast<BASSMOD_ErrorGetCodeProc>(
      reinterpret_cast<void*>(GetProcAddress(music.BassLib(), "BASSMOD_ErrorGetCode")));
  return get ? get() : -1;
}

void ExpectAllSlotsEmpty(const WizardMusic& music) {
  const WizardMusic::EntrySlots& s = music.Slots();
  EXPECT_FALSE(s.BASSMOD_Init || s.BASSMOD_MusicLoad || s.BASSMOD_MusicPlay || s.BASSMOD_MusicStop ||
               s.BASSMOD_MusicFree);
}

// Fills exactly the three slots a start uses, from `image`.
void ExpectStartSlotsFrom(const WizardMusic& music, const Image& image) {
  const WizardMusic::EntrySlots& s = music.Slots();
  EXPECT_TRUE(image.Holds(Address(s.BASSMOD_Init)));
  EXPECT_TRUE(image.Holds(Address(s.BASSMOD_MusicLoad)));
  EXPECT_TRUE(image.Holds(Address(s.BASSMOD_MusicPlay)));
  EXPECT_EQ(s.BASSMOD_MusicStop, nullptr);
  EXPECT_EQ(s.BASSMOD_MusicFree, nullptr);
}

class WizardMusicTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeFolder()); }
  std::string work_dir_ = kWorkDir;
  WizardMusic music_{work_dir_};
};

// --- A device that discards the sound: tunes play.

using NullDevice = WizardMusicTest;

TEST_F(NullDevice, PlaysEachTuneWhateverCaseThePayloadStoredItIn) {
  REQUIRE_SOUND_SETUP("null");
  music_.LoadBassLib(kRoot + "\\bas1.tmp");
  ASSERT_NE(music_.BassLib(), nullptr);
  const Image image = ImageOf(music_.BassLib());
  ExpectAllSlotsEmpty(music_);
  for (const char* tune : {"Setup_1.mod", "Setup_2.mod", "Setup_1.mod"}) {
    SCOPED_TRACE(tune);
    music_.MUSIC_Play(tune);
    ExpectStartSlotsFrom(music_, image);
    EXPECT_EQ(LastError(music_), BASSMOD_OK);
    EXPECT_TRUE(WaitFor([&] { return ThreadsStartedIn(image) == 1; })) << "the mixer plays";
    music_.MUSIC_Stop();
    ExpectAllSlotsEmpty(music_);
    EXPECT_TRUE(WaitFor([&] { return ThreadsStartedIn(image) == 0; })) << "the mixer has ended";
  }
  // Stopping when nothing plays calls stop and free all the same, harmlessly.
  music_.MUSIC_Stop();
  ExpectAllSlotsEmpty(music_);
  EXPECT_EQ(LastError(music_), BASSMOD_OK);
  music_.FreeBassLib();
  EXPECT_EQ(music_.BassLib(), nullptr);
  EXPECT_EQ(GetModuleHandleA((kRoot + "\\bas1.tmp").c_str()), nullptr) << "unloaded after the stop";
}

// The slots come from the library loaded at the time of the call, never from an earlier one:
// with the first copy still mapped (the test holds it), a second copy loads elsewhere.
TEST_F(NullDevice, EntryPointsAreLookedUpInTheLibraryLoadedNow) {
  REQUIRE_SOUND_SETUP("null");
  const HMODULE held = LoadLibraryA((kRoot + "\\bas1.tmp").c_str());
  ASSERT_NE(held, nullptr);
  music_.LoadBassLib(kRoot + "\\bas1.tmp");
  music_.MUSIC_Play("Setup_1.mod");
  ExpectStartSlotsFrom(music_, ImageOf(held));
  music_.MUSIC_Stop();
  music_.FreeBassLib();

  music_.LoadBassLib(kRoot + "\\bas2.tmp");
  ASSERT_NE(music_.BassLib(), nullptr);
  ASSERT_NE(music_.BassLib(), held);
  const Image second = ImageOf(music_.BassLib());
  music_.MUSIC_Play("Setup_2.mod");
  ExpectStartSlotsFrom(music_, second);
  EXPECT_TRUE(WaitFor([&] { return ThreadsStartedIn(second) == 1; }));
  EXPECT_EQ(ThreadsStartedIn(ImageOf(held)), 0);
  music_.MUSIC_Stop();
  EXPECT_TRUE(WaitFor([&] { return ThreadsStartedIn(second) == 0; }));
  music_.FreeBassLib();
  FreeLibrary(held);
}

// A tune missing from the workspace is silent, and the next tune chosen plays.
TEST_F(NullDevice, AMissingTuneIsSilentUntilAnotherIsChosen) {
  REQUIRE_SOUND_SETUP("null");
  music_.LoadBassLib(kRoot + "\\bas1.tmp");
  const Image image = ImageOf(music_.BassLib());
  music_.MUSIC_Play("Setup_3.mod");
  EXPECT_EQ(LastError(music_), BASSMOD_ERROR_NOMUSIC) << "the play found no tune loaded";
  EXPECT_EQ(ThreadsStartedIn(image), 0);
  music_.MUSIC_Stop();
  music_.MUSIC_Play("Setup_1.mod");
  EXPECT_EQ(LastError(music_), BASSMOD_OK);
  EXPECT_TRUE(WaitFor([&] { return ThreadsStartedIn(image) == 1; }));
  music_.MUSIC_Stop();
  EXPECT_TRUE(WaitFor([&] { return ThreadsStartedIn(image) == 0; }));
  music_.FreeBassLib();
}

// --- No sound device: every start fails quietly and nothing plays.

using NoDevice = WizardMusicTest;

TEST_F(NoDevice, StartsAndStopsStaySilent) {
  REQUIRE_SOUND_SETUP("none");
  music_.LoadBassLib(kRoot + "\\bas1.tmp");
  ASSERT_NE(music_.BassLib(), nullptr);
  const Image image = ImageOf(music_.BassLib());
  for (const char* tune : {"Setup_1.mod", "Setup_2.mod"}) {
    music_.MUSIC_Play(tune);
    EXPECT_EQ(LastError(music_), BASSMOD_ERROR_INIT) << tune;
    EXPECT_EQ(ThreadsStartedIn(image), 0) << tune;
    music_.MUSIC_Stop();
    ExpectAllSlotsEmpty(music_);
  }
  music_.FreeBassLib();
}

// --- No usable library: the installer runs on in silence (any sound setup).

TEST_F(WizardMusicTest, WithoutALibraryNothingIsCalled) {
  const std::string empty_file = kRoot + "\\empty.tmp";
  const std::string text_file = kRoot + "\\text.tmp";
  for (const auto& [path, text] : {std::pair{empty_file, ""}, std::pair{text_file, "not a library"}}) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    CloseHandle(file);
  }
  // A missing file, an empty one (what the program writes when it carries no music DLL), a file
  // that is no library.
  for (const std::string& library : {kRoot + "\\missing.tmp", empty_file, text_file}) {
    SCOPED_TRACE(library);
    music_.LoadBassLib(library);
    EXPECT_EQ(music_.BassLib(), nullptr);
    music_.MUSIC_Play("Setup_1.mod");
    ExpectAllSlotsEmpty(music_);
    music_.MUSIC_Stop();
    ExpectAllSlotsEmpty(music_);
    music_.FreeBassLib();
  }
  // A library without the music entry points: loaded, but nothing found to call.
  music_.LoadBassLib("C:\\windows\\system32\\version.dll");
  ASSERT_NE(music_.BassLib(), nullptr);
  music_.MUSIC_Play("Setup_1.mod");
  ExpectAllSlotsEmpty(music_);
  music_.MUSIC_Stop();
  music_.FreeBassLib();
  EXPECT_EQ(music_.BassLib(), nullptr);
}

}  // namespace

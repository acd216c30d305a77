// The music DLL as the setup program uses it, under Wine. One executable, run three times by
// CTest with a different sound setup each time (an ALSA configuration in HOME; the variable
// ORVEX_MUSIC_SOUND names it): "none" (no device), "null" (a device that discards the sound),
// "capture" (a device that writes the sound to ORVEX_MUSIC_CAPTURE). Each suite skips itself
// under any other setup.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bassmod_library.h"
#include "music_fixtures.h"

namespace orvex::music::test {
namespace {

std::string SoundSetup() {
  const char* value = std::getenv("ORVEX_MUSIC_SOUND");
  return value ? value : "";
}

#define REQUIRE_SOUND_SETUP(name) \
  if (SoundSetup() != name) GTEST_SKIP() << "needs ORVEX_MUSIC_SOUND=" name

const std::string kTestMod = TestModule("test.mod");

std::string WriteOutputFile(const char* name, const std::vector<std::byte>& bytes) {
  const std::string path = std::string(MUSIC_TEST_OUTPUT_DIR) + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::byte> Text(const char* text) {
  std::vector<std::byte> bytes;
  for (const char* c = text; *c; ++c) bytes.push_back(static_cast<std::byte>(*c));
  return bytes;
}

// Threads of this process that started in the music DLL: its mixer, and nothing else of ours.
// (Counting all threads would not do: Wine's sound system starts and ends threads of its own.)
int MixerThreadsRunning() {
  using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  constexpr int kThreadStartAddress = 9;  // ThreadQuerySetWin32StartAddress
  const auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
  const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA(MUSIC_BASSMOD_DLL));
  if (!query || !base) return 0;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const BYTE* end = base + nt->OptionalHeader.SizeOfImage;

  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    const BYTE* start = nullptr;
    if (thread && query(thread, kThreadStartAddress, &start, sizeof start, nullptr) == 0 &&
        start >= base && start < end) {
      ++count;
    }
    if (thread) CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return count;
}

bool IsLoaded() { return GetModuleHandleA(MUSIC_BASSMOD_DLL) != nullptr; }

// Polls `done` for up to `timeout_ms`; tests never sleep a fixed time to wait for a state.
template <typename Condition>
bool WaitFor(Condition done, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeout_ms) return false;
    Sleep(5);
  }
  return true;
}

// --- No sound device: everything fails quietly with its cause, nothing plays, nothing hangs.

TEST(NoDevice, EveryCallFailsQuietlyAndNoMixerStarts) {
  REQUIRE_SOUND_SETUP("none");
  BassmodLibrary bass;
  ASSERT_TRUE(bass.Complete());
  for (int attempt = 0; attempt < 2; ++attempt) {  // the program calls Init before every tune
    EXPECT_EQ(bass.Init(-1, 44100, 0), 0);
    const int cause = bass.ErrorGetCode();
    EXPECT_TRUE(cause == BASSMOD_ERROR_DEVICE || cause == BASSMOD_ERROR_DRIVER) << cause;
    EXPECT_EQ(bass.LoadFile(kTestMod.c_str()), 0);
    EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_INIT);
    EXPECT_EQ(bass.MusicPlay(), 0);
    EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_INIT);
    EXPECT_EQ(MixerThreadsRunning(), 0);
    EXPECT_EQ(bass.MusicStop(), 0);
    EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_INIT);
    bass.MusicFree();
  }
  bass.Free();
  bass.Unload();
  EXPECT_FALSE(IsLoaded());
}

// --- A device that discards the sound: the program's calls succeed and playback runs.

TEST(NullDevice, TheProgramsSequenceOfCallsPlaysEveryTune) {
  REQUIRE_SOUND_SETUP("null");
  // A module is found by its contents, not its name: an S3M module named like the demo tunes.
  WriteOutputFile("setup_2.mod", ReadBytes(TestModule("test.s3m")));
  // The program names the tunes "Setup_N.mod" whatever case the files were written in.
  const std::string s3m_as_mod = std::string(MUSIC_TEST_OUTPUT_DIR) + "/Setup_2.mod";
  BassmodLibrary bass;
  ASSERT_TRUE(bass.Complete());
  for (const std::string& tune : {kTestMod, s3m_as_mod, kTestMod}) {
    SCOPED_TRACE(tune);
    // Start a tune: Init on every start, load with ramping and looping, play.
    EXPECT_EQ(bass.Init(-1, 44100, 0), 1) << bass.ErrorGetCode();
    EXPECT_EQ(bass.LoadFile(tune.c_str()), 1) << bass.ErrorGetCode();
    EXPECT_EQ(bass.MusicPlay(), 1) << bass.ErrorGetCode();
    Sleep(150);  // let it play a moment; nothing is waited for
    // Stop a tune: stop, then free.
    EXPECT_EQ(bass.MusicStop(), 1);
    bass.MusicFree();
  }
  // The program never calls BASSMOD_Free; unloading must still work and unmap the DLL.
  bass.Unload();
  EXPECT_FALSE(IsLoaded());
}

TEST(NullDevice, CallsOutOfOrderAreHarmless) {
  REQUIRE_SOUND_SETUP("null");
  BassmodLibrary bass;
  ASSERT_TRUE(bass.Complete());
  EXPECT_EQ(bass.LoadFile(kTestMod.c_str()), 0);
  EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_INIT);
  EXPECT_EQ(bass.MusicPlay(), 0);
  EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_INIT);
  bass.MusicFree();
  bass.Free();

  ASSERT_EQ(bass.Init(-1, 44100, 0), 1);
  EXPECT_EQ(bass.Init(-1, 22050, 0), 1) << "a second Init succeeds and changes nothing";
  EXPECT_EQ(bass.MusicPlay(), 0);
  EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_NOMUSIC);
  EXPECT_EQ(bass.MusicStop(), 0);
  EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_NOMUSIC);
  bass.MusicFree();  // nothing loaded: harmless

  ASSERT_EQ(bass.LoadFile(kTestMod.c_str()), 1);
  EXPECT_EQ(bass.MusicStop(), 1) << "stopping what does not play succeeds";
  EXPECT_EQ(bass.MusicPlay(), 1);
  EXPECT_EQ(bass.MusicPlay(), 1) << "playing while playing succeeds";
  EXPECT_EQ(bass.LoadFile(kTestMod.c_str()), 1) << "a load while playing replaces the module";
  EXPECT_EQ(bass.MusicPlay(), 1);
  EXPECT_EQ(bass.MusicStop(), 1);
  EXPECT_EQ(bass.MusicStop(), 1);
  bass.MusicFree();
  bass.MusicFree();
  EXPECT_EQ(bass.MusicStop(), 0);
  EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_NOMUSIC);

  // Free closes the output; Init opens it again.
  bass.Free();
  EXPECT_EQ(bass.LoadFile(kTestMod.c_str()), 0);
  EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_INIT);
  ASSERT_EQ(bass.Init(-1, 44100, 0), 1);
  EXPECT_EQ(bass.LoadFile(kTestMod.c_str()), 1);
  bass.Free();
}

TEST(NullDevice, BadArgumentsAreRefusedWithTheirCause) {
  REQUIRE_SOUND_SETUP("null");
  BassmodLibrary bass;
  ASSERT_TRUE(bass.Complete());
  struct InitCase {
    int device;
    uint32_t rate, flags;
  };
  for (const InitCase& c : {InitCase{-2, 44100, 0}, InitCase{-1, 100, 0}, InitCase{-1, 1000000, 0},
                            InitCase{-1, 44100, 0x80}}) {
    EXPECT_EQ(bass.Init(c.device, c.rate, c.flags), 0) << c.device << " " << c.rate;
    EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_ILLPARAM);
  }
  EXPECT_EQ(bass.Init(250, 44100, 0), 0) << "no such device number";
  EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_DEVICE);
  bass.Free();
}

TEST(NullDevice, LoadFailuresNameTheirCauseAndLeaveNoModule) {
  REQUIRE_SOUND_SETUP("null");
  const std::string text = WriteOutputFile("not-a-module.mod", Text("Just a line of text.\n"));
  const std::string empty = WriteOutputFile("empty.mod", {});
  const std::string missing = std::string(MUSIC_TEST_OUTPUT_DIR) + "/no-such-tune.mod";
  const auto module = ReadBytes(kTestMod);
  ASSERT_FALSE(module.empty());
  const auto file_size = static_cast<uint32_t>(module.size());

  struct LoadCase {
    const char* what;
    int mem;
    const void* source;
    uint32_t offset, length;
    int cause;
  };
  const LoadCase cases[] = {
      {"missing file", 0, missing.c_str(), 0, 0, BASSMOD_ERROR_FILEOPEN},
      {"folder", 0, MUSIC_TEST_OUTPUT_DIR, 0, 0, BASSMOD_ERROR_FILEOPEN},
      {"text file", 0, text.c_str(), 0, 0, BASSMOD_ERROR_FORMAT},
      {"empty file", 0, empty.c_str(), 0, 0, BASSMOD_ERROR_FORMAT},
      {"offset past the end", 0, kTestMod.c_str(), file_size + 1, 0, BASSMOD_ERROR_ILLPARAM},
      {"length past the end", 0, kTestMod.c_str(), 10, file_size, BASSMOD_ERROR_ILLPARAM},
      {"module cut short", 0, kTestMod.c_str(), 0, 600, BASSMOD_ERROR_FORMAT},
      {"no path", 0, nullptr, 0, 0, BASSMOD_ERROR_ILLPARAM},
      {"memory without a length", 1, module.data(), 0, 0, BASSMOD_ERROR_ILLPARAM},
  };
  BassmodLibrary bass;
  ASSERT_TRUE(bass.Complete());
  ASSERT_EQ(bass.Init(-1, 44100, 0), 1);
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(bass.LoadFile(kTestMod.c_str()), 1);  // a good module first: a failure drops it
    EXPECT_EQ(bass.MusicLoad(c.mem, c.source, c.offset, c.length, 5), 0);
    EXPECT_EQ(bass.ErrorGetCode(), c.cause);
    EXPECT_EQ(bass.MusicPlay(), 0);
    EXPECT_EQ(bass.ErrorGetCode(), BASSMOD_ERROR_NOMUSIC);
  }
  // The good counterparts: from memory, and from a slice of a file.
  EXPECT_EQ(bass.MusicLoad(1, module.data(), 0, file_size, 5), 1) << bass.ErrorGetCode();
  std::vector<std::byte> padded = Text("leading bytes");
  padded.insert(padded.end(), module.begin(), module.end());
  const std::string slice = WriteOutputFile("padded.bin", padded);
  EXPECT_EQ(bass.MusicLoad(0, slice.c_str(), 13, file_size, 5), 1) << bass.ErrorGetCode();
  EXPECT_EQ(bass.MusicPlay(), 1);
  bass.Free();
}

TEST(NullDevice, MixerThreadLivesOnlyWhileMusicPlays) {
  REQUIRE_SOUND_SETUP("null");
  BassmodLibrary bass;
  ASSERT_TRUE(bass.Complete());
  ASSERT_EQ(bass.Init(-1, 44100, 0), 1);
  ASSERT_EQ(bass.LoadFile(kTestMod.c_str()), 1);
  EXPECT_EQ(MixerThreadsRunning(), 0);
  // A new thread is known by its start address only once it has begun to run (Wine records it
  // then), which on a busy machine can be a while after Play returns: the count is waited for.
  const auto one_mixer = [] { return MixerThreadsRunning() == 1; };
  const auto more_mixers = [] { return MixerThreadsRunning() > 1; };
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(bass.MusicPlay(), 1);
    EXPECT_TRUE(WaitFor(one_mixer, 5000)) << "round " << round << ": " << MixerThreadsRunning() << " mixers";
    ASSERT_EQ(bass.MusicPlay(), 1);
    EXPECT_FALSE(WaitFor(more_mixers, 300)) << "a second Play must not start a second mixer";
    ASSERT_EQ(bass.MusicStop(), 1);
    EXPECT_EQ(MixerThreadsRunning(), 0) << "round " << round;
  }
  // A module that does not loop ends by itself, and its mixer with it.
  ASSERT_EQ(bass.LoadFile(kTestMod.c_str(), BASSMOD_MUSIC_RAMP), 1);
  ASSERT_EQ(bass.MusicPlay(), 1);
  EXPECT_TRUE(WaitFor([] { return MixerThreadsRunning() == 0; }, 10000));
  // Playing it again starts it over.
  ASSERT_EQ(bass.MusicPlay(), 1);
  EXPECT_TRUE(WaitFor(one_mixer, 5000)) << MixerThreadsRunning() << " mixers";
  bass.Free();
}

TEST(NullDevice, UnloadingWhilePlayingNeitherCrashesNorStrandsTheMixer) {
  REQUIRE_SOUND_SETUP("null");
  {
    BassmodLibrary bass;
    ASSERT_EQ(bass.Init(-1, 44100, 0), 1);
    ASSERT_EQ(bass.LoadFile(kTestMod.c_str()), 1);
    ASSERT_EQ(bass.MusicPlay(), 1);
  }  // FreeLibrary with the music playing
  // The mixer keeps the DLL mapped, so the code it runs stays there.
  Sleep(100);
  ASSERT_TRUE(IsLoaded());
  {
    BassmodLibrary again;  // the same, still loaded instance
    EXPECT_EQ(again.MusicStop(), 1);
    again.Free();
  }
  EXPECT_TRUE(WaitFor([] { return !IsLoaded(); }, 5000)) << "the DLL stayed loaded";
}

// --- A device that writes the sound to a file: what is played is what the renderer makes.

class Capture : public ::testing::Test {
 protected:
  static constexpr double kSeconds = 3.0;
  static constexpr std::size_t kRate = 44100;

  static void SetUpTestSuite() {
    if (SoundSetup() != "capture") return;
    ramped_ = CapturePlayback(BASSMOD_MUSIC_RAMP | BASSMOD_MUSIC_LOOP);
    unramped_ = CapturePlayback(BASSMOD_MUSIC_LOOP);
  }
  static void TearDownTestSuite() {
    delete ramped_;
    delete unramped_;
  }

  void SetUp() override {
    REQUIRE_SOUND_SETUP("capture");
    ASSERT_NE(ramped_, nullptr);
    ASSERT_NE(unramped_, nullptr);
  }

  // Plays test.mod with `flags` until the capture holds kSeconds of sound, then stops; returns
  // the captured samples (null on failure). The calling thread spins meanwhile, as a busy
  // user-interface thread would.
  static std::vector<std::int16_t>* CapturePlayback(uint32_t flags) {
    const char* path = std::getenv("ORVEX_MUSIC_CAPTURE");
    if (!path) return nullptr;
    DeleteFileA(path);
    BassmodLibrary bass;
    if (!bass.Complete() || !bass.Init(-1, 44100, 0) || !bass.LoadFile(kTestMod.c_str(), flags) ||
        !bass.MusicPlay()) {
      ADD_FAILURE() << "playback did not start: " << bass.ErrorGetCode();
      return nullptr;
    }
    const auto wanted = static_cast<LONGLONG>(kSeconds * kRate * 4);
    const DWORD start = GetTickCount();
    WIN32_FILE_ATTRIBUTE_DATA info{};
    while (!GetFileAttributesExA(path, GetFileExInfoStandard, &info) ||
           ((LONGLONG{info.nFileSizeHigh} << 32) | info.nFileSizeLow) < wanted) {
      if (GetTickCount() - start > 30000) {
        ADD_FAILURE() << "the capture did not grow";
        break;
      }
    }
    EXPECT_EQ(bass.MusicStop(), 1);
    bass.MusicFree();
    bass.Free();  // closes the device, so the capture is complete
    const auto bytes = ReadBytes(path);
    auto* samples = new std::vector<std::int16_t>(bytes.size() / 2);
    std::memcpy(samples->data(), bytes.data(), samples->size() * 2);
    return samples;
  }

  static std::size_t FirstSoundingFrame(const std::vector<std::int16_t>& pcm) {
    for (std::size_t i = 0; i < pcm.size(); ++i) {
      if (pcm[i] != 0) return i / 2;
    }
    return pcm.size() / 2;
  }

  // Every played frame must be the renderer's, over 2 s from the first sound on (the device may
  // put silence before the first block). The module is 2.04 s long and starts with 0.24 s of
  // silence, so this crosses its loop.
  static void ExpectPlayedEqualsOffline(const std::vector<std::int16_t>& captured,
                                        const RenderSettings& settings) {
    auto renderer = ModuleRenderer::Open(ReadBytes(kTestMod), settings);
    ASSERT_NE(renderer, nullptr);
    const auto offline = RenderSeconds(*renderer, kSeconds + 1.0);
    const std::size_t played_start = FirstSoundingFrame(captured);
    const std::size_t offline_start = FirstSoundingFrame(offline);
    const std::size_t frames = static_cast<std::size_t>(2.0 * kRate);
    const auto frame_equal = [&](std::size_t played, std::size_t expected) {
      return captured[2 * played] == offline[2 * expected] &&
             captured[2 * played + 1] == offline[2 * expected + 1];
    };
    // When the device runs dry, Wine plays (and the file records) 10 ms of silence before the
    // next block. The null device plays about three times faster than real time, so on a loaded
    // machine that happens; such inserted silence is skipped.
    std::size_t played = played_start, inserted = 0;
    for (std::size_t expected = offline_start; expected < offline_start + frames;) {
      ASSERT_LT(played, captured.size() / 2) << "capture too short";
      if (frame_equal(played, expected)) {
        ++played;
        ++expected;
      } else if (captured[2 * played] == 0 && captured[2 * played + 1] == 0) {
        ++played;
        ++inserted;
      } else {
        FAIL() << "played frame " << played << " differs from rendered frame " << expected
               << " (playback started at " << played_start << ")";
      }
    }
    EXPECT_LT(inserted, frames / 4) << "the mixer kept the device fed less than 3/4 of the time";
    if (inserted > 0) std::printf("note: %zu frames of silence inserted by the device\n", inserted);
  }

  static inline std::vector<std::int16_t>* ramped_ = nullptr;
  static inline std::vector<std::int16_t>* unramped_ = nullptr;
};

TEST_F(Capture, PlayedSoundEqualsTheOfflineRender) {
  ExpectPlayedEqualsOffline(*ramped_, RenderSettings{});
}

TEST_F(Capture, LoadFlagsReachTheRenderer) {
  RenderSettings unramped;
  unramped.volume_ramping = false;
  ExpectPlayedEqualsOffline(*unramped_, unramped);
}

TEST_F(Capture, StopFadesOutInsteadOfCuttingOff) {
  const std::vector<std::int16_t>& captured = *ramped_;
  std::size_t last = captured.size() / 2;
  while (last > 0 && captured[2 * last - 1] == 0 && captured[2 * last - 2] == 0) --last;
  ASSERT_GT(last, kRate / 2);
  // The fade lasts 10 ms: its last millisecond is near silence, unlike the music before it.
  const std::size_t millisecond = kRate / 1000;
  const int before = Peak(captured, last - 110 * millisecond, last - 10 * millisecond);
  const int end = Peak(captured, last - millisecond, last);
  EXPECT_GT(before, 1000) << "the music should sound right before the stop";
  EXPECT_LT(end, before / 8) << "the sound ends abruptly";
}

}  // namespace
}  // namespace orvex::music::test

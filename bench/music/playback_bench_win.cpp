// Playback through the music DLL under Wine, with ALSA writing the played sound to a file (HOME
// holds that configuration; see run.sh). For each module it measures:
//  - latency: from BASSMOD_MusicPlay returning to the first sound reaching the device (the
//    capture file growing), over several starts;
//  - CPU: the mixer thread's own time (GetThreadTimes) and the whole process's time (which adds
//    Wine's sound threads) per second of music played.
// Usage: music_playback_bench.exe DLL CAPTURE_FILE MODULE...
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "bassmod.h"
#include "../build_name.hpp"

namespace {

std::set<DWORD> ThreadIds() {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return ids;
}

LONGLONG FileSize(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &info)) return -1;
  return (LONGLONG{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

double Seconds(const FILETIME& time) {
  return ((ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime) / 1e7;
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / frequency.QuadPart;
}

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Seconds(kernel) + Seconds(user);
}

struct Dll {
  BASSMOD_InitProc init;
  BASSMOD_MusicLoadProc load;
  BASSMOD_MusicPlayProc play;
  BASSMOD_MusicStopProc stop;
  BASSMOD_FreeProc free;
};

template <typename Proc>
Proc Find(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Waits until the capture grows past `size`; returns the seconds it took, or -1 after 2 s.
double WaitForGrowth(const char* capture, LONGLONG size, double since) {
  while (FileSize(capture) <= size) {
    if (Now() - since > 2.0) return -1;
  }
  return Now() - since;
}

void MeasureLatency(const Dll& dll, const char* capture) {
  std::vector<double> latencies;
  for (int start = 0; start < 10; ++start) {
    const LONGLONG before = FileSize(capture);
    dll.play();
    const double latency = WaitForGrowth(capture, before, Now());
    dll.stop();
    if (latency >= 0) latencies.push_back(latency * 1000);
  }
  if (latencies.empty()) {
    std::printf("  latency: the capture never grew\n");
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("  latency Play -> device: median %.1f ms, worst %.1f ms (%zu starts)\n",
              latencies[latencies.size() / 2], latencies.back(), latencies.size());
}

void MeasureCpu(const Dll& dll, const char* capture) {
  const std::set<DWORD> before = ThreadIds();
  const LONGLONG size_before = FileSize(capture);
  const double process_before = ProcessCpuSeconds();
  dll.play();
  HANDLE mixer = nullptr;
  for (DWORD id : ThreadIds()) {
    if (!before.count(id)) mixer = OpenThread(THREAD_QUERY_INFORMATION, FALSE, id);
  }
  Sleep(5000);  // the test thread sleeps: the process's time is the playback's
  FILETIME created, exited, kernel, user;
  const bool have_mixer = mixer && GetThreadTimes(mixer, &created, &exited, &kernel, &user);
  const double process = ProcessCpuSeconds() - process_before;
  const double music = (FileSize(capture) - size_before) / (44100.0 * 4);
  dll.stop();
  if (music <= 0) {
    std::printf("  cpu: nothing was played\n");
    return;
  }
  if (have_mixer) {
    const double thread = Seconds(kernel) + Seconds(user);
    std::printf("  mixer thread: %.2f ms CPU per s of music (%.2f %% of one core)\n",
                1000 * thread / music, 100 * thread / music);
  }
  std::printf("  whole process: %.2f ms CPU per s of music; %.1f s of music in 5 s\n",
              1000 * process / music, music);
  if (mixer) CloseHandle(mixer);
}

}  // namespace

int main(int argc, char** argv) {
  PrintBenchBuild();
  if (argc < 4) {
    std::fprintf(stderr, "usage: music_playback_bench DLL CAPTURE_FILE MODULE...\n");
    return 2;
  }
  HMODULE module = LoadLibraryA(argv[1]);
  if (!module) {
    std::fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  const Dll dll{Find<BASSMOD_InitProc>(module, "BASSMOD_Init"),
                Find<BASSMOD_MusicLoadProc>(module, "BASSMOD_MusicLoad"),
                Find<BASSMOD_MusicPlayProc>(module, "BASSMOD_MusicPlay"),
                Find<BASSMOD_MusicStopProc>(module, "BASSMOD_MusicStop"),
                Find<BASSMOD_FreeProc>(module, "BASSMOD_Free")};
  const char* capture = argv[2];
  if (!dll.init(-1, 44100, 0)) {
    std::fprintf(stderr, "no sound device: is HOME/.asoundrc the capture configuration?\n");
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    std::printf("%s\n", argv[i]);
    if (!dll.load(0, argv[i], 0, 0, BASSMOD_MUSIC_RAMP | BASSMOD_MUSIC_LOOP)) {
      std::printf("  cannot load\n");
      continue;
    }
    dll.play();  // the sound system starts its own threads on first use
    dll.stop();
    MeasureLatency(dll, capture);
    MeasureCpu(dll, capture);
  }
  dll.free();
  FreeLibrary(module);
  return 0;
}

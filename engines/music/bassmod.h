/* bassmod.h: the music player DLL's contract.
 *
 * The setup program loads the DLL at run time (LoadLibrary on a temporary copy, GetProcAddress
 * by the names below) and plays one tracker module at a time on the default sound output while
 * the install wizard is open. Playback is looped and runs by itself in the background.
 *
 * Calling convention: every entry point is __stdcall and exported under its plain name (no
 * "_name@N" decoration). Entry points realign the stack, so callers built with a 4-byte-aligned
 * stack are fine.
 *
 * Width: the program uses the 32-bit DLL. No record or handle crosses this interface (the player
 * keeps one module and names none); the only pointer is BASSMOD_MusicLoad's `file` argument, and
 * every integer is 32 bits wide. So a 64-bit build, made only to run the tests where 32-bit
 * programs cannot run, has the same interface with native-width pointers and undecorated names.
 *
 * Threads: call every entry point from one thread (the program's user-interface thread). The DLL
 * starts exactly one thread of its own, the mixer, between BASSMOD_MusicPlay and the end of the
 * music (BASSMOD_MusicStop, BASSMOD_MusicFree, BASSMOD_Free, or the end of a module that does not
 * loop). The mixer takes no lock that the calling thread could wait on; only stopping waits for
 * it, for at most the length of the queued sound (about 100 ms).
 *
 * Results: functions returning int return nonzero on success and 0 on failure; the cause of the
 * last failure is then BASSMOD_ErrorGetCode(). No failure blocks, shows a message or ends the
 * process: without a sound device, file or readable module everything stays silent.
 *
 * Unloading: FreeLibrary while music plays is safe (the mixer holds its own reference to the DLL
 * and the music then plays on until the process ends); stop the music first to end it.
 */
#ifndef ORVEX_BASSMOD_H
#define ORVEX_BASSMOD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BASSMOD_CALL __stdcall

/* Result codes of BASSMOD_ErrorGetCode, one cause each. */
#define BASSMOD_OK 0              /* the last call succeeded */
#define BASSMOD_ERROR_INIT 1      /* BASSMOD_Init has not succeeded yet (or BASSMOD_Free ran) */
#define BASSMOD_ERROR_DEVICE 2    /* no such output device: none installed, or a bad number */
#define BASSMOD_ERROR_DRIVER 3    /* the device exists but cannot be opened (busy, no driver,
                                     unsupported rate) */
#define BASSMOD_ERROR_FILEOPEN 4  /* the module file cannot be opened or read */
#define BASSMOD_ERROR_FORMAT 5    /* the data is not a module the player can read */
#define BASSMOD_ERROR_NOMUSIC 6   /* no module is loaded */
#define BASSMOD_ERROR_ILLPARAM 7  /* an argument is out of range (rate, offset, length, NULL) */
#define BASSMOD_ERROR_MEM 8       /* out of memory, or the mixer thread could not start */

/* Flags of BASSMOD_MusicLoad. */
#define BASSMOD_MUSIC_RAMP 1 /* soften volume changes inside the music (fewer clicks) */
#define BASSMOD_MUSIC_LOOP 4 /* start over at the end of the module, for ever */

/* Opens the sound output: `device` -1 is the system's default output, 0..n-1 an output device
 * number; `freq` the rate in samples per second (8000..192000); 16-bit stereo. `flags` must be 0.
 * Fails with ERROR_DEVICE or ERROR_DRIVER when the output cannot be opened, ERROR_ILLPARAM on a
 * bad rate or flags. Once initialised, a further call succeeds and changes nothing: the output
 * stays as first opened. */
typedef int(BASSMOD_CALL* BASSMOD_InitProc)(int device, uint32_t freq, uint32_t flags);

/* Loads a module, in place of any module loaded before (which is stopped and released).
 * From a file: `mem` 0, `file` a zero-terminated path in the ANSI code page, `offset` the first
 * byte of the module in the file and `length` its size (0 = up to the end of the file).
 * From memory: `mem` nonzero, `file` points to the data, `length` its size (not 0); the data is
 * copied, the caller keeps its buffer. Any format the player reads is accepted, whatever the
 * file's name. `flags`: BASSMOD_MUSIC_RAMP and/or BASSMOD_MUSIC_LOOP; other bits are ignored.
 * Fails with ERROR_INIT, ERROR_FILEOPEN, ERROR_FORMAT, ERROR_ILLPARAM or ERROR_MEM; after a
 * failure no module is loaded. */
typedef int(BASSMOD_CALL* BASSMOD_MusicLoadProc)(int mem, const void* file, uint32_t offset,
                                                 uint32_t length, uint32_t flags);

/* Starts playing the loaded module in the background and returns at once; the first sound
 * reaches the device well within 100 ms (under Wine: 10 to 20 ms, 55 ms at worst). Playback starts where it last stopped (the beginning
 * after a load, or after a module without BASSMOD_MUSIC_LOOP has ended), with a short fade-in.
 * Succeeds without effect while already playing. Fails with ERROR_INIT, ERROR_NOMUSIC or
 * ERROR_MEM. */
typedef int(BASSMOD_CALL* BASSMOD_MusicPlayProc)(void);

/* Stops the music with a short fade-out and waits until the mixer thread has ended (at most the
 * queued sound, about 100 ms). The module stays loaded. Succeeds also when nothing plays; fails
 * only with ERROR_INIT or ERROR_NOMUSIC, and then changes nothing. */
typedef int(BASSMOD_CALL* BASSMOD_MusicStopProc)(void);

/* Stops the music if it plays and releases the loaded module, so that another can be loaded.
 * Harmless when no module is loaded. */
typedef void(BASSMOD_CALL* BASSMOD_MusicFreeProc)(void);

/* Stops and releases everything and closes the sound output; BASSMOD_Init may then open it
 * again. Harmless when not initialised. */
typedef void(BASSMOD_CALL* BASSMOD_FreeProc)(void);

/* The cause of the last call's failure; BASSMOD_OK when the last call succeeded. */
typedef int(BASSMOD_CALL* BASSMOD_ErrorGetCodeProc)(void);

#ifdef ORVEX_BASSMOD_BUILD
int BASSMOD_CALL BASSMOD_Init(int device, uint32_t freq, uint32_t flags);
int BASSMOD_CALL BASSMOD_MusicLoad(int mem, const void* file, uint32_t offset, uint32_t length,
                                   uint32_t flags);
int BASSMOD_CALL BASSMOD_MusicPlay(void);
int BASSMOD_CALL BASSMOD_MusicStop(void);
void BASSMOD_CALL BASSMOD_MusicFree(void);
void BASSMOD_CALL BASSMOD_Free(void);
int BASSMOD_CALL BASSMOD_ErrorGetCode(void);
#endif

#ifdef __cplusplus
}
#endif

#endif

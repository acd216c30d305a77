/* unace.dll: extracts ACE archives (ACE 1.0 and 2.0 methods, solid archives, volume sets).
 *
 * This header is the library's contract, for 32-bit Windows, where the installer uses it. The
 * open record holds pointers, so its layout depends on the width of a pointer: the 32-bit layout
 * (the one the installer's interface defines) is written next to each field; a 64-bit build, made
 * only to run the tests where 32-bit programs cannot run, keeps the same fields in the same order,
 * packed, with 8-byte pointers (the offsets after "|" below). Both layouts are checked at compile
 * time. The header record holds no pointer and is the same in both.
 *
 * Calling convention: every operation and every callback is __stdcall (a 64-bit build has only
 * one convention and ignores it); the four operations are exported under their plain names (no
 * decoration) and are found with GetProcAddress.
 * Strings are ANSI, zero-terminated. Records are packed (no padding); integers are 32-bit
 * little-endian. All operations run on the caller's thread and call the callbacks synchronously
 * from inside the operation; the library starts no threads. A handle must be used from one
 * thread at a time.
 *
 * Typical use:
 *   AceOpenRecord open = {0}; open.ArchiveName = "game.ace"; open.AccessMode = 1;
 *   open.FixedZero = 0; open.FixedFour = 4; open.VolumeProc = ...; open.DataProc = ...;
 *   AceHandle h = ACEOpenArchive(&open);            (check open.OpenStatus)
 *   while (ACEReadHeader(h, &header) == 0) ACEProcessFile(h, ACE_EXTRACT, "C:\\Games\\X\\");
 *   ACECloseArchive(h);
 */
#ifndef ORVEX_UNACE_H
#define ORVEX_UNACE_H

#include <stddef.h>
#include <stdint.h>

#if !defined(_WIN32)
#error "unace.h describes a Windows library"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Callbacks --------------------------------------------------------------------------- */

/* Volume callback. `mode` is ACE_VOLUME_NEXT (1) once for every volume, the first included, as
 * the library starts reading it; or ACE_VOLUME_MISSING (0) when the next volume cannot be found,
 * after which the operation fails with result 5 whatever the callback returns. `volume_path` is
 * borrowed for the call. Return nonzero to go on, 0 to stop the library (the operation then
 * returns ACE_STOPPED). */
typedef int(__stdcall* AceVolumeProc)(const char* volume_path, int mode);
#define ACE_VOLUME_MISSING 0
#define ACE_VOLUME_NEXT 1

/* Data callback. Called by ACEProcessFile after every report of the current entry's output has
 * been written (or, when testing, verified): `piece` points to the report's bytes (borrowed for
 * the call) and `size` is its length. A report is made once 1 MiB has gathered, or sooner when
 * 25 ms have passed since the previous one, and for the rest at the entry's end; the sizes of
 * one entry add up to its unpacked size. Return nonzero to go on, 0 to stop (ACE_STOPPED). */
typedef int(__stdcall* AceDataProc)(const void* piece, int size);

/* ---- Records ----------------------------------------------------------------------------- */

#pragma pack(push, 1)

/* Filled by the caller for ACEOpenArchive. The library writes OpenStatus and nothing else.
 * Offsets: 32-bit | 64-bit. */
typedef struct AceOpenRecord {
  const char* ArchiveName;   /*  0 |   0: path of the archive's first volume */
  int32_t AccessMode;        /*  4 |   8: must be 1 (read and extract) */
  int32_t OpenStatus;        /*  8 |  12: set by the library: 0 opened, else an ACE_OPEN_* code */
  uint8_t Reserved1[59];     /* 12 |  16 */
  int32_t FixedZero;         /* 71 |  75: must be 0 */
  uint8_t Reserved2[4];      /* 75 |  79 */
  int32_t FixedFour;         /* 79 |  83: must be 4 */
  uint8_t Reserved3[4];      /* 83 |  87 */
  AceVolumeProc VolumeProc;  /* 87 |  91: volume callback, or 0 for none */
  AceDataProc DataProc;      /* 91 |  99: data callback, or 0 for none */
  uint8_t Reserved4[1];      /* 95 | 107 */
} AceOpenRecord;           /* 96 | 108 bytes */

/* Filled by ACEReadHeader with the current entry. Names longer than 259 bytes are cut to 259;
 * the library always works with the full name. */
typedef struct AceHeaderRecord {
  char VolumeName[260];      /*   0: path of the volume holding the entry's header */
  char EntryName[260];       /* 260: entry path as stored (relative, "\" between directories) */
  uint8_t Reserved1[8];      /* 520 */
  int32_t UnpackedSize;      /* 528: unpacked size in bytes (0 for directories); 2 GiB and more
                              *      read 2147483647 */
  /* Further facts about the entry, for tools that list archives: */
  uint32_t Attributes;       /* 532: DOS attributes, low byte only (0x10 = directory) */
  uint32_t FileCrc;          /* 536: CRC-32 stored for the entry (ACE form: no final inversion) */
  uint32_t FileTime;         /* 540: DOS date and time */
  uint32_t EntryFlags;       /* 544: ACE_ENTRY_* bits */
  uint32_t UnpackedSizeLow;  /* 548: the whole unpacked size, 2 GiB and more too: low 32 bits */
  uint32_t UnpackedSizeHigh; /* 552: and high 32 bits */
  uint8_t Reserved2[12];     /* 556 */
} AceHeaderRecord;

#pragma pack(pop)

#define ACE_ENTRY_DIRECTORY 0x1u
#define ACE_ENTRY_ENCRYPTED 0x2u
#define ACE_ENTRY_SOLID 0x4u

#ifdef __cplusplus
#if defined(_WIN64)
static_assert(sizeof(void*) == 8, "the 64-bit layout holds 8-byte pointers");
static_assert(sizeof(AceOpenRecord) == 108, "AceOpenRecord is 108 bytes (64-bit)");
static_assert(offsetof(AceOpenRecord, ArchiveName) == 0, "ArchiveName at 0 (64-bit)");
static_assert(offsetof(AceOpenRecord, AccessMode) == 8, "AccessMode at 8 (64-bit)");
static_assert(offsetof(AceOpenRecord, OpenStatus) == 12, "OpenStatus at 12 (64-bit)");
static_assert(offsetof(AceOpenRecord, FixedZero) == 75, "FixedZero at 75 (64-bit)");
static_assert(offsetof(AceOpenRecord, FixedFour) == 83, "FixedFour at 83 (64-bit)");
static_assert(offsetof(AceOpenRecord, VolumeProc) == 91, "VolumeProc at 91 (64-bit)");
static_assert(offsetof(AceOpenRecord, DataProc) == 99, "DataProc at 99 (64-bit)");
#else
static_assert(sizeof(void*) == 4, "the 32-bit layout holds 4-byte pointers");
static_assert(sizeof(AceOpenRecord) == 96, "AceOpenRecord is 96 bytes");
static_assert(offsetof(AceOpenRecord, ArchiveName) == 0, "ArchiveName at 0");
static_assert(offsetof(AceOpenRecord, AccessMode) == 4, "AccessMode at 4");
static_assert(offsetof(AceOpenRecord, OpenStatus) == 8, "OpenStatus at 8");
static_assert(offsetof(AceOpenRecord, FixedZero) == 71, "FixedZero at 71");
static_assert(offsetof(AceOpenRecord, FixedFour) == 79, "FixedFour at 79");
static_assert(offsetof(AceOpenRecord, VolumeProc) == 87, "VolumeProc at 87");
static_assert(offsetof(AceOpenRecord, DataProc) == 91, "DataProc at 91");
#endif
static_assert(sizeof(AceHeaderRecord) == 568, "AceHeaderRecord is 568 bytes");
static_assert(offsetof(AceHeaderRecord, VolumeName) == 0, "VolumeName at 0");
static_assert(offsetof(AceHeaderRecord, EntryName) == 260, "EntryName at 260");
static_assert(offsetof(AceHeaderRecord, UnpackedSize) == 528, "UnpackedSize at 528");
static_assert(offsetof(AceHeaderRecord, Attributes) == 532, "Attributes at 532");
static_assert(offsetof(AceHeaderRecord, FileCrc) == 536, "FileCrc at 536");
static_assert(offsetof(AceHeaderRecord, FileTime) == 540, "FileTime at 540");
static_assert(offsetof(AceHeaderRecord, EntryFlags) == 544, "EntryFlags at 544");
static_assert(offsetof(AceHeaderRecord, UnpackedSizeLow) == 548, "UnpackedSizeLow at 548");
#endif

/* ---- Results ----------------------------------------------------------------------------- */

/* ACEOpenArchive, in AceOpenRecord.OpenStatus: */
#define ACE_OPEN_OK 0              /* The archive is open; the handle is valid. */
#define ACE_OPEN_NO_MEMORY 1       /* Memory for the archive's state could not be allocated. */
#define ACE_OPEN_NOT_FOUND 3       /* No file by that name exists (also for a null or empty name). */
#define ACE_OPEN_CANNOT_OPEN 5     /* The file exists but cannot be opened (access, sharing, a directory). */
#define ACE_OPEN_CANNOT_READ 6     /* Reading the file failed. */
#define ACE_OPEN_BROKEN_HEADER 9   /* The file is an ACE archive but its main header is damaged. */
#define ACE_OPEN_NOT_ACE 128       /* The file is not an ACE archive. */
#define ACE_OPEN_BAD_CONSTANT 130  /* AccessMode is not 1, FixedZero not 0 or FixedFour not 4. */

/* ACEReadHeader: */
#define ACE_READ_OK 0              /* The next entry is in the header record. */
#define ACE_READ_END 128           /* There are no further entries: the normal end of the archive. */
#define ACE_READ_NO_MEMORY 1       /* Memory for the entry could not be allocated. */
#define ACE_READ_BROKEN_HEADER 9   /* An entry header is damaged or the volume set is inconsistent. */
#define ACE_READ_ERROR 6           /* Reading a volume failed or a volume ends too early. */
#define ACE_READ_NO_VOLUME 5       /* The next volume cannot be found or opened. */
#define ACE_READ_BAD_HANDLE 129    /* The handle is not an open archive of this library. */
#define ACE_READ_BAD_CONSTANT 130  /* The header record is null. */
#define ACE_READ_STOPPED 255       /* The volume callback returned 0. */

/* ACEProcessFile: */
#define ACE_OK 0                   /* The entry was extracted (or tested, or skipped) completely. */
#define ACE_NO_MEMORY 1            /* Memory for decoding the entry could not be allocated. */
#define ACE_DISK_FULL 4            /* Writing the output failed because the disk is full. */
#define ACE_CANNOT_CREATE 5        /* The output file or a directory cannot be created, the entry's name is
                                      unsafe (it would lead outside the destination), or a volume is missing. */
#define ACE_READ_FAILED 6          /* Reading the archive failed or a volume ends too early. */
#define ACE_WRITE_ERROR 7          /* Writing the output failed for another reason than a full disk. */
#define ACE_CRC_ERROR 9            /* The entry's data is damaged: its CRC does not match or it cannot be
                                      decoded. The output is deleted. */
#define ACE_CANNOT_OVERWRITE 11    /* A file (or directory) of that name exists and cannot be replaced. */
#define ACE_BAD_HANDLE 129         /* The handle is not an open archive, or no entry is current. */
#define ACE_BAD_CONSTANT 130       /* The operation is unknown or the destination is null. */
#define ACE_ENCRYPTED 131          /* The entry is encrypted; nothing is written. */
#define ACE_NOT_ACE_DATA 132       /* The entry uses a compression method this library does not know. */
#define ACE_STOPPED 255            /* A callback returned 0; the output of the entry is deleted. */

/* Operations of ACEProcessFile: */
#define ACE_SKIP 0     /* Pass the entry over (in a solid archive it is still decoded, for what follows). */
#define ACE_TEST 1     /* Decode and verify the entry without writing anything. */
#define ACE_EXTRACT 2  /* Extract the entry below the destination directory. */

/* ---- Operations -------------------------------------------------------------------------- */

typedef struct AceArchive* AceHandle;

/* Opens the archive named by record->ArchiveName, reading and checking its main header.
 * Returns a handle and sets record->OpenStatus to 0; on failure returns a null handle and sets
 * OpenStatus to an ACE_OPEN_* code. The record's callbacks are kept for the handle's life; no
 * callback runs inside this operation. The caller's record and name may be freed afterwards. */
AceHandle __stdcall ACEOpenArchive(AceOpenRecord* record);

/* Closes the archive and frees its state. Returns 0, or ACE_BAD_HANDLE for an unknown handle. */
int __stdcall ACECloseArchive(AceHandle handle);

/* Moves to the next entry and fills *record. An entry that was read but not processed is
 * skipped first. Calls the volume callback (mode 1) when it starts reading a volume, the first
 * volume included, and mode 0 when the next volume is missing. Returns an ACE_READ_* code. */
int __stdcall ACEReadHeader(AceHandle handle, AceHeaderRecord* record);

/* Processes the current entry: ACE_EXTRACT writes it below `destination` (a directory; a
 * trailing "\" is optional), creating the destination and every directory the entry needs,
 * and replacing an existing file. A directory entry creates that directory. The data goes to a
 * temporary file in the target directory that is renamed over the final name only once its CRC
 * matched; on any failure nothing is left under the entry's name. That temporary file is named
 * "aceXXXX.tmp" from the entry's file name, so a process killed while writing leaves at most that
 * one partial file, which the next extraction of the entry replaces. The file takes the modification
 * time its entry records (a DOS local time, read under the daylight-saving rule of its date; a
 * damaged one leaves the time of extraction) and its read-only, hidden, system and archive
 * attributes before it takes its name; an existing read-only file is not replaced
 * (ACE_CANNOT_OVERWRITE), a read-only file of an earlier extraction included. Directories take their recorded time and their hidden, system
 * and archive attributes (never read-only) deepest first when ACEReadHeader reaches the end or
 * the archive is closed, once nothing more is written into them. An entry whose name leads
 * outside the destination (a drive, ":", a leading separator, a network or device path, "..",
 * a reserved device name such as CON or NUL, a trailing dot or space, a control character) is
 * refused with ACE_CANNOT_CREATE and nothing is written anywhere. ACE_TEST verifies without
 * writing; ACE_SKIP passes the entry over. Calls the data callback after each piece of output
 * and the volume callback when a split entry continues in the next volume. Each entry can be
 * processed once. Returns one of the ACEProcessFile codes above. */
int __stdcall ACEProcessFile(AceHandle handle, int operation, const char* destination);

/* The four operations as a program that loads the library at run time finds them
 * (GetProcAddress with the names above). */
typedef AceHandle(__stdcall* AceOpenArchiveProc)(AceOpenRecord* record);
typedef int(__stdcall* AceCloseArchiveProc)(AceHandle handle);
typedef int(__stdcall* AceReadHeaderProc)(AceHandle handle, AceHeaderRecord* record);
typedef int(__stdcall* AceProcessFileProc)(AceHandle handle, int operation, const char* destination);

#ifdef __cplusplus
}
#endif

#endif /* ORVEX_UNACE_H */

#include "command_line.hpp"

#include <cctype>

namespace acetool {

bool ParseSize(const std::string& text, std::uint64_t& out) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  std::uint64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    if (value > (UINT64_MAX - 9) / 10) return false;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  unsigned shift = 0;
  if (i < text.size()) {
    switch (std::tolower(static_cast<unsigned char>(text[i]))) {
      case 'k': shift = 10; break;
      case 'm': shift = 20; break;
      case 'g': shift = 30; break;
      default: return false;
    }
    ++i;
  }
  if (i != text.size() || value == 0 || value > (UINT64_MAX >> shift)) return false;
  out = value << shift;
  return true;
}

namespace {

bool ParseCreateOption(const std::vector<std::string>& args, size_t& i, CreateOptions& options, std::string& error) {
  const std::string& arg = args[i];
  if (arg == "-m0") {
    options.compress = false;
  } else if (arg == "-m1" || arg == "-m5") {
    options.compress = true;
    options.level = arg == "-m5" ? 5 : 1;
  } else if (arg == "-s") {
    options.solid = true;
  } else if (arg == "-v" || arg == "-d" || arg == "-j") {
    if (i + 1 >= args.size()) {
      error = "option " + arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (arg == "-v") {
      if (!ParseSize(value, options.volume_size)) {
        error = "-v: '" + value + "' is not a size (examples: 65536, 64k, 2m)";
        return false;
      }
    } else if (arg == "-j") {
      std::uint64_t threads = 0;
      if (!ParseSize(value, threads) || value.find_first_not_of("0123456789") != std::string::npos || threads > 256) {
        error = "-j: the number of files compressed at once, 1 to 256";
        return false;
      }
      options.threads = static_cast<unsigned>(threads);
    } else {
      std::uint64_t bits = 0;
      if (!ParseSize(value, bits) || value.find_first_not_of("0123456789") != std::string::npos || bits < 10 ||
          bits > 22) {
        error = "-d: the dictionary size is given in bits, 10 to 22 (20 = 1 MiB)";
        return false;
      }
      options.dictionary_bits = static_cast<unsigned>(bits);
    }
  } else {
    error = "unknown option " + arg;
    return false;
  }
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& all_args, CommandLine& out, std::string& error) {
  out = CommandLine{};
  // -q goes before the command or right after it.
  std::vector<std::string> args = all_args;
  for (std::size_t i = 0; i < args.size() && i < 2;) {
    if (args[i] == "-q" || args[i] == "--quiet") {
      out.quiet = true;
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (args.empty()) {
    error = "no command given (try acetool --help)";
    return false;
  }
  const std::string& verb = args[0];
  if (verb == "--help" || verb == "-h" || verb == "help") {
    out.command = Command::Help;
    return true;
  }
  if (verb == "l" || verb == "t") {
    out.command = verb == "l" ? Command::List : Command::Test;
    if (args.size() != 2) {
      error = "usage: acetool " + verb + " [-q] ARCHIVE";
      return false;
    }
    out.archive = args[1];
    return true;
  }
  if (verb == "x") {
    out.command = Command::Extract;
    if (args.size() != 3) {
      error = "usage: acetool x [-q] ARCHIVE DESTDIR";
      return false;
    }
    out.archive = args[1];
    out.destination = args[2];
    return true;
  }
  if (verb == "a") {
    out.command = Command::Add;
    size_t i = 1;
    for (; i < args.size() && args[i].size() > 1 && args[i][0] == '-'; ++i) {
      if (args[i] == "--") {
        ++i;
        break;
      }
      if (args[i] == "-q" || args[i] == "--quiet") {
        out.quiet = true;
        continue;
      }
      if (!ParseCreateOption(args, i, out.create, error)) return false;
    }
    if (args.size() - i < 2) {
      error = "usage: acetool a [-q] [-m0|-m1|-m5] [-s] [-v SIZE] [-d BITS] [-j N] ARCHIVE PATH...";
      return false;
    }
    out.archive = args[i++];
    out.inputs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return true;
  }
  error = "unknown command '" + verb + "' (try acetool --help)";
  return false;
}

const char* HelpText() {
  return R"(acetool: lists, tests, extracts and creates ACE archives.

Usage:
  acetool l ARCHIVE             list the members: size, local date and time, name ("\" ends
                                a directory)
  acetool t ARCHIVE             decode every member and check its CRC; nothing is written
  acetool x ARCHIVE DESTDIR     extract every member below DESTDIR (created if missing)
  acetool a [OPTIONS] ARCHIVE PATH...
                                create ARCHIVE (replacing it) from files and directories;
                                a directory is stored with its contents under its own name
  acetool --help                this text

-q (before or right after the command) hides the progress line.

ARCHIVE is the first volume (.ace); further volumes (.c00, .c01, ...) are found next to it.

Options of a:
  -m0        store the data uncompressed
  -m1        compress the data (LZ77, the default): fast, readable by every ACE reader
  -m5        strongest compression, for releases: optimal parsing over the whole dictionary
             and code tables chosen by cost, about ten times slower than -m1. Every member it
             compresses uses the blocked method of ACE 2.0 (the archive says so: version 2.0
             needed to extract), and each 64 KiB stretch gets at most one filter, tried on the
             stretch itself: the x86 filter on program code (where call targets repeat once
             made absolute); otherwise DELTA on tables of 1- to 4-byte records, or SOUND
             (16-bit) on a whole member of samples, judged on its first stretch, where on
             8 KiB samples from the stretch's start and end their residuals promise clearly
             fewer bits than the plain bytes. Only structures that archives of the original
             tools show are written, so every ACE 2.0 reader reads the archive alike. Old
             readers of ACE 1.x cannot extract such an archive. Without -s, a member of up to 64 KiB that does not
             shrink is stored. Decoding runs at about inflate's speed (bench/ace).
  -s         solid archive: members share one dictionary (better ratio, no random access)
  -v SIZE    split into volumes of at most SIZE bytes; k, m and g suffixes (64k, 2m)
  -d BITS    dictionary size as a power of two, 10 to 22 (default 20 = 1 MiB)
  -j N       compress N files at once, each on its own processor (default: one per
             processor); only without -s, where members stand alone. The archive is the
             same for every N

Extraction is safe: a member whose name would lead outside DESTDIR (a drive letter or ":",
a leading separator, a network or device path, "..", a reserved device name such as CON or
NUL, a trailing dot or space, a control character or one of < > " | ? *) is refused and
nothing is written for it. Each file is written under a temporary name and takes its own name
only after its CRC matched, replacing an existing file; a damaged member leaves nothing behind.
acetool goes on with the next member after a member fails, and reports every failure on stderr.

Times and attributes: the archive records each member's modification time as a local time
with two-second resolution, and its attributes. x gives every file and directory its recorded
time, read under the daylight-saving rule of that date (a member whose time is damaged keeps
the time of extraction), and a read-only file its write protection (on Windows also hidden,
system and archive; a directory takes hidden, system and archive, never read-only). a records
them: on Windows all four attributes, elsewhere read-only for a file without write bits.

Exit codes:
  0   success: every member was listed, tested or extracted and verified
  1   the command line is wrong
  2   the archive (or an input PATH of a) does not exist
  3   the archive or an input file cannot be opened or read
  4   the file is not an ACE archive
  5   the archive is damaged: a broken header, a CRC error or undecodable data
  6   a member is encrypted or uses an unknown compression method
  7   a member's name is unsafe and was refused
  8   an output file, directory or archive cannot be created, written or replaced (disk full)
  9   a volume of the set cannot be found
  10  a: a path cannot be stored as a safe member name
  11  unace.dll cannot be loaded (Windows build, which extracts through it)
  12  out of memory, or an unexpected result
When several members fail, the code of the first failure is returned.
While a terminal shows standard error, a progress line there gives the bytes done, the
percent, the rate and the time left: of the whole job for a, of the current member for t and x
(an archive does not say its unpacked size until it has been read).
)";
}

}  // namespace acetool
